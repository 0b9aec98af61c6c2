#!/usr/bin/env bash
# A throw-away PostgreSQL server for the service's tests and benches, reached through a
# Unix socket only (no port to collide on):
#   pg-test-server.sh start DIR [fsync|nosync [CONNECTIONS]]
#                                         starts one, writes its connection string to DIR/conninfo
#   pg-test-server.sh halt DIR            stops it, keeping its data (a server gone away)
#   pg-test-server.sh resume DIR          starts it again
#   pg-test-server.sh stop DIR            stops it and removes its files
# The server's files live in a folder of their own under /tmp, which an unprivileged user
# can reach whatever DIR's parents allow: PostgreSQL refuses to run as root, so as root it
# runs as "nobody". Without "fsync" it does not sync (tests; benches ask for it).
set -euo pipefail

command=${1:?start or stop}
dir=${2:?a folder for the connection string}

bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ]; then
  found=$(command -v initdb || true)
  [ -n "$found" ] || { echo "pg-test-server: no PostgreSQL binaries (scripts/deps.sh installs them)" >&2; exit 1; }
  bin=$(dirname "$(readlink -f "$found")")
fi

as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

case "$command" in
start)
  mkdir -p "$dir"
  [ ! -f "$dir/home" ] || "$0" stop "$dir"
  home=$(mktemp -d /tmp/pimapp-pg.XXXXXX)
  echo "$home" > "$dir/home"
  [ "$(id -u)" -ne 0 ] || chown nobody "$home"
  sync_setting="-c fsync=off -c synchronous_commit=on -c full_page_writes=off"
  [ "${3:-}" != fsync ] || sync_setting="-c fsync=on -c synchronous_commit=on"
  echo "-k $home -c listen_addresses='' -c max_connections=${4:-300} $sync_setting" > "$home/options"
  as_server "$bin/initdb" -D "$home/data" -U postgres --auth=trust -E UTF8 --locale=C -N >"$home/initdb.log" 2>&1 \
    || { cat "$home/initdb.log" >&2; exit 1; }
  "$0" resume "$dir"
  echo "host=$home user=postgres dbname=postgres" > "$dir/conninfo"
  ;;
halt)
  home=$(cat "$dir/home")
  as_server "$bin/pg_ctl" -D "$home/data" -m fast -w stop >/dev/null
  ;;
resume)
  home=$(cat "$dir/home")
  as_server "$bin/pg_ctl" -D "$home/data" -l "$home/server.log" -w -t 60 -o "$(cat "$home/options")" start >/dev/null \
    || { cat "$home/server.log" >&2; exit 1; }
  ;;
stop)
  [ -f "$dir/home" ] || exit 0
  home=$(cat "$dir/home")
  if [ -d "$home/data" ]; then as_server "$bin/pg_ctl" -D "$home/data" -m immediate -w stop >/dev/null 2>&1 || true; fi
  rm -rf "$home" "$dir/home" "$dir/conninfo"
  ;;
*)
  echo "pg-test-server: start or stop" >&2
  exit 2
  ;;
esac
