#!/usr/bin/env bash
# Installs what building and testing need, quietly, and only what is
# missing. Needs root (or sudo). Safe to run again.
set -euo pipefail

packages=(cmake g++ libgtest-dev libbenchmark-dev g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine32:i386 wine32-preloader:i386 wine64
          xvfb xdotool imagemagick x11-utils python3 locales ccache libssl-dev zlib1g-dev
          # The portable core for a 32-bit data model (preset native-m32); GoogleTest
          # is built from libgtest-dev's source there.
          g++-multilib libssl-dev:i386 zlib1g-dev:i386)

as_root() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }

# Wine's 32-bit loader comes from the i386 architecture.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
  need_update=1
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [[ ${#missing[@]} -gt 0 || -n ${need_update:-} ]]; then
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -qq
fi
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "install-deps: installing ${missing[*]}" >&2
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Where the kernel cannot run 32-bit programs, the shipping 32-bit program is
# still tested under 32-bit Wine, through the i386 emulator registered with
# the kernel. F: the kernel opens the emulator now, so it also serves
# programs started in other mount namespaces.
binfmt=/proc/sys/fs/binfmt_misc
if ! /lib/ld-linux.so.2 --version >/dev/null 2>&1 && [[ ! -e $binfmt/qemu-i386 ]]; then
  if ! dpkg-query -W -f='${Status}' qemu-user-static 2>/dev/null | grep -q "install ok installed"; then
    echo "install-deps: 32-bit programs cannot run here; installing the i386 emulator" >&2
    as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null
  fi
  [[ -e $binfmt/register ]] || as_root mount -t binfmt_misc binfmt_misc "$binfmt"
  # Any 32-bit little-endian x86 executable or shared object, whatever its OS ABI byte.
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf ':qemu-i386:M::%s:%s:/usr/bin/qemu-i386-static:F' "$magic" "$mask" | as_root tee "$binfmt/register" >/dev/null
  /lib/ld-linux.so.2 --version >/dev/null 2>&1 ||
    { echo "install-deps: 32-bit programs still do not run through the emulator" >&2; exit 1; }
fi
