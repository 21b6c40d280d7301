#!/usr/bin/env bash
# Starts hexedit.exe under Wine and saves pictures to build/<preset>/artifacts/:
# the window as it first opens with 16 bytes per line beside the data
# inspector, the same without the inspector, the status bar with the notice
# of a search that passed the end of the file, and the About box.
# Runs inside scripts/with-wine.sh (starts one when needed), on its screen of
# 1024x768 or the one KORVANE_WINE_SCREEN gives (800x600x24 names the pictures
# "-800x600"), at the pixels per inch of KORVANE_WINE_DPI ("-144dpi").
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ -z ${KORVANE_WINE_HARNESS:-} ]]; then
  exec "$root/scripts/with-wine.sh" "$0" "$@"
fi

build="$root/${KORVANE_WINDOWS_BUILD:-build/win32}"
program="$build/hexedit.exe"
artifacts="$build/artifacts"
[[ -f $program ]] || { echo "screenshot: build the Windows preset first ($program is missing)" >&2; exit 1; }
mkdir -p "$artifacts"

sample="$artifacts/hexedit-layout.bin"
{
  printf 'The quick brown fox jumps over the lazy dog. %.0s' 1 2 3
  for _ in 1 2 3 4; do printf '%b' "$(printf '\\x%02x' {0..255})"; done
} >"$sample"
caption="hexedit-layout.bin - Hex Editor"

source "$root/scripts/lib/screenshot.sh"
set_screen_dpi
start_program hexedit.exe "$program" "$(winepath -w "$sample")"
wait_for_window "^$caption\$"
sleep 1

# Long values in the inspector: every one must stay on its line.
keys ctrl+End Up Up
import -window root "$artifacts/hexedit-layout$picture_suffix.png"
keys alt+v d
import -window root "$artifacts/hexedit-layout-no-inspector$picture_suffix.png"
keys alt+v d
# From near the end, Find passes the end and says so in the status bar.
keys ctrl+f
sleep 0.7
xdotool type --delay 60 "quick"
sleep 0.7
confirm "Find"
import -window root "$artifacts/hexedit-layout-wrap-notice$picture_suffix.png"
keys alt+h a
sleep 1
import -window root "$artifacts/hexedit-about$picture_suffix.png"
xdotool key Return && sleep 0.7
echo "screenshot: $artifacts/hexedit-{layout,layout-no-inspector,layout-wrap-notice,about}$picture_suffix.png"
