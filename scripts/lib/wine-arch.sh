# Sourced by the Wine scripts: chooses the Wine and the Windows build that
# this machine can run, and exports WINEARCH and KORVANE_WINDOWS_PRESET.
#
# The shipping program is 32-bit and runs under 32-bit Wine wherever the
# kernel can run 32-bit programs. Some kernels cannot ("Exec format error"),
# and neither can 32-bit Wine there; the Windows tests then run the 64-bit
# build of the same sources (preset win64) under 64-bit Wine.
# KORVANE_WINE_ARCH=win32 insists on 32-bit Wine, for a machine where 32-bit
# programs run through an emulator registered with the kernel.
if [[ ${KORVANE_WINE_ARCH:-} == win32 ]] ||
   { /lib/ld-linux.so.2 --version >/dev/null 2>&1 && [[ ! -e /proc/sys/fs/binfmt_misc/qemu-i386 ]]; }; then
  export KORVANE_WINDOWS_PRESET=win32 WINEARCH=win32
  # A 64-bit run cut short may have left the emulator paused.
  binfmt_entry=/proc/sys/fs/binfmt_misc/qemu-i386
  if [[ ${KORVANE_WINE_ARCH:-} == win32 && -e $binfmt_entry ]] && ! head -n 1 "$binfmt_entry" | grep -qx enabled; then
    echo 1 >"$binfmt_entry"
  fi
else
  echo "wine: 32-bit programs cannot run on this kernel: using the 64-bit Windows build under 64-bit Wine" >&2
  export KORVANE_WINDOWS_PRESET=win64 WINEARCH=win64
  # 32-bit programs that run only through an emulator registered with the
  # kernel would be started by 64-bit Wine too (its 32-bit helpers), and
  # hang there; switch the emulator off for this run. Whoever sources this
  # calls restore_i386_emulator on the way out.
  binfmt_entry=/proc/sys/fs/binfmt_misc/qemu-i386
  if [[ -e $binfmt_entry ]] && head -n 1 "$binfmt_entry" | grep -qx enabled; then
    echo 0 >"$binfmt_entry" && i386_emulator_paused=1
  fi
  # Every Wine entry point goes to the 64-bit loader and server.
  shims=$(mktemp -d "${TMPDIR:-/tmp}/korvane-wine-bin.XXXXXX")
  for name in wine wine64 wine-stable; do
    printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' >"$shims/$name"
  done
  printf '#!/bin/sh\nexec /usr/lib/wine/wineserver64 "$@"\n' >"$shims/wineserver"
  chmod +x "$shims"/*
  export PATH="$shims:$PATH" WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
fi

restore_i386_emulator() {
  if [[ -n ${i386_emulator_paused:-} ]]; then echo 1 >"$binfmt_entry" 2>/dev/null || true; fi
}
