#!/usr/bin/env bash
# Checks that the C and C++ sources under src/, tests/ and host/ follow .clang-format,
# and lists every place that does not. `scripts/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

mode=(--dry-run -Werror)
if [ "${1:-}" = "--fix" ]; then
  mode=(-i)
fi

folders=()
for folder in src tests host; do
  [ -d "$folder" ] && folders+=("$folder")
done

git ls-files -z -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" "${folders[@]/%//*.c}" |
  xargs -0 --no-run-if-empty clang-format --style=file "${mode[@]}"
