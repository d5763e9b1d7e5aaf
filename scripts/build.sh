#!/usr/bin/env bash
# Installs what is needed and builds the release plug-in module.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release
echo "Plug-in module: $(pwd)/build/release/pt_Dorvan.so"
