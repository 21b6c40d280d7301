#!/usr/bin/env bash
# Fails unless a Windows program carries what Windows programs carry: an
# application manifest (common controls 6, the supported Windows versions,
# DPI awareness, the execution level), a version resource with its texts
# filled in, and an icon with 16, 32 and 48 pixel images; and unless it was
# stripped (no debug sections, no symbol table).
# Usage: check-program-resources.sh PROGRAM.exe asInvoker|requireAdministrator
set -euo pipefail

program=${1:?usage: $0 PROGRAM.exe EXECUTION_LEVEL}
level=${2:?usage: $0 PROGRAM.exe EXECUTION_LEVEL}
failed=0
fail() {
  echo "check-program-resources: $program: $*" >&2
  failed=1
}

case $(objdump -f "$program" | awk '/file format/ { print $NF }') in
  pei-i386) windres=i686-w64-mingw32-windres ;;
  pei-x86-64) windres=x86_64-w64-mingw32-windres ;;
  *) echo "check-program-resources: $program is no Windows program" >&2; exit 1 ;;
esac
# The resources as a resource script: the manifest as quoted text, the
# version's values, the icon group's table of images.
if ! resources=$("$windres" -J coff -i "$program" -O rc 2>&1); then
  fail "no resources at all ($resources)"
  exit 1
fi

manifest=$(grep -A200 '/\* RT_MANIFEST \*/' <<<"$resources" | sed -n '/^BEGIN/,/^END/p')
if [[ -z $manifest ]]; then
  fail "no application manifest"
else
  grep -q 'name=""Microsoft.Windows.Common-Controls"" version=""6.0.0.0""' <<<"$manifest" ||
    fail "the manifest asks for no common controls 6"
  grep -q "requestedExecutionLevel level=\"\"$level\"\"" <<<"$manifest" ||
    fail "the manifest asks for no execution level $level"
  grep -q 'trustInfo xmlns=""urn:schemas-microsoft-com:asm.v3""' <<<"$manifest" ||
    fail "the execution level is not in the asm.v3 form that Windows XP reads past"
  grep -q '<dpiAware[^>]*>true</dpiAware>' <<<"$manifest" || fail "the manifest declares no DPI awareness"
  for windows in e2011457-1546-43c5-a5fe-008deee3d3f0 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    grep -qi "supportedOS Id=\"\"{$windows}\"\"" <<<"$manifest" || fail "the manifest lacks supportedOS {$windows}"
  done
fi

if ! grep -q '^1 VERSIONINFO' <<<"$resources"; then
  fail "no version resource"
else
  for name in FileDescription ProductName FileVersion ProductVersion LegalCopyright OriginalFilename; do
    grep -Eq "VALUE \"$name\", \"[^\"]+\"" <<<"$resources" || fail "the version resource has no $name"
  done
  grep -q 'VALUE "LegalCopyright", "Copyright (C) 2026 The Korvane DX8 fix developers' <<<"$resources" ||
    fail "the version resource names no copyright holder"
  grep -q 'VALUE "Comments", "Released under the MIT licence"' <<<"$resources" ||
    fail "the version resource names no licence"
fi

icons=$(sed -n '/RT_GROUP_ICON/,/^END/p' <<<"$resources")
for size in 020 040 060; do  # 16, 32 and 48 in octal, as windres writes them
  grep -q "\"\\\\$size\\\\$size" <<<"$icons" || fail "the icon has no $((8#$size)) pixel image"
done

if objdump -h "$program" | grep -q ' \.debug_'; then fail "debug sections are left in"; fi
objdump -t "$program" | grep -qx 'no symbols' || fail "the symbol table is left in"

if ((failed)); then exit 1; fi
echo "check-program-resources: $program carries a manifest ($level), a version resource and an icon, and is stripped"
