#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the portable core natively, then the Windows build under Wine (unit tests,
# the black-box tests of the real program, and a screenshot of its window).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# Each stage's wall time, printed at the end whether the run passes or not.
stage_names=()
stage_seconds=()
stage_start=$SECONDS
end_stage() {
  if ((${#stage_names[@]} > ${#stage_seconds[@]})); then stage_seconds+=($((SECONDS - stage_start))); fi
}
step() {
  end_stage
  stage_names+=("$*")
  stage_start=$SECONDS
  printf '\n==== %s\n' "$*"
}
print_stage_times() {
  local rc=$? i
  end_stage
  echo
  echo "test-all: time per stage"
  for i in "${!stage_names[@]}"; do
    printf '  %3d min %02d s  %s\n' $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60)) "${stage_names[i]}"
  done
  printf '  %3d min %02d s  in all\n' $((SECONDS / 60)) $((SECONDS % 60))
  return "$rc"
}
trap print_stage_times EXIT

step "installing what is missing"
bash scripts/install-deps.sh

# Four configurations compile the same sources: a compiler cache keeps a
# second run, or a run from another clone, from compiling them all again.
export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER-ccache}
export CMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER-ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR-$root}
# Every configuration is built in batches of sources (a unity build): a
# build from nothing takes well under half the time, and no check is lost.
configure() { cmake --preset "$1" -DKORVANE_WARNINGS_AS_ERRORS=ON -DCMAKE_UNITY_BUILD=ON >/dev/null; }

step "native: build and test the portable core"
configure native
cmake --build --preset native
ctest --preset native

# The sanitizers run on the 32-bit data model of the shipping programs (32-bit
# sizes and pointers, 2 GiB limits, a 4 GiB address space for large buffers):
# one build gives the whole portable suite as 32-bit programs and under both
# sanitizers. Where the kernel cannot run 32-bit code, the registered i386
# emulator runs them.
step "native-m32-asan: the portable core's tests as 32-bit programs under AddressSanitizer and UndefinedBehaviorSanitizer"
configure native-m32-asan
cmake --build --preset native-m32-asan
ctest --preset native-m32-asan

# Where 32-bit programs do not run natively (the emulator is registered),
# the win32 build's tests that run here are the black-box tests of the
# shipping programs; its test programs of the portable core would be
# built for nothing (the win64 build runs them).
emulated_32bit=0
[[ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]] && emulated_32bit=1

step "win32: build the shipping programs"
configure win32
if ((emulated_32bit)); then
  cmake --build --preset win32 --target shipping-programs korvane_gui_tests korvane_patch_tests kor_1_2
else
  cmake --build --preset win32
fi
for program in korvane-fix hexedit; do
  file build/win32/$program.exe | grep -q "PE32 executable (GUI) Intel 80386" ||
    { echo "$program.exe is not a 32-bit Windows GUI program"; exit 1; }
  bash scripts/check-xp-imports.sh build/win32/$program.exe
done
bash scripts/check-program-resources.sh build/win32/korvane-fix.exe requireAdministrator
bash scripts/check-program-resources.sh build/win32/hexedit.exe asInvoker

step "Windows tests under Wine"
bash scripts/with-wine.sh bash scripts/windows-tests.sh

# A registered i386 emulator means that 32-bit programs do not run natively
# here and the run above tested the 64-bit build: the shipping program
# itself still gets its black-box tests, under 32-bit Wine through the emulator.
if ((emulated_32bit)); then
  step "the shipping korvane-fix.exe under 32-bit Wine through the i386 emulator"
  KORVANE_WINE_ARCH=win32 bash scripts/with-wine.sh bash scripts/windows-tests.sh shipping
fi

echo
echo "test-all: every build and test passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
