#!/usr/bin/env bash
# Starts hexedit.exe under Wine on a screen of 1024x768 and saves pictures to
# build/<preset>/artifacts/: the window as it first opens with 16 bytes per
# line beside the data inspector, the same without the inspector, and the
# About box.
# Runs inside scripts/with-wine.sh (starts one when needed).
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

keys() { xdotool windowfocus --sync "$window" key --clearmodifiers "$@"; sleep 0.7; }

# Long values in the inspector: every one must stay on its line.
keys ctrl+End Up Up
import -window root "$artifacts/hexedit-layout$picture_suffix.png"
keys alt+v d
import -window root "$artifacts/hexedit-layout-no-inspector$picture_suffix.png"
keys alt+v d
keys alt+h a
sleep 1
import -window root "$artifacts/hexedit-about$picture_suffix.png"
xdotool key Return && sleep 0.7
echo "screenshot: $artifacts/hexedit-{layout,layout-no-inspector,about}$picture_suffix.png"
