#!/usr/bin/env bash
# Runs inside scripts/with-wine.sh: builds the Windows configuration that
# this machine's Wine can run, runs its tests and takes screenshots of the
# main window and of the hex editor test window. With the argument "shipping"
# it runs only the black-box tests of the shipping korvane-fix.exe (32-bit
# Wine through an emulator, where the test programs of the portable core
# cannot run).
#
# The tests run in two lanes side by side, each on an X display and in a Wine
# prefix of its own (one keyboard focus, one clipboard, one C: drive each): a
# black-box test spends most of its time waiting for Wine to start a program
# and for its windows to answer, so two lanes take little more than half the
# time of one. Within a lane the tests run one at a time. The second lane
# (this script with the argument "second-lane", in a harness of its own)
# takes the tests labelled second_lane, then the screenshots; the first lane
# every other test.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
preset=${KORVANE_WINDOWS_PRESET:?run this through scripts/with-wine.sh}
export KORVANE_WINDOWS_BUILD="build/$preset"

if [[ ${1:-} == shipping ]]; then
  [[ $preset == win32 ]] || { echo "windows-tests: the shipping program needs 32-bit Wine" >&2; exit 1; }
  exec ctest --preset win32 -R '^korvane_fix_(gui|patch_run)$'
fi

if [[ ${1:-} == second-lane ]]; then
  ctest --preset "$preset" -L '^second_lane$'
  bash scripts/screenshot-main-window.sh
  bash scripts/screenshot-hexeditor-window.sh
  bash scripts/screenshot-hexedit.sh
  bash scripts/screenshot-hexedit-files.sh
  # The same windows on a screen of 144 pixels per inch, as large in inches
  # as the one above (a display and prefix of their own): larger, nothing
  # cut off.
  KORVANE_WINE_HARNESS="" KORVANE_WINE_SCREEN=1536x1152x24 KORVANE_WINE_DPI=144 \
    bash scripts/with-wine.sh bash -c 'bash scripts/screenshot-main-window.sh && bash scripts/screenshot-hexedit.sh &&
      bash scripts/screenshot-hexedit-files.sh'
  # The hex editor on a screen of 800x600: the status bar's texts whole.
  KORVANE_WINE_HARNESS="" KORVANE_WINE_SCREEN=800x600x24 \
    bash scripts/with-wine.sh bash -c 'bash scripts/screenshot-hexedit-files.sh && bash scripts/screenshot-hexedit.sh'
  echo "windows-tests: the second lane took $SECONDS s"
  exit 0
fi

if [[ $preset != win32 ]]; then
  cmake --preset "$preset" -DKORVANE_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build --preset "$preset"
fi

second_log="build/$preset/second-lane.log"
SECONDS=0
KORVANE_WINE_HARNESS="" bash scripts/with-wine.sh bash scripts/windows-tests.sh second-lane >"$second_log" 2>&1 &
second_pid=$!
# An interrupted run takes the second lane and its harness down with it.
trap 'kill "$second_pid" 2>/dev/null' INT TERM
first_rc=0
ctest --preset "$preset" -LE '^second_lane$' || first_rc=$?
echo "windows-tests: the first lane took $SECONDS s"
second_rc=0
wait "$second_pid" || second_rc=$?
trap - INT TERM
printf '\nwindows-tests: the second lane (tests labelled second_lane, then the screenshots)\n'
cat "$second_log"
((first_rc == 0)) || echo "windows-tests: a test of the first lane failed" >&2
((second_rc == 0)) || echo "windows-tests: the second lane failed" >&2
((first_rc == 0 && second_rc == 0))
