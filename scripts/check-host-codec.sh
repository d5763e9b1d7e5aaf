#!/usr/bin/env bash
# Checks that nothing of the plug-in's text codec is linked into the given binaries or
# libraries of pt-host: the host converts Windows-1251 on its own, so that a fault of the
# codec cannot cancel out between module and host. Lists every such symbol; exit status 1
# when there is one, or when a file cannot be read.
set -euo pipefail
status=0
for file in "$@"; do
  symbols=$(nm -C "$file" 2>/dev/null) || {
    echo "$file: nm cannot read it" >&2
    status=1
    continue
  }
  if grep -E 'pt::(Append)?(From|To)Ansi\(|pt::Ansi[A-Za-z]*\(' <<<"$symbols" | sed "s|^|$file: |"; then
    status=1
  fi
done
if [ "$status" != 0 ]; then
  echo "the plug-in's codec is linked into pt-host" >&2
fi
exit "$status"
