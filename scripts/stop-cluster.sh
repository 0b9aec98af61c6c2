#!/usr/bin/env bash
# Ends what scripts/start-cluster.sh DIR started: nginx, the instances, PostgreSQL.
set -uo pipefail
dir=${1:-/tmp/pimapp-cluster}
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$dir/nginx/nginx.pid" ] && nginx -c "$dir/nginx/nginx.conf" -p "$dir/nginx" -s stop 2>/dev/null
for pidfile in "$dir"/instance-*.pid; do
  [ -f "$pidfile" ] || continue
  pid=$(cat "$pidfile")
  kill -TERM "$pid" 2>/dev/null && while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
  rm -f "$pidfile"
done
bash "$root/scripts/pg-test-server.sh" stop "$dir/postgres"
rm -f "$dir/cluster.env"
exit 0
