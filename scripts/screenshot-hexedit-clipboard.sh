#!/usr/bin/env bash
# Starts hexedit.exe under Wine on a sample file, selects some bytes and
# saves pictures of the Edit menu with its Copy As submenu and of the
# context menu of a right-click on the data to build/<preset>/artifacts/.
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

sample="$artifacts/hexedit-clipboard-sample.bin"
{
  printf 'CLIPBOARD SAMPLE'
  for _ in 1 2 3 4; do printf '%b' "$(printf '\\x%02x' {0..15})"; done
  printf 'The quick brown fox jumps over the lazy dog. %.0s' 1 2
} >"$sample"
caption="hexedit-clipboard-sample.bin - Hex Editor"

source "$root/scripts/lib/screenshot.sh"
set_screen_dpi
start_program hexedit.exe "$program" "$(winepath -w "$sample")"
wait_for_window "^$caption\$"
sleep 1

keys() { xdotool windowfocus --sync "$window" key --clearmodifiers "$@"; sleep 0.7; }

# Four bytes selected in the character pane.
keys ctrl+t
xdotool keydown shift key Right Right Right keyup shift
sleep 0.7
keys alt+e
xdotool key s  # opens Copy As
sleep 0.7
import -window root "$artifacts/hexedit-edit-menu$picture_suffix.png"
xdotool key Escape Escape Escape && sleep 0.7

# A right-click on the data, in the middle of the window's left part.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 3)) $((HEIGHT / 3)) click 3
sleep 1
import -window root "$artifacts/hexedit-context-menu$picture_suffix.png"
xdotool key Escape && sleep 0.7
echo "screenshot: $artifacts/hexedit-{edit-menu,context-menu}$picture_suffix.png"
