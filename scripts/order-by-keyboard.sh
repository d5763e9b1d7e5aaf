#!/usr/bin/env bash
# A whole external-card order taken with the keyboard alone: the reference host's core loads
# the module through its C interface and answers from its small demo directory, and xdotool
# types into the plug-in's window step by step (PIN, settlement by name with its pick list,
# phones, names, address, date, time, duration, a note and a service, then PgUp executes).
# Each step is printed; at the end the saved state the host fetched is checked field by field.
#
#   scripts/order-by-keyboard.sh           under a fresh Xvfb; writes the look-up's pick list and
#                                          the filled form to docs/screens/order_keyboard_*.png
#   scripts/order-by-keyboard.sh --watch   on your own display ($DISPLAY), slowly, to watch it
#                                          (the keyboard's spare multimedia keys carry Cyrillic
#                                          letters while it runs)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
[[ -d build/dev ]] || cmake --preset dev
cmake --build build/dev --target pt_order_by_keyboard
program=build/dev/tests/xvfb/pt_order_by_keyboard
if [[ "${1:-}" == --watch ]]; then
  [[ -n "${DISPLAY:-}" ]] || { echo "--watch needs a display (DISPLAY is not set)" >&2; exit 2; }
  QT_QPA_PLATFORM=xcb "$program" --delay 250
else
  mkdir -p docs/screens
  scripts/with-xvfb.sh "$program" --screens "$PWD/docs/screens"
  ls docs/screens/order_keyboard_*.png
fi
