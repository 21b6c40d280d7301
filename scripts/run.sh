#!/usr/bin/env bash
# Installs what is missing, builds the patch utility and starts it under Wine.
# With a display ($DISPLAY) the window opens there and the script waits until
# it is closed; without one it runs on a virtual display and saves a picture
# of the window instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32

if [[ -z ${DISPLAY:-} ]]; then
  echo "run: no display; starting korvane-fix.exe on a virtual one" >&2
  exec bash scripts/with-wine.sh bash -c \
    'if [[ $KORVANE_WINDOWS_PRESET != win32 ]]; then cmake --preset "$KORVANE_WINDOWS_PRESET" >/dev/null &&
       cmake --build --preset "$KORVANE_WINDOWS_PRESET"; fi
     KORVANE_WINDOWS_BUILD="build/$KORVANE_WINDOWS_PRESET" bash scripts/screenshot-main-window.sh'
fi

source scripts/lib/wine-arch.sh
if [[ $KORVANE_WINDOWS_PRESET != win32 ]]; then
  cmake --preset "$KORVANE_WINDOWS_PRESET" >/dev/null
  cmake --build --preset "$KORVANE_WINDOWS_PRESET"
fi
# A prefix of the project's own, kept between runs; never the user's ~/.wine.
export WINEPREFIX="$root/build/wine-run-prefix-$WINEARCH" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap restore_i386_emulator EXIT
wine "build/$KORVANE_WINDOWS_PRESET/korvane-fix.exe"
