#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix:
#
#   wine-run.sh PREFIX [--desktop WIDTHxHEIGHT] PROGRAM ARGS...
#
# The build's tests use it as their emulator. --desktop runs the program on a Wine desktop of
# its own, one X window of that size on $DISPLAY, inside which Wine stacks, activates and
# focuses the windows as Windows does (an X server without a window manager would leave an
# owned window under its owner); the exit status is then the desktop's, not the program's. A fresh prefix is set up first with its output
# sent away: the services Wine starts with it outlive the call and would otherwise hold the
# caller's pipes open (test discovery would wait for them until its timeout).
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot >/dev/null 2>&1 </dev/null
fi
if [[ "${1:-}" == --desktop ]]; then
  size=$2
  shift 2
  exec wine explorer "/desktop=pt-$$,$size" "$@"
fi
exec wine "$@"
