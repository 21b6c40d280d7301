#!/usr/bin/env bash
# Fails when a Windows program needs more than Windows XP SP3 offers: an
# imported function named in scripts/lib/functions-missing-on-xp.txt, a DLL
# that XP does not have, or a subsystem version above XP's 5.1.
# Usage: check-xp-imports.sh PROGRAM.exe
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:?usage: $0 PROGRAM.exe}
missing_list="$root/scripts/lib/functions-missing-on-xp.txt"

headers=$(objdump -p "$program")
# "DLL Name: KERNEL32.dll" starts a DLL's entries; each entry line is
# "<vma> <hint> <name>".
imports=$(awk '
  /^[[:space:]]*DLL Name:/ { dll = $3; next }
  /^[[:space:]]*$/ { dll = "" }
  dll != "" && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ && NF == 3 { print dll, $3 }
' <<<"$headers")

failed=0
if ! grep -qi '^kernel32\.dll ' <<<"$imports"; then
  echo "check-xp-imports: no imports from KERNEL32.dll found in $program; cannot read its import table" >&2
  exit 1
fi

while read -r dll function; do
  if grep -qxF "$function" <(grep -v '^#' "$missing_list"); then
    echo "check-xp-imports: $program imports $dll!$function, which Windows XP SP3 does not have" >&2
    failed=1
  fi
done <<<"$imports"

while read -r dll; do
  case ${dll,,} in
    api-ms-win-* | ucrtbase.dll | vcruntime*.dll)
      echo "check-xp-imports: $program needs $dll, which Windows XP SP3 does not have" >&2
      failed=1 ;;
  esac
done < <(cut -d' ' -f1 <<<"$imports" | sort -u)

major=$(awk '$1 == "MajorSubsystemVersion" { print $2 }' <<<"$headers")
minor=$(awk '$1 == "MinorSubsystemVersion" { print $2 }' <<<"$headers")
if [[ -z $major || -z $minor ]] || ((major > 5 || (major == 5 && minor > 1))); then
  echo "check-xp-imports: $program asks for Windows ${major:-?}.${minor:-?}; XP is 5.1" >&2
  failed=1
fi

count=$(wc -l <<<"$imports")
if ((failed)); then exit 1; fi
echo "check-xp-imports: $program imports $count functions, all present on Windows XP SP3"
