#!/usr/bin/env bash
# Runs COMMAND... with a Wine prefix and an X display of its own, and removes
# both afterwards, whatever the command's outcome. Exits with the command's
# exit code.
#
# The prefix is a fresh one in a temporary folder (never ~/.wine). A pristine
# initialised copy is kept under build/wine-prefix-cache-<arch> and copied for
# each run, which saves a minute; KORVANE_WINE_CACHE=0 boots a fresh one every
# time. KORVANE_WINDOWS_PRESET tells the command which Windows build to test.
# KORVANE_WINE_PLAIN_FONTS=1 gives a prefix with only the fonts Wine finds on
# its own, as a user's prefix has, without the ones copied in for the tests.
# KORVANE_WINE_SCREEN sets the virtual screen (default 1024x768x24).
# KORVANE_WINE_BOOT_SECONDS limits each step of booting a prefix (default 240).
set -euo pipefail

if [[ $# -eq 0 ]]; then
  echo "usage: $0 COMMAND [ARGUMENT...]" >&2
  exit 2
fi

# Already inside a harness (a script that starts one itself, run from another).
if [[ -n ${KORVANE_WINE_HARNESS:-} ]]; then
  exec "$@"
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache_root="$root/build/wine-prefix-cache"
log() { printf 'with-wine: %s\n' "$*" >&2; }

source "$root/scripts/lib/wine-arch.sh"
export WINEDEBUG=-all
# No .NET or HTML runtime: nothing here needs them, and their installers
# would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml="

workdir=$(mktemp -d "${TMPDIR:-/tmp}/korvane-wine.XXXXXX")
# Every process still running in this run's prefix. A crashed wineserver
# (seen now and then under the i386 emulator) cannot take its programs down
# with it: they would wait for it for ever.
stop_prefix_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [[ $pid != "$$" ]] && { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$workdir/prefix" &&
      kill -9 "$pid" 2>/dev/null
  done
  return 0
}
xvfb_pid=""
cleanup() {
  local rc=$?
  set +e
  if [[ -d $workdir/prefix ]]; then
    WINEPREFIX="$workdir/prefix" timeout 30 wineserver -k 2>/dev/null
    stop_prefix_processes
    # This Wine keeps its server socket in a folder of /tmp named in the prefix.
    local sockets
    sockets=$(cat "$workdir/prefix/wineserver" 2>/dev/null || true)
    [[ $sockets =~ ^wine-[A-Za-z0-9]+$ ]] && rm -rf "/tmp/$sockets"
  fi
  if [[ -n $xvfb_pid ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$workdir" ${shims:+"$shims"}
  restore_i386_emulator
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The X server picks a free display number itself and reports it when ready.
Xvfb -displayfd 3 -screen 0 "${KORVANE_WINE_SCREEN:-1024x768x24}" -nolisten tcp 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $workdir/display ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$workdir/xvfb.log" >&2; log "Xvfb did not start"; exit 1; }
  sleep 0.1
done
[[ -s $workdir/display ]] || { log "Xvfb did not report its display"; exit 1; }
export DISPLAY=":$(tr -d '[:space:]' <"$workdir/display")"

export WINEPREFIX="$workdir/prefix"
# Boots the prefix within the given seconds: wineboot, the fonts and settings
# the tests rely on, and a server that has finished writing them.
init_prefix() {
  local seconds=$1
  timeout "$seconds" wineboot --init >"$workdir/wineboot.log" 2>&1 || return 1
  grep -q "wineserver crashed" "$workdir/wineboot.log" && return 1
  # Wine's own fonts (MS Sans Serif, Tahoma) where it looks for installed
  # ones; this Wine build does not load them from its data folder.
  [[ $plain_fonts != 0 ]] || cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  printf '%s\r\n' "${prefix_settings[@]}" >"$workdir/settings.reg"
  timeout "$seconds" wine regedit /S "Z:${workdir//\//\\}\\settings.reg" >>"$workdir/wineboot.log" 2>&1 || return 1
  timeout "$seconds" wineserver -w
}
# Xvfb has no window manager: Wine draws captions and frames itself, as
# Windows does, and keeps its windows to itself. A window left to a manager
# that is not there makes Wine wait 2 s each time it hides one (a dialog
# closing) for a reply that never comes. No debugger is started for a
# crashing program.
prefix_settings=('REGEDIT4' '' '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="N"' '"Managed"="N"' ''
  '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]' '"Debugger"=-')
cache="$cache_root-$WINEARCH"
# A cached prefix serves only the Wine and the settings it was made with.
prefix_key="$(wine --version) $(printf '%s\n' "${prefix_settings[@]}" | md5sum | cut -c1-8)"
plain_fonts=${KORVANE_WINE_PLAIN_FONTS:-0}
# The cached prefix has the fonts copied in.
[[ $plain_fonts != 0 ]] && KORVANE_WINE_CACHE=0
if [[ ${KORVANE_WINE_CACHE:-1} != 0 && -f $cache/.korvane-wine-version &&
      $(cat "$cache/.korvane-wine-version") == "$prefix_key" ]]; then
  cp -a "$cache" "$WINEPREFIX"
else
  started=$SECONDS
  log "initialising a Wine prefix"
  # Each step has a time limit, and a boot that crashes or hangs is tried
  # again in a new prefix: an unattended run must end either way.
  boot_seconds=${KORVANE_WINE_BOOT_SECONDS:-240}
  for attempt in 1 2 3; do
    if init_prefix "$boot_seconds"; then break; fi
    log "the prefix did not boot (attempt $attempt): $(tail -n 1 "$workdir/wineboot.log" 2>/dev/null)"
    stop_prefix_processes
    rm -rf "$WINEPREFIX"
    if [[ $attempt == 3 ]]; then
      cat "$workdir/wineboot.log" >&2
      log "wineboot failed"
      exit 1
    fi
  done
  log "prefix ready after $((SECONDS - started)) s"
  if [[ ${KORVANE_WINE_CACHE:-1} != 0 ]]; then
    mkdir -p "$root/build"
    rm -rf "$cache.$$"
    cp -a "$WINEPREFIX" "$cache.$$"
    rm -f "$cache.$$/wineserver"
    echo "$prefix_key" >"$cache.$$/.korvane-wine-version"
    rm -rf "$cache"
    mv -T "$cache.$$" "$cache" 2>/dev/null || rm -rf "$cache.$$"
  fi
fi

# One server for the whole run: the system processes it starts stay up
# between the command's Wine programs instead of starting again for each.
wineserver -p
# Start the system processes now, detached from our output: started later by
# a test, they would inherit its pipes and keep a test runner waiting for
# them to close.
timeout 300 wine cmd /c exit </dev/null >/dev/null 2>&1 || true
export KORVANE_WINE_HARNESS=1

set +e
"$@"
rc=$?
set -e
exit "$rc"
