# Sourced by the screenshot scripts: starts a Windows program under Wine,
# waits for its window and closes it again as a user does.
#
#   start_program NAME PROGRAM [ARGUMENT...]   starts it in the background
#   wait_for_window CAPTION_REGEX              sets $window to the first visible match
# On the way out the program gets Alt+F4 on every window that matches
# $close_captions (a regex; defaults to the caption waited for), then any
# keys in $close_answer_keys on the windows matching $close_answer_caption
# (a question about unsaved work), and is killed only when that does not end it.
#
#   keys KEY...                        presses keys in $window, then waits a moment
#   dialog_open CAPTION                waits for a visible dialog of this caption
#   confirm CAPTION                    Enter in that dialog once it shows, then
#                                      waits until it has gone
#
#   set_screen_dpi                     gives the prefix the screen resolution
#                                      of $KORVANE_WINE_DPI (default 96) and
#                                      sets $picture_suffix for picture names:
#                                      "-144dpi" at 144, "-plain-fonts" in a
#                                      prefix of KORVANE_WINE_PLAIN_FONTS=1,
#                                      "-800x600" on a screen of another size
#                                      than the usual 1024x768 at 96

set_screen_dpi() {
  local dpi=${KORVANE_WINE_DPI:-96}
  [[ $dpi =~ ^[0-9]+$ ]] || { echo "screenshot: KORVANE_WINE_DPI is no number" >&2; exit 1; }
  picture_suffix=""
  ((dpi == 96)) || picture_suffix="-${dpi}dpi"
  local screen=${KORVANE_WINE_SCREEN:-1024x768x24}
  screen=${screen%x24}
  ((dpi != 96)) || [[ $screen == 1024x768 ]] || picture_suffix="-$screen"
  [[ ${KORVANE_WINE_PLAIN_FONTS:-0} == 0 ]] || picture_suffix+="-plain-fonts"
  # Programs read it when they start.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
}

start_program() {
  program_name=$1
  shift
  wine "$@" >/dev/null 2>&1 &
  wine_pid=$!
  trap stop_program EXIT
}

stop_program() {
  local window
  for window in $(xdotool search --onlyvisible --name "${close_captions:?}" 2>/dev/null); do
    xdotool windowfocus --sync "$window" key alt+F4 2>/dev/null || true
  done
  if [[ -n ${close_answer_caption:-} ]]; then
    sleep 1
    for window in $(xdotool search --onlyvisible --name "$close_answer_caption" 2>/dev/null); do
      xdotool windowfocus --sync "$window" key "${close_answer_keys:?}" 2>/dev/null || true
    done
  fi
  for _ in $(seq 50); do kill -0 "$wine_pid" 2>/dev/null || return 0; sleep 0.2; done
  echo "screenshot: $program_name did not close; killing it" >&2
  kill "$wine_pid" 2>/dev/null || true
}

# Wine shows each top-level window as an X window with the same title.
wait_for_window() {
  : "${close_captions:=$1}"
  window=""
  for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $window ]] && return 0
    kill -0 "$wine_pid" 2>/dev/null || { echo "screenshot: $program_name ended early" >&2; exit 1; }
    sleep 0.2
  done
  echo "screenshot: no window \"$1\" within two minutes" >&2
  exit 1
}

keys() { xdotool windowfocus --sync "$window" key --clearmodifiers "$@"; sleep 0.7; }

dialog_open() {
  for _ in $(seq 50); do xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 && return 0; sleep 0.2; done
  echo "screenshot: no dialog \"$1\"" >&2
  return 1
}

confirm() {
  dialog_open "$1" || return 1
  local dialog
  dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  xdotool windowfocus --sync "$dialog" key Return 2>/dev/null || true
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || { sleep 0.5; return 0; }
    sleep 0.2
  done
  echo "screenshot: the dialog \"$1\" stayed open" >&2
}
