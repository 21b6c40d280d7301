#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts one under
# Wine: the patch utility, or with the argument "hexedit" the hex editor,
# optionally on a file ("bash scripts/run.sh hexedit FILE"). With a display
# ($DISPLAY) the window opens there and the script waits until it is closed;
# without one it runs on a virtual display and saves pictures of the window
# instead.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
program=korvane-fix.exe
screenshot=scripts/screenshot-main-window.sh
arguments=()
if [[ ${1:-} == hexedit ]]; then
  program=hexedit.exe
  screenshot=scripts/screenshot-hexedit.sh
  if [[ -n ${2:-} ]]; then arguments=("$(realpath "$2")"); fi
fi
bash scripts/install-deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32

if [[ -z ${DISPLAY:-} ]]; then
  echo "run: no display; starting $program on a virtual one" >&2
  exec bash scripts/with-wine.sh bash -c \
    'if [[ $KORVANE_WINDOWS_PRESET != win32 ]]; then cmake --preset "$KORVANE_WINDOWS_PRESET" >/dev/null &&
       cmake --build --preset "$KORVANE_WINDOWS_PRESET"; fi
     KORVANE_WINDOWS_BUILD="build/$KORVANE_WINDOWS_PRESET" bash '"$screenshot"
fi

source scripts/lib/wine-arch.sh
if [[ $KORVANE_WINDOWS_PRESET != win32 ]]; then
  cmake --preset "$KORVANE_WINDOWS_PRESET" >/dev/null
  cmake --build --preset "$KORVANE_WINDOWS_PRESET"
fi
# A prefix of the project's own, kept between runs; never the user's ~/.wine.
export WINEPREFIX="$root/build/wine-run-prefix-$WINEARCH" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap restore_i386_emulator EXIT
# Wine's drive Z: is the whole Linux file system.
if [[ ${#arguments[@]} -gt 0 ]]; then arguments=("Z:${arguments[0]//\//\\}"); fi
wine "build/$KORVANE_WINDOWS_PRESET/$program" "${arguments[@]}"
