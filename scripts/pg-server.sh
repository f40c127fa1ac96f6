#!/usr/bin/env bash
# A throw-away PostgreSQL server for the server-engine tests, inside a build folder:
#   scripts/pg-server.sh start DIR    makes DIR/data (initdb), starts it on a Unix socket in DIR
#                                     only (no TCP), prints the variables the tests read
#   scripts/pg-server.sh stop DIR     stops it and removes DIR
# The server runs as an unprivileged user (the caller, or "postgres" when the caller is root).
# When that user cannot reach DIR (a build folder below a private folder), the server lives in a
# folder of its own under /tmp instead, named in DIR/elsewhere, and stop removes it too.
# The role's password is random, written to DIR/password (mode 600) and given to initdb as a
# file: it never appears on a command line.
# The server writes without fsync (the tests' data is thrown away); VUDADI_PG_FSYNC=on starts it
# with fsync as the server ships, for the benches that compare the engines.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$bin" ] || { echo "pg-server: no PostgreSQL server programs (scripts/setup.sh installs them)" >&2; exit 1; }
as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(runuser -u postgres --); fi
role=vudadi_test

case $cmd in
  start)
    rm -rf "$dir"
    mkdir -p "$dir"
    dir=$(cd "$dir" && pwd)
    if [ ${#as_user[@]} -gt 0 ] && ! "${as_user[@]}" test -x "$dir"; then
      server=$(mktemp -d /tmp/vudadi-pg.XXXXXX)
      echo "$server" >"$dir/elsewhere"
      dir=$server
    fi
    (umask 077 && head -c 24 /dev/urandom | base64 | tr -d '/+=' > "$dir/password")
    if [ ${#as_user[@]} -gt 0 ]; then chown -R postgres "$dir"; fi
    "${as_user[@]}" "$bin/initdb" -D "$dir/data" -U "$role" --pwfile="$dir/password" --auth=scram-sha-256 \
      --encoding=UTF8 --locale=C -N >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    "${as_user[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
      -o "-c listen_addresses= -k $dir -c fsync=${VUDADI_PG_FSYNC:-off} -c max_connections=200 -c max_locks_per_transaction=256" start >/dev/null
    echo "VUDADI_PG_SERVER=pg:$dir:5432/postgres"
    echo "VUDADI_PG_ROLE=$role"
    echo "VUDADI_PG_PASSFILE=$dir/password"
    ;;
  stop)
    if [ -f "$dir/elsewhere" ]; then
      own=$dir
      dir=$(cat "$own/elsewhere")
      case $dir in /tmp/vudadi-pg.*) ;; *) echo "pg-server: unexpected server folder $dir" >&2; exit 1 ;; esac
      trap 'rm -rf "$own"' EXIT
    fi
    if [ -f "$dir/data/postmaster.pid" ]; then
      "${as_user[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
        "${as_user[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    ;;
  *) echo "pg-server: start or stop" >&2; exit 2 ;;
esac
