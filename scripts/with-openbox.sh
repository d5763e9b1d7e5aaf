#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY under openbox, as on an operator's desktop where a
# window manager decides which window is active and has the keyboard. The command starts once
# openbox has taken the screen (its _NET_SUPPORTING_WM_CHECK window on the root); openbox is
# stopped when the command ends, and the command's exit status is returned. Under an X server
# of its own:
#
#   scripts/with-xvfb.sh scripts/with-openbox.sh command [arguments...]
set -euo pipefail

(($#)) || { echo "usage: $0 command [arguments...]" >&2; exit 2; }
[[ -n "${DISPLAY:-}" ]] || { echo "$0: no DISPLAY" >&2; exit 2; }

# The system's configuration only, never a user's own: the same desktop on every machine.
config=$(mktemp -d /tmp/pt-openbox.XXXXXX)
XDG_CONFIG_HOME="$config" openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
trap 'kill "$openbox" 2>/dev/null || true; wait "$openbox" 2>/dev/null || true; rm -rf "$config"' EXIT

for ((i = 0; i < 200; i++)); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  kill -0 "$openbox" 2>/dev/null || { echo "$0: openbox did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "$0: openbox did not take the screen" >&2; exit 1; }

set +e
"$@"
status=$?
set -e
exit "$status"
