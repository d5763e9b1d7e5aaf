#!/usr/bin/env bash
# Writes docs/screens/order_form_{new,talk,archived,saved}.png: the external-card order form
# in four situations, shown by Qt on a real X server (Xvfb on a free display, 1024 x 768) and
# grabbed from the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset dev
cmake --build --preset dev --target test_forms
mkdir -p docs/screens
PT_SCREENS_DIR="$PWD/docs/screens" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1024x768x24" build/dev/tests/test_forms --gtest_filter='OrderFormScreens.*'
ls docs/screens/order_form_*.png
