#!/usr/bin/env bash
# Writes what the X server on $DISPLAY shows into a PNG file, the whole screen or one rectangle
# of it (a window's bounds, as its program reports them):
#
#   scripts/screenshot.sh OUT.png [X Y WIDTH HEIGHT]
#
# The grab is the server's own picture of the screen (xwd), so it holds every window as a
# person would see it, whichever toolkit drew it (Qt, Wine).
set -euo pipefail
(($# == 1 || $# == 5)) || { echo "usage: $0 OUT.png [X Y WIDTH HEIGHT]" >&2; exit 2; }
out=$1
crop=(cat)
if (($# == 5)); then
  crop=(pamcut -left "$2" -top "$3" -width "$4" -height "$5")
fi
partial="$out.partial"
trap 'rm -f "$partial"' EXIT
xwd -root -silent | xwdtopnm 2>/dev/null | "${crop[@]}" | pnmtopng >"$partial"
mv "$partial" "$out"
