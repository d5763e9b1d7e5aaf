#!/usr/bin/env bash
# Writes docs/screens/win32_order_keyboard_picklist.png (the settlement's pick list over the
# form) and win32_order_keyboard_filled.png (the form before PgUp executes it): the whole
# keyboard order of tests/win32/order-keys.txt typed into the Windows build's form in our own
# Win32 host under Wine on a real X server, as scripts/order-by-keyboard.sh writes the Qt form's
# order_keyboard_*.png. Builds what it needs with the win32 preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh win32
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target FormHost DesignNames pt_Dorvan fake_htmDraw
build=build/win32
tests/win32/run-form-host.sh --keys tests/win32/order-keys.txt "$build/tests/win32/DesignNames.exe" \
  --expect tests/win32/order-expected.txt "$PWD" "$PWD/$build/wineprefix-display" "$build/tests/win32/FormHost.exe" \
  "$build/pt_Dorvan.dll" "$build/tests/fake_htmdraw/htmDraw.dll" "$PWD/docs/screens"
ls docs/screens/win32_order_keyboard_*.png
