#!/usr/bin/env bash
# Writes docs/screens/win32_order_form.png: the order form of the Windows build, shown by our
# own Win32 host under Wine on a real X server (Xvfb on a free display, 1024 x 768) and grabbed
# from the screen; win32_order_keyboard.png after the keys of tests/win32/form-keys.txt; and the
# whole keyboard order of tests/win32/order-keys.txt, as scripts/order-by-keyboard.sh writes the
# Qt form's order_keyboard_*.png: win32_order_keyboard_picklist.png (the settlement's pick list
# over the form) and win32_order_keyboard_filled.png (the form before PgUp executes it).
# Builds what it needs with the win32 preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh win32
cmake --preset win32 >/dev/null
cmake --build --preset win32 --target FormHost DesignNames pt_Dorvan fake_htmDraw
build=build/win32
tests/win32/run-form-host.sh --keys tests/win32/form-keys.txt "$build/tests/win32/DesignNames.exe" "$PWD" "$PWD/$build/wineprefix-display" "$build/tests/win32/FormHost.exe" \
  "$build/pt_Dorvan.dll" "$build/tests/fake_htmdraw/htmDraw.dll" "$PWD/docs/screens"
tests/win32/run-form-host.sh --keys tests/win32/order-keys.txt "$build/tests/win32/DesignNames.exe" \
  --expect tests/data/keyboard-order-saved.txt "$PWD" "$PWD/$build/wineprefix-display" "$build/tests/win32/FormHost.exe" \
  "$build/pt_Dorvan.dll" "$build/tests/fake_htmdraw/htmDraw.dll" "$PWD/docs/screens"
ls docs/screens/win32_*.png
# Beside the Qt form of the same design (scripts/screen-order-form.sh writes it): Qt left,
# Win32 right.
if [[ -f docs/screens/order_form_new.png ]]; then
  pnmcat -lr -jtop -white <(pngtopnm docs/screens/order_form_new.png) <(pngtopnm docs/screens/win32_order_form.png) |
    pnmtopng >docs/screens/order_form_qt_win32.png
  ls docs/screens/order_form_qt_win32.png
fi
