#!/usr/bin/env bash
# Writes a screenshot of each native dialog as Wine shows it on the X server, cut to the
# dialog with a margin of what lies around it: dialog-screens.sh WINE_RUN PREFIX PROBE_EXE
# OUT_DIR, under scripts/with-xvfb.sh.
#
# Wine 8 on an X server without a window manager (with or without a Wine desktop) shows a
# popup that lies wholly over its owner as a black area on the screen, though it has drawn
# it and takes the keyboard. The shot therefore takes the screen and lays over it the
# dialog's own X window, in the rectangles the dialog covers: the picture the system drew,
# where it stands. The menu, whose window Wine keeps empty there, is shown beside its owner.
set -euo pipefail
here=$(dirname "$0")
# shellcheck source=probe-session.sh
. "$here/probe-session.sh"
out=$4
ProbeSetUp "$1" "$2" "$3"
work=$(mktemp -d)
trap 'ProbeTearDown; rm -rf "$work"' EXIT

margin=12

# The screen with the shown dialog on top, into $work/screen.pnm.
GrabScreen() {
  xwd -root -silent | xwdtopnm >"$work/screen.pnm" 2>/dev/null
  local part window windowLeft windowTop left top right bottom
  for part in "${shown_parts[@]}"; do
    read -r window windowLeft windowTop left top right bottom <<<"$part"
    [[ "$window" != 0x0 ]] || continue
    xwd -id "$window" -silent | xwdtopnm 2>/dev/null |
      pnmcut -left $((left - windowLeft)) -top $((top - windowTop)) -width $((right - left)) \
        -height $((bottom - top)) >"$work/part.pnm"
    pnmpaste "$work/part.pnm" "$left" "$top" "$work/screen.pnm" >"$work/pasted.pnm"
    mv "$work/pasted.pnm" "$work/screen.pnm"
  done
}

# NAME CASE [KEYS BEFORE THE SHOT...]
Shoot() {
  local name=$1 case=$2
  shift 2
  xdotool mousemove 1023 767
  ProbeStart "$case" 0
  local key
  for key in "$@"; do
    xdotool key "$key"
  done
  # Wine paints through the X server after the dialog's loop went idle: give it a moment.
  sleep 1
  GrabScreen
  local left top right bottom width height
  read -r left top right bottom <<<"$shown_rect"
  read -r width height < <(xdotool getdisplaygeometry)
  left=$((left > margin ? left - margin : 0))
  top=$((top > margin ? top - margin : 0))
  right=$((right + margin < width ? right + margin : width))
  bottom=$((bottom + margin < height ? bottom + margin : height))
  pnmcut -left "$left" -top "$top" -width $((right - left)) -height $((bottom - top)) "$work/screen.pnm" |
    pnmtopng >"$out/win32_$name.png"
  xdotool key Escape
  ProbeAnswer
  echo "$out/win32_$name.png"
}

Shoot dialog-warning ok-cancel
Shoot dialog-confirmation yes-no
Shoot dialog-information information
Shoot picklist pick-preselected
Shoot picklist-at-the-bottom pick
Shoot picklist-subscribers pick-subscribers
Shoot checklist check
Shoot duplicate duplicate
Shoot menu menu-at-edge Down
