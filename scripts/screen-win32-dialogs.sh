#!/usr/bin/env bash
# Writes docs/screens/win32_*.png: the native Win32 dialogs of the forms (the timed question,
# the message, the pick and check lists, the duplicate-action question, the blank menu),
# shown by Wine on a real X server (Xvfb on a free display, 1024 x 768) and grabbed from the
# screen. Builds what it needs with the win32 preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh win32
[[ -d build/win32 ]] || cmake --preset win32
cmake --build build/win32 --target DialogProbe
mkdir -p docs/screens
scripts/with-xvfb.sh tests/win32/dialogs/dialog-screens.sh "$PWD/scripts/wine-run.sh" "$PWD/build/win32/wineprefix-x11" \
  "$PWD/build/win32/tests/win32/DialogProbe.exe" "$PWD/docs/screens"
