#!/usr/bin/env bash
# Runs the end-to-end patch test inside a Wine prefix: maps a drive letter to
# a fresh folder holding korvane-fix.exe and Updates\Korvane\kor_1_2.exe (the
# stand-in update), so the program finds its update on its own drive.
# Arguments: the test program, korvane-fix.exe, the stand-in update.
set -euo pipefail
: "${WINEPREFIX:?run this through scripts/with-wine.sh}"
tests=$1 program=$2 update=$3

drive_root=$(mktemp -d "${TMPDIR:-/tmp}/korvane-drive.XXXXXX")
letter=""
for candidate in k l m n o p q r s t u v w x y; do
  [[ -e $WINEPREFIX/dosdevices/$candidate: ]] || { letter=$candidate; break; }
done
[[ -n $letter ]] || { echo "no free drive letter in $WINEPREFIX" >&2; exit 1; }
trap 'rm -f "$WINEPREFIX/dosdevices/$letter:"; rm -rf "$drive_root"' EXIT

mkdir -p "$drive_root/Updates/Korvane"
cp "$program" "$drive_root/korvane-fix.exe"
cp "$update" "$drive_root/Updates/Korvane/kor_1_2.exe"
ln -s "$drive_root" "$WINEPREFIX/dosdevices/$letter:"

wine "$tests" "${letter^^}:\\korvane-fix.exe"
