#!/usr/bin/env bash
# Measures several headless seats on one store, SQLite and PostgreSQL side by side in one
# run: `pt-host seats` with 1, 4 and 8 seats on each back-end, each on a fresh store (a new
# SQLite file, a new database on a throw-away PostgreSQL server), and prints the README's
# table. Both commit durably: SQLite syncs its WAL, the server keeps fsync on. Uses the
# release build (scripts/build.sh makes it).
#
#   scripts/bench-seats.sh [orders per run, default 80] [talk seconds, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."
orders=${1:-80}
talk=${2:-20}
host=build/release/pt-host
[[ -x "$host" ]] || { echo "no $host: run scripts/build.sh first" >&2; exit 1; }
folder=$(mktemp -d /tmp/pt-bench-seats.XXXXXX)
trap 'rm -rf "$folder"' EXIT
export PT_POSTGRES_DURABLE=1 PT_BENCH_HOST=$host PT_BENCH_FOLDER=$folder PT_BENCH_ORDERS=$orders PT_BENCH_TALK=$talk
scripts/with-postgres.sh bash -c '
  set -euo pipefail
  echo "| Seats | Back-end | Orders per second | Save, 50th percentile | Save, 99th percentile | Audit |"
  echo "|---|---|---|---|---|---|"
  run=0
  for seats in 1 4 8; do
    for backend in SQLite PostgreSQL; do
      run=$((run + 1))
      if [[ $backend == SQLite ]]; then
        db="$PT_BENCH_FOLDER/run$run.db"
      else
        psql "$PT_TEST_POSTGRES" -qc "CREATE DATABASE bench$run" >/dev/null
        db="${PT_TEST_POSTGRES/\/postgres?//bench$run?}"
      fi
      out=$("$PT_BENCH_HOST" --db "$db" seats --seats "$seats" --orders "$PT_BENCH_ORDERS" --talk "$PT_BENCH_TALK" 2>/dev/null) || true
      rate=$(sed -n "s/.*, \([0-9.]*\) orders per second/\1/p" <<<"$out")
      p50=$(sed -n "s/.*50th percentile \([0-9.]*\) ms.*/\1/p" <<<"$out")
      p99=$(sed -n "s/.*99th percentile \([0-9.]*\) ms.*/\1/p" <<<"$out")
      audit=$(grep -c ": yes$" <<<"$out" || true)
      echo "| $seats | $backend | $rate | $p50 ms | $p99 ms | $audit of 4 rules hold |"
    done
  done
'
