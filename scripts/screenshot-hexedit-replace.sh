#!/usr/bin/env bash
# Starts hexedit.exe under Wine on a small text file, opens the Replace
# dialog with a search and its replacement typed in, and saves a picture of
# the screen to build/<preset>/artifacts/hexedit-replace.png; then Replace
# All, and a picture of the count it reports (hexedit-replace-all.png).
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

sample="$artifacts/hexedit-replace-sample.txt"
printf 'The quick brown fox jumps over the lazy dog. %.0s' 1 2 3 4 >"$sample"
caption="hexedit-replace-sample.txt - Hex Editor"

source "$root/scripts/lib/screenshot.sh"
set_screen_dpi
# Replace All leaves the document modified: the question on closing is answered Don't Save.
close_captions="Hex Editor\$|^Replace\$" close_answer_caption="^Hex Editor\$" close_answer_keys=alt+n
start_program hexedit.exe "$program" "$(winepath -w "$sample")"
wait_for_window "^$caption\$"
sleep 1

visible() {  # the first visible window of this caption, waited for
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 && return 0
    sleep 0.2
  done
  echo "screenshot: no window \"$1\"" >&2
  return 1
}

xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+h && sleep 0.7
dialog=$(visible "Replace")
xdotool type --delay 60 "fox" && xdotool key Tab && xdotool type --delay 60 "cat" && sleep 0.7
import -window root "$artifacts/hexedit-replace$picture_suffix.png"
xdotool windowfocus --sync "$dialog" key alt+a && sleep 1
visible "Hex Editor" >/dev/null
import -window root "$artifacts/hexedit-replace-all$picture_suffix.png"
xdotool key Return && sleep 0.7
echo "screenshot: $artifacts/hexedit-replace{,-all}$picture_suffix.png"
