#!/usr/bin/env bash
# Writes the screenshots of the blank form and its dialogs into docs/screens/, as a real X
# server (a fresh Xvfb) shows them. Builds what it needs with the dev preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
[[ -d build/dev ]] || cmake --preset dev
cmake --build build/dev --target pt_screens
scripts/with-xvfb.sh build/dev/tests/xvfb/pt_screens docs/screens
