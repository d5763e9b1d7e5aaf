#!/usr/bin/env bash
# Shows the order form of the Windows build in our own Win32 host under Wine, on a fresh X
# server of its own, and looks at it as a person would: the form must be on the screen where
# the host reports it, and a screenshot of it is written.
#
#   run-form-host.sh SOURCE_DIR PREFIX FORM_HOST_EXE MODULE_DLL RENDERER_DLL [SCREENS_DIR]
#
# SCREENS_DIR (default: a folder that is thrown away) receives win32_order_form.png. The
# host's report (the form's and each control's rectangle) is printed.
set -euo pipefail
source_dir="$1" prefix="$2" host="$3" module="$4" renderer="$5" screens="${6:-}"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$host" "$module" "$renderer" "$folder/"
[[ -n "$screens" ]] || screens="$folder"
mkdir -p "$screens"

# The steps inside the X server: start the host, wait for its report, look, tell it to stop.
cat >"$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
set -euo pipefail
source_dir="$1" prefix="$2" host="$3" screens="$4"
cd "$(dirname "$host")"
"$source_dir/scripts/wine-run.sh" "$prefix" --desktop 1024x768 "./$(basename "$host")" pt_Dorvan.dll report.txt &
running=$!
# The host writes its report once the form is shown and painted; a host that dies first ends
# the wait at once.
for _ in $(seq 600); do
  grep -qx ready report.txt 2>/dev/null && break
  kill -0 "$running" 2>/dev/null || break
  sleep 0.1
done
if ! grep -qx ready report.txt 2>/dev/null; then
  echo "the host reported no form" >&2
  kill "$running" 2>/dev/null || true
  wait "$running" || true
  exit 1
fi
cat report.txt
read -r _ x y width height < <(grep '^form ' report.txt)
"$source_dir/scripts/screenshot.sh" "$screens/win32_order_form.png" "$x" "$y" "$width" "$height"
touch report.txt.stop
wait "$running" || true
grep -qx 'finished 0' report.txt || { echo "the host's checks failed: $(grep '^finished' report.txt || echo 'it did not finish')" >&2; exit 1; }
LOOK
chmod +x "$folder/look.sh"
"$source_dir/scripts/with-wine-display.sh" "$prefix" "$folder/look.sh" "$source_dir" "$prefix" "$folder/$(basename "$host")" "$screens"
