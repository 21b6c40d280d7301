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

wine "$program" >/dev/null 2>&1 &
wine_pid=$!
# Closes the program as a user does, with Alt+F4 on its window; kills it
# only when that does not end it.
stop_program() {
  local window
  for window in $(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null); do
    xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
  done
  for _ in $(seq 50); do kill -0 "$wine_pid" 2>/dev/null || return 0; sleep 0.2; done
  echo "screenshot: korvane-fix.exe did not close; killing it" >&2
  kill "$wine_pid" 2>/dev/null || true
}
trap stop_program EXIT

# Wine shows each top-level window as an X window with the same title.
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -n 1) && [[ -n $window ]] && break
  kill -0 "$wine_pid" 2>/dev/null || { echo "screenshot: korvane-fix.exe ended early" >&2; exit 1; }
  sleep 0.2
done
[[ -n $window ]] || { echo "screenshot: no window \"$caption\" within two minutes" >&2; exit 1; }
sleep 2  # let it paint
import -window root "$picture"
echo "screenshot: $picture"
