#!/usr/bin/env bash
# Starts korvane-fix.exe under Wine, waits for its main window, saves a
# picture of the screen to build/win32/artifacts/main-window.png and closes
# the program. Runs inside scripts/with-wine.sh (starts one when needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ -z ${KORVANE_WINE_HARNESS:-} ]]; then
  exec "$root/scripts/with-wine.sh" "$0" "$@"
fi

build="$root/${KORVANE_WINDOWS_BUILD:-build/win32}"
program="$build/korvane-fix.exe"
picture="$build/artifacts/main-window.png"
caption="Korvane DX8 fix"
[[ -f $program ]] || { echo "screenshot: build the win32 preset first ($program is missing)" >&2; exit 1; }
mkdir -p "$(dirname "$picture")"

source "$root/scripts/lib/screenshot.sh"
start_program korvane-fix.exe "$program"
wait_for_window "^$caption\$"
sleep 2  # let it paint
import -window root "$picture"
echo "screenshot: $picture"
