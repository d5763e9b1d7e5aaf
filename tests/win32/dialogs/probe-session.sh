# The probe's run under Wine, shared by the keyboard test and the screenshot script (sourced;
# DISPLAY set by scripts/with-xvfb.sh). ProbeStart starts the probe on a case and waits until
# its dialog waits for input, leaving the dialog's screen rectangle in shown_rect (and the X
# window and screen rectangles that show it in shown_parts); ProbeAnswer
# reads the probe's answer line into probe_answer.

probe_wait=60 # seconds; a fresh prefix's first start is slow

ProbeSetUp() { # WINE_RUN PREFIX PROBE_EXE
  probe_wine_run=$1 probe_prefix=$2 probe_exe=$3
  probe_fifo=$(mktemp -u /tmp/pt-probe.XXXXXX)
  mkfifo "$probe_fifo"
  # A desktop of another display left behind in the prefix would take our windows.
  WINEPREFIX=$probe_prefix wineserver -k 2>/dev/null || true
  # No window manager runs on the test's server: Wine draws the captions and frames itself, as
  # the system would, rather than leaving them to one.
  "$probe_wine_run" "$probe_prefix" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  # The faces the dialogs name, as the system has them: their metric-compatible stand-ins.
  local face
  for face in 'Courier New=Liberation Mono' 'Arial=Liberation Sans'; do
    "$probe_wine_run" "$probe_prefix" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" \
      /d "${face#*=}" /f >/dev/null 2>&1
  done
}

ProbeTearDown() {
  WINEPREFIX=$probe_prefix wineserver -k 2>/dev/null || true
  rm -f "$probe_fifo"
}

ProbeStart() { # CASE [TICKS]
  "$probe_wine_run" "$probe_prefix" "$probe_exe" "$@" >"$probe_fifo" 2>&1 &
  probe_pid=$!
  exec {probe_out}<"$probe_fifo"
  shown_rect=
  shown_parts=()
  probe_answer=
  local line
  while read -r -t "$probe_wait" line <&"$probe_out"; do
    line=${line%$'\r'}
    case "$line" in
    part*) shown_parts+=("${line#part }") ;;
    shown*) shown_rect=${line#shown } && return 0 ;;
    answer=*) probe_answer=$line && return 0 ;; # closed by itself before it waited for anything
    esac
  done
  echo "the probe of $1 showed nothing" >&2
  return 1
}

ProbeAnswer() {
  local line
  if [[ -z "$probe_answer" ]]; then
    while read -r -t "$probe_wait" line <&"$probe_out"; do
      line=${line%$'\r'}
      [[ "$line" == answer=* ]] && probe_answer=$line && break
    done
  fi
  wait "$probe_pid" 2>/dev/null || true
  exec {probe_out}<&-
}
