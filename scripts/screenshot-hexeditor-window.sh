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

wine "$program" 'C:\korvane-showcase.bin' /showcase >/dev/null 2>&1 &
wine_pid=$!
stop_program() {
  local window
  for window in $(xdotool search --onlyvisible --name '^Hex editor ' 2>/dev/null); do
    xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
  done
  for _ in $(seq 50); do kill -0 "$wine_pid" 2>/dev/null || return 0; sleep 0.2; done
  echo "screenshot: hexeditor_window.exe did not close; killing it" >&2
  kill "$wine_pid" 2>/dev/null || true
}
trap stop_program EXIT

window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name '^Hex editor ' 2>/dev/null | head -n 1) && [[ -n $window ]] && break
  kill -0 "$wine_pid" 2>/dev/null || { echo "screenshot: hexeditor_window.exe ended early" >&2; exit 1; }
  sleep 0.2
done
[[ -n $window ]] || { echo "screenshot: no hex editor window within two minutes" >&2; exit 1; }
sleep 2  # let it paint
import -window root "$picture"
echo "screenshot: $picture"
