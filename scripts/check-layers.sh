#!/usr/bin/env bash
# Checks that the layers under src/ depend one way, as the README draws them:
#   rtl/platform <- log <- frame <- blank <- tariff <- order <- forms
# A layer may include its own folder and the folders below it, never one above it.
# Lists every include that points upward; exit status 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(rtl platform log frame blank tariff order forms)
# The folders each layer must not include (those above it).
above() {
  local seen=0
  for layer in "${layers[@]}"; do
    if [ "$seen" = 1 ]; then
      echo "$layer"
    fi
    if [ "$layer" = "$1" ]; then
      seen=1
    fi
  done
}

status=0
for layer in "${layers[@]}"; do
  [ -d "src/$layer" ] || continue
  for upper in $(above "$layer"); do
    # rtl and platform sit side by side at the bottom.
    if [ "$layer" = rtl ] && [ "$upper" = platform ]; then
      continue
    fi
    if grep -rn --include='*.h' --include='*.cpp' "#include \"$upper/" "src/$layer"; then
      status=1
    fi
  done
done
if [ "$status" != 0 ]; then
  echo "the includes above point from a layer to one above it" >&2
fi
exit "$status"
