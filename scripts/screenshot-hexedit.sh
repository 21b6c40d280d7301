#!/usr/bin/env bash
# Starts hexedit.exe under Wine on a sample file, uses it as a person does
# (Go To, typing, a marker, Find), and saves pictures of the screen to
# build/<preset>/artifacts/: the main window with a selection, changed bytes,
# a marker and the data inspector, then the Find and the Go To dialogs, the
# Edit menu with its Copy As submenu, the context menu of the data and the
# checksums of the whole sample.
# Runs inside scripts/with-wine.sh (starts one when needed).
# KORVANE_WINE_DPI=144 shows it on a screen of 144 pixels per inch, and
# KORVANE_WINE_PLAIN_FONTS=1 (given to with-wine.sh) in a prefix without the
# fonts the tests copy in; the pictures' names say so.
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

sample="$artifacts/hexedit-sample.bin"
{
  printf 'HEXEDIT SAMPLE\0\1'
  for _ in 1 2 3 4; do printf '%b' "$(printf '\\x%02x' {0..15})"; done
  printf 'The quick brown fox jumps over the lazy dog. %.0s' 1 2 3
  printf '\xef\xbe\xad\xde\xd0\x0f\x49\x40'
  printf '%b' "$(printf '\\x%02x' {0..255})"
} >"$sample"
caption="hexedit-sample.bin - Hex Editor"

source "$root/scripts/lib/screenshot.sh"
set_screen_dpi
# The typed bytes leave the document modified: the question on closing is
# answered Don't Save.
close_captions="Hex Editor\$" close_answer_caption="^Hex Editor\$" close_answer_keys=alt+n
start_program hexedit.exe "$program" "$(winepath -w "$sample")"
wait_for_window "^$caption\$"
sleep 1

typed() { xdotool type --delay 60 "$1"; sleep 0.7; }

# Changed bytes on the second row, a marker on it, then a selection found by Find.
keys ctrl+g && dialog_open "Go To" && typed "0x12" && confirm "Go To"
keys a b c d
keys ctrl+shift+3
keys ctrl+f && dialog_open "Find" && typed "quick" && confirm "Find"
import -window root "$artifacts/hexedit-main-window$picture_suffix.png"

keys ctrl+f && dialog_open "Find"
import -window root "$artifacts/hexedit-find$picture_suffix.png"
xdotool key Escape && sleep 0.7
keys ctrl+g && dialog_open "Go To" && typed "0x40"
import -window root "$artifacts/hexedit-goto$picture_suffix.png"
xdotool key Escape && sleep 0.7
keys ctrl+a && keys ctrl+shift+h && dialog_open "Checksums"
import -window root "$artifacts/hexedit-checksums$picture_suffix.png"
xdotool key Escape && sleep 0.7

# Four bytes selected in the character pane, the Edit menu open on Copy As,
# then a right-click on the data.
keys ctrl+g && dialog_open "Go To" && typed "0" && confirm "Go To"
keys ctrl+t
xdotool keydown shift key Right Right Right keyup shift
sleep 0.7
keys alt+e
xdotool key s
sleep 0.7
import -window root "$artifacts/hexedit-edit-menu$picture_suffix.png"
xdotool key Escape Escape Escape && sleep 0.7
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" $((WIDTH / 3)) $((HEIGHT / 2)) click 3
sleep 1
import -window root "$artifacts/hexedit-context-menu$picture_suffix.png"
xdotool key Escape && sleep 0.7
echo "screenshot: $artifacts/hexedit-{main-window,find,goto,checksums,edit-menu,context-menu}$picture_suffix.png"
