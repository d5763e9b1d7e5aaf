#!/usr/bin/env bash
# A fuzzing campaign: builds the libFuzzer targets (Clang, ASan + UBSan) and runs every target
# for the time given, each on a core of its own from the list given (more targets than cores
# wait for a free one), then prints a table of executions, speed, coverage and findings.
#
#   scripts/fuzz-campaign.sh [--time SECONDS] [--cores LIST] [--jobs N] [--no-build] [TARGET...]
#
#   --time     seconds per target (default 60)
#   --cores    cores to run on, e.g. "0-3" or "2,5,7" (default: core 0 only)
#   --jobs     build jobs (default 4)
#   --no-build run what build/fuzz holds
#   TARGET     only these (default: every target the build lists)
#
# A target starts from its seed corpus (fuzz/corpus/<target>, read only) and its dictionary
# (fuzz/dict/<target>.dict); what it finds new goes into the campaign's own folder (printed
# at the end). A finding (crash, leak, time-out, out of memory) stops the fuzzer, which then
# restarts for the time left. Findings count by where they fail (the first frame in our own
# sources, else the sanitizer's summary): the first input of each is saved into
# fuzz/crashes/<target>/, where the test build replays it, with its report beside it in the
# campaign folder; repeats are counted and dropped, and after 1000 of them the target stops.
# Exit status 1 when there was a finding.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/fuzz
seconds=60
cores_spec=0
jobs=4
do_build=1
targets=()
while (($#)); do
  case $1 in
  --time) seconds=$2; shift 2 ;;
  --cores) cores_spec=$2; shift 2 ;;
  --jobs) jobs=$2; shift 2 ;;
  --no-build) do_build=0; shift ;;
  -h | --help) sed -n '2,18p' "$0"; exit 0 ;;
  -*) echo "unknown option $1" >&2; exit 2 ;;
  *) targets+=("$1"); shift ;;
  esac
done

# "0-2,5" -> 0 1 2 5
cores=()
IFS=, read -ra parts <<<"$cores_spec"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((core = ${part%-*}; core <= ${part#*-}; ++core)); do cores+=("$core"); done
  else
    cores+=("$part")
  fi
done

if ((do_build)); then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DPT_BUILD_FUZZ=ON -DPT_BUILD_FORMS=ON -DPT_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" --target fuzz_targets -j "$jobs"
fi
if ((${#targets[@]} == 0)); then
  mapfile -t targets <"$build/fuzz/targets.txt"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pt-fuzz-campaign.XXXXXX")
max_crashes=1000

# Where a fuzzer's report says it failed: its report starts at the first error line (the
# lines before it name new coverage).
signature_of() {
  local log=$1 report frame
  report=$(sed -n '/ERROR: \|runtime error\|terminate called\|Sanitizer/,$p' "$log")
  # A property the target checks names itself.
  frame=$(grep -m1 '^property broken:' "$log" || true)
  [[ -n $frame ]] || frame=$(grep -m1 -oE "$root/(src|host|companions)/[^ :]+:[0-9]+" <<<"$report" || true)
  [[ -n $frame ]] || frame=$(grep -m1 -E '^SUMMARY|what\(\)' <<<"$report" || echo unknown)
  echo "${frame#"${frame%%[! ]*}"}"
}

# Runs one target on one core for the campaign's time; writes its figures to summary:
# executions, seconds, coverage, features, corpus size, findings, peak RSS in MB.
run_target() {
  local target=$1 core=$2
  local dir=$work/$target crashes=$root/fuzz/crashes/$target
  mkdir -p "$dir/corpus" "$dir/artifacts"
  # A copy of its own, so that a build meanwhile changes nothing in a restart.
  cp "$build/fuzz/$target" "$dir/"
  local dict=() runs=0 execs=0 cov=0 ft=0 corp=0 rss=0 crashes_seen=0
  [[ -f $root/fuzz/dict/$target.dict ]] && dict=(-dict="$root/fuzz/dict/$target.dict")
  : >"$dir/signatures"
  local start end left
  start=$(date +%s)
  end=$((start + seconds))
  while left=$((end - $(date +%s))); ((left > 0)) && [[ ! -e $work/stop ]]; do
    runs=$((runs + 1))
    # The corpus folder given first gets the new inputs; the seeds are only read.
    (cd "$dir" && taskset -c "$core" "$dir/$target" "${dict[@]}" -max_total_time="$left" -timeout=30 \
      -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
      "$dir/corpus" "$root/fuzz/corpus/$target" >"$dir/run$runs.log" 2>&1) || true
    local log=$dir/run$runs.log
    execs=$((execs + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 | grep . || echo 0)))
    local last
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true)
    [[ $last =~ cov:\ ([0-9]+) ]] && ((BASH_REMATCH[1] > cov)) && cov=${BASH_REMATCH[1]}
    [[ $last =~ ft:\ ([0-9]+) ]] && ((BASH_REMATCH[1] > ft)) && ft=${BASH_REMATCH[1]}
    [[ $last =~ corp:\ ([0-9]+) ]] && corp=${BASH_REMATCH[1]}
    local peak
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
    [[ -n $peak ]] && ((peak > rss)) && rss=$peak
    local artifact
    for artifact in "$dir"/artifacts/*; do
      [[ -f $artifact ]] || continue
      crashes_seen=$((crashes_seen + 1))
      local signature
      signature=$(signature_of "$log")
      if ! grep -qxF "$signature" "$dir/signatures"; then
        echo "$signature" >>"$dir/signatures"
        mkdir -p "$crashes"
        cp "$artifact" "$crashes/"
        cp "$log" "$dir/$(basename "$artifact").log"
      fi
      rm -f "$artifact"
    done
    ((crashes_seen >= max_crashes)) && break
  done
  echo "$execs $(($(date +%s) - start)) $cov $ft $corp $(wc -l <"$dir/signatures") $crashes_seen $rss" >"$dir/summary"
}

# Interrupted, the campaign stops its fuzzers too: the runs see the stop mark before they
# start another fuzzer (they ignore the interrupt, as background jobs of a script do).
stop() {
  trap - INT TERM
  touch "$work/stop"
  kill 0
}
trap stop INT TERM
echo "campaign: ${#targets[@]} targets, ${seconds} s each, cores ${cores[*]}; work folder $work"
declare -A core_of
free=("${cores[@]}")
for target in "${targets[@]}"; do
  while ((${#free[@]} == 0)); do
    finished=
    wait -n -p finished || true
    free+=("${core_of[$finished]}")
    unset "core_of[$finished]"
  done
  core=${free[0]}
  free=("${free[@]:1}")
  echo "$(date -u +%H:%M:%S) $target on core $core"
  run_target "$target" "$core" &
  core_of[$!]=$core
done
wait

status=0
printf '\n%-20s %14s %9s %8s %8s %8s %8s %8s %8s\n' target executions exec/s cov ft corpus findings crashes rss_mb
for target in "${targets[@]}"; do
  read -r execs secs cov ft corp found crashes rss <"$work/$target/summary"
  printf '%-20s %14s %9s %8s %8s %8s %8s %8s %8s\n' "$target" "$execs" $((execs / (secs > 0 ? secs : 1))) \
    "$cov" "$ft" "$corp" "$found" "$crashes" "$rss"
  ((found == 0)) || status=1
done
for target in "${targets[@]}"; do
  [[ -s $work/$target/signatures ]] && sed "s|^|$target: |" "$work/$target/signatures"
done
echo "findings in fuzz/crashes/<target>/; logs and new corpus inputs in $work"
exit $status
