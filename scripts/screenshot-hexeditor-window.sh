#!/usr/bin/env bash
# Starts the hex editor test window under Wine on a 300-byte document with a
# selection, changed bytes, two markers and the caret (its /showcase switch), and saves a
# picture of the screen to build/<preset>/artifacts/hexeditor-window.png.
# Runs inside scripts/with-wine.sh (starts one when needed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [[ -z ${KORVANE_WINE_HARNESS:-} ]]; then
  exec "$root/scripts/with-wine.sh" "$0" "$@"
fi

build="$root/${KORVANE_WINDOWS_BUILD:-build/win32}"
program="$build/tests/win32/hexeditor_window.exe"
picture="$build/artifacts/hexeditor-window.png"
[[ -f $program ]] || { echo "screenshot: build the Windows preset first ($program is missing)" >&2; exit 1; }
mkdir -p "$(dirname "$picture")"

# Bytes 0..255 and then 44 more: every digit and character, and a short last line.
document="$WINEPREFIX/drive_c/korvane-showcase.bin"
python3 -c 'import sys; sys.stdout.buffer.write(bytes(range(256)) + b"Korvane DirectX 8.0 patch, 4.07 -> 4.08!")' \
  >"$document"

source "$root/scripts/lib/screenshot.sh"
start_program hexeditor_window.exe "$program" 'C:\korvane-showcase.bin' /showcase
wait_for_window '^Hex editor '
sleep 2  # let it paint
import -window root "$picture"
echo "screenshot: $picture"
