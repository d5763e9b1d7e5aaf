#!/usr/bin/env bash
# Answers each native dialog of the forms with real key (and a few mouse) events and checks
# the answer, that the focus came back to the field that had it, and that the dialog lay
# wholly on the screen: dialogs-by-keyboard.sh WINE_RUN PREFIX PROBE_EXE [narrow], under
# scripts/with-xvfb.sh. "narrow": a few cases only, for a screen below 1024 pixels wide.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=probe-session.sh
. "$here/probe-session.sh"
ProbeSetUp "$1" "$2" "$3"
narrow=${4:-}
trap ProbeTearDown EXIT

# Events: xdotool key names, or @click:N / @double:N on line N of the shown list (16 px lines
# from its top unless line_height and line_offset say otherwise), @box:N on the tick box of
# line N, or @drag: the dialog dragged by its top strip.
Send() {
  local left top right bottom
  read -r left top right bottom <<<"$shown_rect"
  local event
  for event in "$@"; do
    case "$event" in
    @click:* | @double:* | @box:*)
      local line=${event#*:} x=$((left + 60)) repeat=1
      [[ "$event" == @box:* ]] && x=$((left + 8))
      [[ "$event" == @double:* ]] && repeat=2
      xdotool mousemove "$x" $((top + line * ${line_height:-16} + ${line_offset:-0} + 8)) click --repeat "$repeat" --delay 80 1
      ;;
    @drag)
      # Pressed on the message strip, moved, let go.
      xdotool mousemove $((left + 100)) $((top + 20)) mousedown 1 mousemove_relative 30 20 \
        mousemove_relative 30 20 mouseup 1
      ;;
    *) xdotool key "$event" ;;
    esac
  done
}

failures=0
# CASE TICKS EXPECTED EVENTS...
Check() {
  local name=$1 ticks=$2 expected=$3
  shift 3
  # The pointer out of the way: a line under it would be selected by the mouse.
  xdotool mousemove 1023 767
  ProbeStart "$name" "$ticks"
  [[ -n "$probe_answer" ]] || Send "$@"
  ProbeAnswer
  if [[ "$probe_answer" == "$expected focus=back fits=yes" ]]; then
    echo "ok   $name [$*] ticks=$ticks: $probe_answer"
  else
    echo "FAIL $name [$*] ticks=$ticks: got '$probe_answer', expected '$expected focus=back fits=yes'"
    failures=$((failures + 1))
  fi
}

if [[ "$narrow" == narrow ]]; then
  # The dialogs scaled down stay wholly on the small screen and answer as on a large one.
  Check ok-cancel 0 answer=1 Return
  Check information 0 answer=1 Escape
  Check pick 0 answer=9 End Return
  Check pick-preselected 0 answer=7 Return
  Check check 0 "answer=1 ticks=111" Down space Return
  Check duplicate 0 answer=2 Down Down Return
  Check menu 0 answer=3 Home Down Down Down Return
  ((failures == 0)) || { echo "$failures failed" >&2; exit 1; }
  exit 0
fi

# The timed question: Enter and keypad Enter answer the default button, Space the focused
# one, Esc the cancel button; Enter answers the button the focus moved to; the test's clock
# closes it with the time-out answer on the tenth second and not before.
Check ok-cancel 0 answer=1 Return
Check ok-cancel 0 answer=1 KP_Enter
Check ok-cancel 0 answer=1 space
Check ok-cancel 0 answer=2 Escape
Check ok-cancel 0 answer=2 Tab Return
Check ok-cancel 10 answer=2
Check ok-cancel 9 answer=1 Return
Check yes-no 0 answer=6 Return
Check yes-no 0 answer=7 Escape
Check yes-no 0 answer=7 alt+F4
# Without a cancel button Esc does nothing; Help never closes.
Check abort-retry-ignore 0 answer=4 Escape Return
Check abort-retry-ignore 0 answer=3 Tab Tab Return Tab Return
Check information 0 answer=1 Escape

# The pick list: arrows, End and typed letters move the selection, Enter takes it, Esc
# cancels, a click takes the line under the mouse.
Check pick 0 answer=2 Down Down Return
Check pick 0 answer=9 End Return
Check pick 0 answer=4 o Return
Check pick 0 answer=-1 Escape
Check pick 0 answer=3 @click:3
Check pick-preselected 0 answer=6 Up Return
Check pick-subscribers 0 answer=1 Down Return

# The check list: Space and a click on the box tick, Enter confirms, Esc leaves the ticks.
Check check 0 "answer=1 ticks=111" Down space Return
Check check 0 "answer=1 ticks=011" space Down space Return
Check check 0 "answer=0 ticks=101" space Escape
Check check 0 "answer=1 ticks=100" @box:2 Return

# The duplicate-action question: Enter or Space confirm, Esc and the close box cancel.
Check duplicate 0 answer=0 Return
Check duplicate 0 answer=1 Down Return
Check duplicate 0 answer=2 Down Down space
Check duplicate 0 answer=-1 Escape
Check duplicate 0 answer=-1 alt+F4
# A double click on an action confirms it (the list starts 57 px down the dialog; three lines
# share its 87 px).
line_offset=57 line_height=29 Check duplicate 0 answer=2 @double:2
# The dialog is dragged by its message.
Check duplicate 0 "answer=0 moved" @drag Return

# The blank menu: arrows and Enter choose, a disabled line cannot be chosen, a hidden one is
# left out (the answer still counts it), Esc closes it.
Check menu 0 answer=0 Down Return
Check menu 0 answer=2 Down Down Down Return
Check menu 0 answer=-1 Down Down Return
Check menu 0 answer=10 Up Return
Check menu 0 answer=-1 Escape

((failures == 0)) || { echo "$failures failed" >&2; exit 1; }
