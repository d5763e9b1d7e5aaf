#!/usr/bin/env bash
# Checks a Windows DLL's tables: check-dll.sh OBJDUMP DLL "EXPORT..." "ALLOWED_IMPORT..."
# The DLL must be 32-bit (PE32, i386), export exactly the names given (undecorated: no "@N"
# form) and import only from the DLLs given, the system's own.
set -euo pipefail
objdump="$1" dll="$2"
read -r -a wanted <<<"$3"
read -r -a allowed <<<"$4"
dump=$("$objdump" -p "$dll")
if ! "$objdump" -f "$dll" | grep -q 'file format pei-i386'; then
  echo "$dll is not a 32-bit i386 DLL" >&2
  exit 1
fi

exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort)
expected=$(printf '%s\n' "${wanted[@]}" | sort)
if [ "$exports" != "$expected" ]; then
  printf 'exports of %s:\n%s\nexpected:\n%s\n' "$dll" "$exports" "$expected" >&2
  exit 1
fi

status=0
while read -r name; do
  found=0
  for ok in "${allowed[@]}"; do
    [ "${name,,}" = "${ok,,}" ] && found=1
  done
  if [ "$found" = 0 ]; then
    echo "$dll imports from $name" >&2
    status=1
  fi
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$dump")
[ "$status" = 0 ] && echo "$dll: exports ${wanted[*]}; imports only from ${allowed[*]}"
exit "$status"
