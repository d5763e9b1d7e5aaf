#!/usr/bin/env bash
# Writes docs/screens/workstation_{new_order,talk,call_panel,queues,print_preview,read_only}.png: the
# operator workstation (pt-host workstation) with the module's form, taken through a whole
# order by its QTest run on a real X server (Xvfb on a free display, 1280 x 800) and grabbed
# from the screen; and docs/screens/keyboard_*.png: the same order worked with the keyboard
# alone on a 1024 x 768 screen. Builds with the dev preset, or in the build folder
# PT_BUILD_DIR names.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
build=${PT_BUILD_DIR:-build/dev}
[[ -d "$build" ]] || cmake --preset dev
cmake --build "$build" --target test_workstation
mkdir -p docs/screens
PT_SCREENS_DIR="$PWD/docs/screens" scripts/with-xvfb.sh --size 1280x800 "$build/host/tests/test_workstation" \
  --gtest_filter=-KeyboardWalk.*
PT_SCREENS_DIR="$PWD/docs/screens" scripts/with-xvfb.sh --size 1024x768 "$build/host/tests/test_workstation" \
  --gtest_filter=KeyboardWalk.*
ls docs/screens/workstation_*.png docs/screens/keyboard_*.png
