#!/usr/bin/env bash
# Runs a command under a fresh X server of its own: Xvfb on the first free display
# (chosen by the server itself), 1024x768, 24 bits, 96 dpi, no key auto-repeat. DISPLAY is
# set for the command and QT_QPA_PLATFORM is made "xcb"; the server is stopped when the
# command ends, and the command's exit status is returned.
#
#   scripts/with-xvfb.sh [--size WxH] command [arguments...]
set -euo pipefail

size=1024x768
if [[ "${1:-}" == --size ]]; then
  size=$2
  shift 2
fi
(($#)) || { echo "usage: $0 [--size WxH] command [arguments...]" >&2; exit 2; }

fifo=$(mktemp -u /tmp/pt-xvfb.XXXXXX)
mkfifo "$fifo"
# -r: no key auto-repeat. Tests type through xdotool; on a loaded machine a key may stay down
# past the repeat delay, and a repeated Tab would skip a field.
Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -r 3>"$fifo" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -f "$fifo"' EXIT
display=
read -r -t 20 display <"$fifo" || true
[[ -n "$display" ]] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
set +e
"$@"
status=$?
set -e
exit "$status"
