#!/usr/bin/env bash
# Installs what is needed and builds the release plug-in module and pt-host, its reference host.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release
echo "Plug-in module: $(pwd)/build/release/pt_Dorvan.so"
echo "Reference host: $(pwd)/build/release/pt-host (try: build/release/pt-host demo)"
