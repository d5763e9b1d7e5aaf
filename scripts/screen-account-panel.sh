#!/usr/bin/env bash
# Writes the account panel of a live PIN-code blank with an authorised account, drawn
# through htmDraw.so: docs/screens/pin_form_account_panel.png, the PIN-code form shown by Qt
# on a real X server (Xvfb on a free display) and grabbed from the screen, and
# docs/screens/account_panel_pin.png, the panel's picture alone at a size where all its
# lines fit.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev --target test_htmdraw test_forms htmDraw
mkdir -p docs/screens
PT_SCREENS_DIR="$PWD/docs/screens" QT_QPA_PLATFORM=offscreen \
  build/dev/tests/companions/test_htmdraw --gtest_filter='PinPanelTest.*'
PT_SCREENS_DIR="$PWD/docs/screens" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" build/dev/tests/test_forms --gtest_filter='PinPanelScreen.*'
ls docs/screens/account_panel_pin.png docs/screens/pin_form_account_panel.png
