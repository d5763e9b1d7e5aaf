#!/usr/bin/env bash
# Installs what is needed, checks the code style, builds with the given preset (default: ci, with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test; then the Windows stage.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"
scripts/bootstrap.sh
scripts/check-format.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" --output-on-failure --label-exclude x11
# Tests under a real X server: without a window manager, the X focus can lag behind a window
# that just closed on a loaded machine; a failed one runs once more, and both runs are logged.
ctest --preset "$preset" --output-on-failure --label-regex x11 --repeat until-pass:2

# ---- Windows stage: pt_Dorvan.dll cross-built with mingw-w64, its tests run under Wine ------
scripts/bootstrap.sh win32
cmake --preset win32
cmake --build --preset win32
ctest --preset win32 --output-on-failure
# ---- end of the Windows stage -------------------------------------------------------------
