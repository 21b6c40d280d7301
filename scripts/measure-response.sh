#!/usr/bin/env bash
# Measures how quickly the hex editor responds under Wine, each figure
# against a plain Win32 program measured in the same run:
#   - 100 Down and 100 PgDn key presses sent at once, until the program shows
#     where they lead and has painted (plain: tests/programs/plain_keys.cpp);
#   - a search with no match through a 200 MiB file, until the program says
#     so: Find Next, and the first search from the Find dialog, which also
#     repaints the window the dialog covered (plain:
#     tests/programs/plain_find.cpp, ReadFile in 1 MiB pieces and a simple
#     loop);
#   - Replace All of "QZ" by "XY" in a 40 MiB file where it occurs every
#     64 KiB (640 times), from the Replace dialog until the program tells the
#     count (plain: the plain search and the plain copy of the same file
#     together, one read and one read and write, as Replace All needs);
#   - opening a 1 GiB file named on the command line, until the program
#     names it in its caption and has painted (plain: tests/programs/
#     plain_copy.cpp, which copies the file into the temporary folder with
#     ReadFile and WriteFile, as opening makes its working copy there).
# Prints each program's time, the plain program's time and their ratio. A
# report, not a test: it fails only when a measurement cannot be taken.
#
# Builds what it runs (the shipping hexedit.exe and the three helpers) in
# build/<preset>, where <preset> is the Windows build this machine runs
# (scripts/lib/wine-arch.sh: win32, or win64 where 32-bit programs cannot
# run; the report says which). KORVANE_MEASURE_HEXEDIT=path measures another
# hexedit.exe instead (say, an older build) with the same helpers.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

if [[ ${1:-} != --inside ]]; then
  exec bash scripts/with-wine.sh bash "$0" --inside
fi

preset=${KORVANE_WINDOWS_PRESET:?}
build="build/$preset"
[[ -d $build ]] || cmake --preset "$preset" >/dev/null
targets=(response_driver plain_keys plain_find plain_copy)
# The shipping build makes hexedit.exe in a build of its own.
if [[ -z ${KORVANE_MEASURE_HEXEDIT:-} ]]; then
  if [[ $(cmake --build "$build" --target help) == *shipping-programs* ]]; then targets+=(shipping-programs); else targets+=(hexedit); fi
fi
cmake --build "$build" -j2 --target "${targets[@]}" >/dev/null
helpers="$build/tests/win32"
hexedit=${KORVANE_MEASURE_HEXEDIT:-$build/hexedit.exe}
[[ -f $hexedit ]] || hexedit="$build/bin/hexedit.exe"

files=$(mktemp -d "${TMPDIR:-/tmp}/korvane-response.XXXXXX")
trap 'rm -rf "$files"' EXIT
# Keys: each 32-bit little-endian word holds its own offset. Find: 200 MiB of
# random bytes without the letter N, so "NOMATCH!" occurs nowhere.
python3 - "$files" <<'PY'
import os, struct, sys
folder = sys.argv[1]
with open(os.path.join(folder, "response-keys.bin"), "wb") as out:
    out.write(b"".join(struct.pack("<I", offset) for offset in range(0, 4 << 20, 4)))
with open(os.path.join(folder, "response-find.bin"), "wb") as out:
    for _ in range(200):
        out.write(os.urandom(1 << 20).replace(b"N", b"M"))
with open(os.path.join(folder, "response-replace.bin"), "wb") as out:
    for _ in range(int(os.environ.get("KORVANE_MEASURE_REPLACE_MIB", "40"))):
        block = bytearray(os.urandom(1 << 20).replace(b"Q", b"R").replace(b"q", b"r"))
        for at in range(0, 1 << 20, 64 << 10):
            block[at:at + 2] = b"QZ"
        out.write(block)
block = os.urandom(1 << 20)
with open(os.path.join(folder, "response-open.bin"), "wb") as out:
    for _ in range(int(os.environ.get("KORVANE_MEASURE_OPEN_MIB", "1024"))):
        out.write(block)
PY

# Where 32-bit programs run through an emulator, another Wine run on the
# machine may switch it off for a while (scripts/lib/wine-arch.sh): each
# measurement waits for it and is taken again when it was cut short.
emulator=/proc/sys/fs/binfmt_misc/qemu-i386
wait_for_emulator() {
  [[ $preset == win32 && -e $emulator ]] || return 0
  for _ in $(seq 900); do
    head -n 1 "$emulator" | grep -qx enabled && return 0
    sleep 1
  done
}
run() {
  local out=""
  for _ in 1 2 3; do
    wait_for_emulator
    if out=$(timeout 900 wine "$@" 2>/dev/null | tr -d '\r') && [[ -n $out ]]; then break; fi
  done
  printf '%s\n' "$out"
}
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
value() { awk -v key="$1" '$1 == key { print $2 }' <<<"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "Windows build: $preset (hexedit: $hexedit)"
program_keys=$(run "$helpers/response_driver.exe" keys "$hexedit" "$files/response-keys.bin")
plain_keys=$(run "$helpers/response_driver.exe" keys "$helpers/plain_keys.exe" "$files/response-keys.bin")
plain_find=$(run "$helpers/plain_find.exe" "$(windows_path "$files/response-find.bin")" 'NOMATCH!')
program_find=$(run "$helpers/response_driver.exe" find "$hexedit" "$files/response-find.bin" 'NOMATCH!')
plain_replace_find=$(run "$helpers/plain_find.exe" "$(windows_path "$files/response-replace.bin")" 'QQQQ')
plain_replace_copy=$(run "$helpers/response_driver.exe" open "$helpers/plain_copy.exe" "$files/response-replace.bin")
program_replace=$(run "$helpers/response_driver.exe" replace "$hexedit" "$files/response-replace.bin" QZ XY \
  "Replaced $((${KORVANE_MEASURE_REPLACE_MIB:-40} * 16)) occurrences.")
# The copy first, so that both read the file from the page cache.
plain_open=$(run "$helpers/response_driver.exe" open "$helpers/plain_copy.exe" "$files/response-open.bin")
program_open=$(run "$helpers/response_driver.exe" open "$hexedit" "$files/response-open.bin")

printf '%-28s %12s %12s %8s\n' measurement "program ms" "plain ms" ratio
for key in down pgdn; do
  a=$(value "$key" "$program_keys")
  b=$(value "$key" "$plain_keys")
  printf '%-28s %12s %12s %8s\n' "100 x ${key^^} at once" "${a:--}" "${b:--}" "$(ratio "${a:-0}" "${b:-0}")"
done
b=$(awk '{ print $1 }' <<<"$plain_find")
for key in find find-dialog; do
  a=$(value "$key" "$program_find")
  label="Find Next, no match, 200 MiB"
  [[ $key == find ]] || label="the same from the Find dialog"
  printf '%-28s %12s %12s %8s\n' "$label" "${a:--}" "${b:--}" "$(ratio "${a:-0}" "${b:-0}")"
done
a=$(value replace "$program_replace")
b=$(awk -v find="$(awk '{ print $1 }' <<<"$plain_replace_find")" -v copy="$(value open "$plain_replace_copy")" \
  'BEGIN { if (find > 0 && copy > 0) print find + copy }')
printf '%-28s %12s %12s %8s\n' "Replace All, ${KORVANE_MEASURE_REPLACE_MIB:-40} MiB" "${a:--}" "${b:--}" "$(ratio "${a:-0}" "${b:-0}")"
a=$(value open "$program_open")
b=$(value open "$plain_open")
printf '%-28s %12s %12s %8s\n' "Open, ${KORVANE_MEASURE_OPEN_MIB:-1024} MiB" "${a:--}" "${b:--}" "$(ratio "${a:-0}" "${b:-0}")"
