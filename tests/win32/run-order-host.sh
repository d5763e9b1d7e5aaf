#!/usr/bin/env bash
# Runs the C order host with the module and a renderer (the tests' stand-in htmDraw.dll) in a
# fresh folder of their own, so that the module's INI file and the log beside the host are this
# run's alone: run-order-host.sh WINE_RUN PREFIX ORDER_HOST_EXE MODULE_DLL RENDERER_DLL
set -euo pipefail
wine_run="$1" prefix="$2" host="$3" module="$4" renderer="$5"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$host" "$module" "$renderer" "$folder/"
cd "$folder"
"$wine_run" "$prefix" "./$(basename "$host")" "$(basename "$module")"
