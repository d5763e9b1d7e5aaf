#!/usr/bin/env bash
# Runs a command beside a throw-away PostgreSQL server of its own: initdb into a temporary
# folder, the server listening only on a Unix socket in that folder (no TCP port), trust
# for the local user, no fsync unless PT_POSTGRES_DURABLE=1 (a benchmark against SQLite's
# synced commits wants it). PT_TEST_POSTGRES holds its connection URI for the command;
# the server and its folder are removed when the command ends, and the command's exit
# status is returned. As root the server runs as the `postgres` user, since PostgreSQL
# refuses to run as root.
#
#   scripts/with-postgres.sh command [arguments...]
set -euo pipefail
(($#)) || { echo "usage: $0 command [arguments...]" >&2; exit 2; }

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[[ -x "$bin/initdb" ]] || { echo "no PostgreSQL server installed (scripts/bootstrap.sh installs it)" >&2; exit 1; }
folder=$(mktemp -d /tmp/pt-postgres.XXXXXX)
user=$(id -un)
as=()
if [ "$(id -u)" -eq 0 ]; then
  user=postgres
  chown postgres "$folder"
  as=(runuser -u postgres --)
fi
durable=off
[[ "${PT_POSTGRES_DURABLE:-0}" == 1 ]] && durable=on
stop() {
  "${as[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$folder"
}
trap stop EXIT
"${as[@]}" "$bin/initdb" -D "$folder/data" -A trust -U "$user" -E UTF8 --no-sync >"$folder/initdb.log" 2>&1 ||
  { cat "$folder/initdb.log" >&2; exit 1; }
"${as[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
  -o "-k $folder -c listen_addresses= -c fsync=$durable -c synchronous_commit=$durable -c max_connections=40" start \
  >/dev/null || { cat "$folder/server.log" >&2; exit 1; }

export PT_TEST_POSTGRES="postgresql:///postgres?host=$folder&user=$user"
set +e
"$@"
status=$?
set -e
exit "$status"
