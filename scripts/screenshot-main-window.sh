#!/usr/bin/env bash
# Starts korvane-fix.exe under Wine, waits for its main window, saves a
# picture of the screen to build/win32/artifacts/main-window.png and closes
# the program. Runs inside scripts/with-wine.sh (starts one when needed).
# KORVANE_WINE_DPI=144 shows it on a screen of 144 pixels per inch
# (main-window-144dpi.png).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ -z ${KORVANE_WINE_HARNESS:-} ]]; then
  exec "$root/scripts/with-wine.sh" "$0" "$@"
fi

build="$root/${KORVANE_WINDOWS_BUILD:-build/win32}"
program="$build/korvane-fix.exe"
caption="Korvane DX8 fix"
[[ -f $program ]] || { echo "screenshot: build the win32 preset first ($program is missing)" >&2; exit 1; }

source "$root/scripts/lib/screenshot.sh"
set_screen_dpi
picture="$build/artifacts/main-window$picture_suffix.png"
mkdir -p "$(dirname "$picture")"
start_program korvane-fix.exe "$program"
wait_for_window "^$caption\$"
sleep 2  # let it paint
import -window root "$picture"
echo "screenshot: $picture"
