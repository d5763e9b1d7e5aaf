#!/usr/bin/env bash
# Shows the order form of the Windows build in our own Win32 host under Wine, on a fresh X
# server of its own (a Wine desktop in it), and looks at it as a person would: the form must be
# on the screen where the host reports it, and a screenshot of it is written. With --keys, real
# key events (xdotool) are then typed into it step by step, each step waiting until the focus
# and the focused field's text are as the step says.
#
#   run-form-host.sh [--keys STEPS DESIGN_NAMES_EXE [--expect SAVED]] SOURCE_DIR PREFIX
#                    FORM_HOST_EXE MODULE_DLL RENDERER_DLL [SCREENS_DIR]
#
# STEPS: one step a line, "xdotool arguments | control | text" ("-" types nothing; "shot NAME"
# types nothing and writes the screen into SCREENS_DIR/NAME; text "*": any text; "#" starts a
# comment). The control "dialog" is any dialog over the form, "menu" an open pop-up menu; "executed" waits until the order
# was executed instead of checking a focus.
# DESIGN_NAMES_EXE prints the form's window ids with their design names. With --expect, the host
# checks that the order was executed and that its saved state holds SAVED's "key=value" lines.
# SCREENS_DIR (default: a folder that is thrown away) receives win32_order_form.png, and with
# --keys win32_order_keyboard.png after the last step (not with --expect: the executed order's
# form has gone; its steps take their own shots). The host's report is printed.
set -euo pipefail
steps= names= expected= last_shot=win32_order_keyboard.png
if [[ "${1:-}" == --keys ]]; then
  steps=$(realpath "$2") names=$(realpath "$3")
  shift 3
  if [[ "${1:-}" == --expect ]]; then
    expected=$(realpath "$2") last_shot=
    shift 2
  fi
fi
source_dir="$1" prefix="$2" host="$3" module="$4" renderer="$5" screens="${6:-}"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$host" "$module" "$renderer" "$folder/"
[[ -n "$screens" ]] || screens="$folder"
mkdir -p "$screens"

# The steps inside the X server: start the host, wait for its report, look, type, tell it to stop.
cat >"$folder/look.sh" <<'LOOK'
#!/usr/bin/env bash
set -euo pipefail
source_dir="$1" prefix="$2" host="$3" screens="$4" steps="$5" names="$6" expected="$7" last_shot="$8"
cd "$(dirname "$host")"
wine_run="$source_dir/scripts/wine-run.sh"
host_arguments=(pt_Dorvan.dll report.txt)
if [[ -n "$expected" ]]; then
  cp "$expected" expected.txt
  host_arguments+=(expected.txt)
fi
"$wine_run" "$prefix" --desktop 1024x768 "./$(basename "$host")" "${host_arguments[@]}" &
running=$!
stop() {
  touch report.txt.stop
  wait "$running" || true
}
# Waits (a bounded number of rounds) until the command succeeds; a host that died ends the wait.
await() {
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$running" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
if ! await grep -qsx ready report.txt; then
  echo "the host reported no form" >&2
  stop
  exit 1
fi
cat report.txt
read -r _ x y width height < <(grep '^form ' report.txt)
"$source_dir/scripts/screenshot.sh" "$screens/win32_order_form.png" "$x" "$y" "$width" "$height"

if [[ -n "$steps" ]]; then
  "$wine_run" "$prefix" "$names" | tr -d '\r' >names.txt
  # The X server's keyboard goes to the Wine desktop, which hands it to the active window.
  xdotool search --name 'Wine desktop' windowfocus --sync
  last_focus() { grep '^focus ' report.txt | tail -n 1 || true; }
  focus_is() {
    local now
    now=$(last_focus)
    [[ "$now" == "$1" ]] || [[ "$2" == "*" && ("$now" == "$1" || "$now" == "$1 "*) ]]
  }
  trim() { sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$1"; }
  while IFS='|' read -r keys control text; do
    keys=$(trim "$keys") control=$(trim "$control") text=$(trim "$text")
    [[ -z "$keys" || "$keys" == \#* ]] && continue
    if [[ "$keys" == "shot "* ]]; then
      # What the operator sees: the whole desktop, with the dialog over the form.
      "$source_dir/scripts/screenshot.sh" "$screens/${keys#shot }"
    elif [[ "$keys" == "type "* ]]; then
      # The rest of the line is one text, its spaces included.
      xdotool type --delay 40 "${keys#type }"
    elif [[ "$keys" != - ]]; then
      read -r -a arguments <<<"$keys"
      xdotool "${arguments[0]}" --delay 40 "${arguments[@]:1}"
    fi
    id=$(awk -v name="$control" '$2 == name { print $1 }' names.txt)
    if [[ "$control" == executed ]]; then
      if ! await grep -qsx "executed 1" report.txt; then
        echo "after \"$keys\": the order was not executed" >&2
        stop
        exit 1
      fi
      echo "  $keys: executed"
      continue
    elif [[ "$control" == dialog || "$control" == menu ]]; then
      expected_focus="focus $control"
    elif [[ "$text" == "*" ]]; then
      expected_focus="focus $id"
    else
      expected_focus="focus $id${text:+ $text}"
    fi
    if ! await focus_is "$expected_focus" "$text"; then
      echo "after \"$keys\": \"$(last_focus)\", expected \"$expected_focus\" ($control)" >&2
      stop
      exit 1
    fi
    echo "  $keys: $control${text:+ = $text}"
  done <"$steps"
  if [[ -n "$last_shot" ]]; then
    "$source_dir/scripts/screenshot.sh" "$screens/$last_shot" "$x" "$y" "$width" "$height"
  fi
fi
stop
grep '^saved ' report.txt || true
grep -qx 'finished 0' report.txt || { echo "the host's checks failed: $(grep '^finished' report.txt || echo 'it did not finish')" >&2; exit 1; }
LOOK
chmod +x "$folder/look.sh"
"$source_dir/scripts/with-wine-display.sh" "$prefix" "$folder/look.sh" "$source_dir" "$prefix" \
  "$folder/$(basename "$host")" "$screens" "$steps" "$names" "$expected" "$last_shot"
