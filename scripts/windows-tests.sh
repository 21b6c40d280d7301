#!/usr/bin/env bash
# Runs inside scripts/with-wine.sh: builds the Windows configuration that
# this machine's Wine can run, runs its tests and takes screenshots of the
# main window and of the hex editor test window.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
preset=${KORVANE_WINDOWS_PRESET:?run this through scripts/with-wine.sh}

if [[ $preset != win32 ]]; then
  cmake --preset "$preset" -DKORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
fi
ctest --preset "$preset"
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-main-window.sh
KORVANE_WINDOWS_BUILD="build/$preset" bash scripts/screenshot-hexeditor-window.sh
