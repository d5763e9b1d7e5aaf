#!/usr/bin/env bash
# Checks that the layers under src/ depend one way, as the README draws them:
#   rtl/platform <- log <- frame <- blank <- tariff <- order <- forms
# and so do the folders of the host's core under host/core/:
#   base <- protocol <- store <- telephony <- tariff <- directory <- host <- desk <- scenarios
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
# The host's core: the same rule, one folder per concern.
core_layers=(base protocol store telephony tariff directory host desk scenarios)
for index in "${!core_layers[@]}"; do
  layer=${core_layers[$index]}
  [ -d "host/core/$layer" ] || continue
  for upper in "${core_layers[@]:$((index + 1))}"; do
    if grep -rn --include='*.h' --include='*.cpp' "#include \"core/$upper/" "host/core/$layer"; then
      status=1
    fi
  done
done
# Every source of the core sits in one of those folders.
if find host/core -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) | grep .; then
  echo "the files above sit outside the core's folders" >&2
  status=1
fi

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
# The forms' three rooms: the model knows no window system and no back-end; the two
# back-ends know the model, never each other.
for room in model qt win32; do
  [ -d "src/forms/$room" ] || continue
  for other in model qt win32; do
    [ "$other" = "$room" ] || [ "$other" = model ] && continue
    if grep -rn --include='*.h' --include='*.cpp' "#include \"forms/$other/" "src/forms/$room"; then
      status=1
    fi
  done
done
if [ -d src/forms/model ] && grep -rnE --include='*.h' --include='*.cpp' '#include <(Q[A-Za-z]*|windows\.h)>' src/forms/model; then
  echo "the form model includes a window system" >&2
  status=1
fi
if [ "$status" != 0 ]; then
  echo "the includes above point from a layer to one above it" >&2
fi
exit "$status"
