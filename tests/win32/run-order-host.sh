#!/usr/bin/env bash
# Runs the C order host with the module and a renderer (the tests' stand-in htmDraw.dll) in a
# fresh folder of their own, so that the module's INI file and the log beside the host are this
# run's alone: run-order-host.sh SOURCE_DIR PREFIX ORDER_HOST_EXE MODULE_DLL RENDERER_DLL
# The module makes its (hidden) form window at start-up: the host runs on an X server.
set -euo pipefail
source_dir="$1" prefix="$2" host="$3" module="$4" renderer="$5"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$host" "$module" "$renderer" "$folder/"
cd "$folder"
"$source_dir/scripts/with-wine-display.sh" "$prefix" \
  "$source_dir/scripts/wine-run.sh" "$prefix" "./$(basename "$host")" "$(basename "$module")"
