#!/usr/bin/env bash
# Runs a Windows program under Wine in a locale of its own: Wine takes the
# ANSI and OEM code pages from it (cs_CZ.UTF-8 gives 1250 and 852). A locale
# the system lacks is compiled into a folder of the build from the sources
# of the locales package, so no system setting changes.
# Arguments: the locale (language_TERRITORY.charmap), a folder for compiled
# locales, then the program and its arguments.
set -euo pipefail
locale_name=$1 folder=$2
shift 2

# locale -a writes UTF-8 as utf8.
if ! locale -a 2>/dev/null | grep -qix "${locale_name/UTF-8/utf8}"; then
  if [[ ! -f $folder/$locale_name/LC_CTYPE ]]; then
    mkdir -p "$folder"
    # localedef warns about the sources' own gaps and exits non-zero for that.
    localedef -i "${locale_name%%.*}" -f "${locale_name#*.}" "$folder/$locale_name" || true
    [[ -f $folder/$locale_name/LC_CTYPE ]] || { echo "run-in-locale: cannot compile $locale_name" >&2; exit 1; }
  fi
  export LOCPATH=$folder
fi
exec env LANG="$locale_name" LC_ALL="$locale_name" wine "$@"
