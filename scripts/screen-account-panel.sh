#!/usr/bin/env bash
# Writes docs/screens/account_panel_pin.png: the account panel of a live PIN-code blank
# with an authorised account, drawn through htmDraw.so as the order form draws it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev --target test_htmdraw
mkdir -p docs/screens
PT_SCREENS_DIR="$PWD/docs/screens" QT_QPA_PLATFORM=offscreen \
  build/dev/tests/companions/test_htmdraw --gtest_filter='PinPanelTest.*'
echo "docs/screens/account_panel_pin.png"
