#!/usr/bin/env bash
# Runs inside scripts/with-wine.sh: builds the Windows configuration that
# this machine's Wine can run, runs its tests and takes screenshots of the
# main window and of the hex editor test window. With the argument "shipping"
# it runs only the black-box tests of the shipping korvane-fix.exe (32-bit
# Wine through an emulator, where the test programs of the portable core
# cannot run).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
preset=${KORVANE_WINDOWS_PRESET:?run this through scripts/with-wine.sh}

if [[ ${1:-} == shipping ]]; then
  [[ $preset == win32 ]] || { echo "windows-tests: the shipping program needs 32-bit Wine" >&2; exit 1; }
  exec ctest --preset win32 -R '^korvane_fix_(gui|patch_run)$'
fi

if [[ $preset != win32 ]]; then
  cmake --preset "$preset" -DKORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
fi
ctest --preset "$preset"
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-main-window.sh
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-hexeditor-window.sh
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-hexedit.sh
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-hexedit-files.sh
# The same windows on a screen of 144 pixels per inch, as large in inches as
# the one above (a display and prefix of their own): larger, nothing cut off.
KORVANE_WINE_HARNESS="" KORVANE_WINE_SCREEN=1536x1152x24 KORVANE_WINDOWS_BUILD="build/$preset" KORVANE_WINE_DPI=144 \
  bash scripts/with-wine.sh bash -c 'bash scripts/screenshot-main-window.sh && bash scripts/screenshot-hexedit.sh &&
    bash scripts/screenshot-hexedit-files.sh'
# The hex editor on a screen of 800x600: the status bar's texts whole.
KORVANE_WINE_HARNESS="" KORVANE_WINE_SCREEN=800x600x24 KORVANE_WINDOWS_BUILD="build/$preset" \
  bash scripts/with-wine.sh bash -c 'bash scripts/screenshot-hexedit-files.sh && bash scripts/screenshot-hexedit.sh'
