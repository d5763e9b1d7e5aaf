#!/usr/bin/env bash
# Runs a command that starts Wine programs of PREFIX on a fresh X server of its own
# (scripts/with-xvfb.sh). Wine starts processes of its own with the first window (the desktop,
# the services) that outlive the program; they are stopped while the server still runs, so that
# none dies with it or is left to the next command.
#
#   scripts/with-wine-display.sh PREFIX command [arguments...]
#
# Commands of one prefix must not overlap (the tests take a lock for it).
set -euo pipefail
(($# >= 2)) || { echo "usage: $0 PREFIX command [arguments...]" >&2; exit 2; }
if [[ "$1" == --inside ]]; then
  shift
  prefix=$1
  shift
  trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true' EXIT
  "$@"
  exit
fi
exec "$(dirname "$0")/with-xvfb.sh" "$0" --inside "$@"
