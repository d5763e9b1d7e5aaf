#!/usr/bin/env bash
# Installs what is needed and builds the release plug-in module and pt-host, its reference host.
# `scripts/build.sh win32` builds the 32-bit Windows DLL and its log client instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = win32 ]; then
  scripts/bootstrap.sh win32
  cmake --preset win32
  cmake --build --preset win32 --target pt_Dorvan LogClient
  echo "Plug-in module: $(pwd)/build/win32/pt_Dorvan.dll (log client: build/win32/LogClient.dll)"
  exit 0
fi
scripts/bootstrap.sh
cmake --preset release
cmake --build --preset release
echo "Plug-in module: $(pwd)/build/release/pt_Dorvan.so"
echo "Reference host: $(pwd)/build/release/pt-host (try: build/release/pt-host demo)"
