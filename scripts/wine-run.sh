#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix: wine-run.sh PREFIX PROGRAM ARGS...
# The build's tests use it as their emulator. A fresh prefix is set up first with its output
# sent away: the services Wine starts with it outlive the call and would otherwise hold the
# caller's pipes open (test discovery would wait for them until its timeout).
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG="${WINEDEBUG:--all}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot >/dev/null 2>&1 </dev/null
fi
exec wine "$@"
