#!/usr/bin/env bash
# A cluster of the service on this machine, for tests and benches:
#   start-cluster.sh N [DIR]
# starts a PostgreSQL server (syncing to disk, scripts/pg-test-server.sh), N
# pimapp-service instances on it that share nothing else but the data folder's keys and
# certificate (every instance of one service needs the same attempts.key), and nginx in
# front of them, terminating TLS with the development certificate and passing each
# request on over TLS to the next instance. It writes DIR/cluster.env: PIMAPP_CLUSTER_URL
# (the balancer's HTTPS address), PIMAPP_CLUSTER_CA, PIMAPP_CLUSTER_TOKEN, the first
# instance's connectivity probe (plain HTTP, not balanced) and the instances' addresses. scripts/stop-cluster.sh DIR ends it all.
# $PIMAPP_SERVICE names the executable (default: the release build's).
set -euo pipefail

count=${1:?number of instances}
dir=$(mkdir -p "${2:-/tmp/pimapp-cluster}" && cd "${2:-/tmp/pimapp-cluster}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
service=${PIMAPP_SERVICE:-$root/build/release-tests/service/pimapp-service}
[ -x "$service" ] || { echo "start-cluster: no $service (build it, or set PIMAPP_SERVICE)" >&2; exit 1; }
[ ! -f "$dir/cluster.env" ] || bash "$root/scripts/stop-cluster.sh" "$dir"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }

bash "$root/scripts/pg-test-server.sh" start "$dir/postgres" fsync
admin=$(cat "$dir/postgres/conninfo")
psql -q "$admin" -c "CREATE DATABASE pimapp;"
token=$(od -An -N20 -tx1 /dev/urandom | tr -d ' \n')
umask 077
printf '{"token": "%s", "database": "%s"}\n' "$token" "${admin/dbname=postgres/dbname=pimapp}" > "$dir/service.json"

upstreams=""
addresses=""
for i in $(seq 1 "$count"); do
  # One at a time: the first makes the certificate the others reuse.
  # The balancer names each client in X-Forwarded-For, and all its connections come from
  # one address: its budgets are the clients', its connections not one client's.
  "$service" --port 0 --probe-port 0 --data-dir "$dir/data" --config "$dir/service.json" \
    --trusted-proxies 127.0.0.1 --connections-per-address 1000 \
    ${PIMAPP_CLUSTER_OPTIONS:-} > "$dir/instance-$i.log" 2>&1 &
  echo $! > "$dir/instance-$i.pid"
  for _ in $(seq 1 200); do
    grep -q "listening on" "$dir/instance-$i.log" && break
    kill -0 "$(cat "$dir/instance-$i.pid")" 2>/dev/null || { cat "$dir/instance-$i.log" >&2; exit 1; }
    sleep 0.05
  done
  url=$(grep -o 'listening on https://[^,]*' "$dir/instance-$i.log" | head -1 | sed 's/listening on //')
  [ -n "$url" ] || { cat "$dir/instance-$i.log" >&2; exit 1; }
  hostport=${url#https://}
  hostport=${hostport%%/*}
  upstreams+="    server $hostport max_fails=1 fail_timeout=2s;"$'\n'
  addresses+=" $url"
  [ -n "${probe:-}" ] || probe=$(grep -o 'probe on http://[^ ]*' "$dir/instance-$i.log" | head -1 | sed 's/probe on //')
done

port=$(free_port)
mkdir -p "$dir/nginx"
cat > "$dir/nginx/nginx.conf" <<CONF
worker_processes 2;
pid $dir/nginx/nginx.pid;
error_log $dir/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $dir/nginx/body;
  proxy_temp_path $dir/nginx/proxy;
  fastcgi_temp_path $dir/nginx/fastcgi;
  uwsgi_temp_path $dir/nginx/uwsgi;
  scgi_temp_path $dir/nginx/scgi;
  upstream pimapp {
$upstreams    keepalive 64;
  }
  server {
    listen 127.0.0.1:$port ssl;
    ssl_certificate $dir/data/tls/server.pem;
    ssl_certificate_key $dir/data/tls/server.key;
    ssl_protocols TLSv1.2 TLSv1.3;
    # The largest session report the app sends, streamed through without temporary files.
    client_max_body_size 48m;
    proxy_request_buffering off;
    location / {
      proxy_pass https://pimapp;
      proxy_http_version 1.1;
      proxy_set_header Connection "";
      proxy_ssl_trusted_certificate $dir/data/tls/ca.pem;
      proxy_ssl_verify on;
      proxy_ssl_name localhost;
      proxy_ssl_session_reuse on;
      proxy_set_header X-Forwarded-For \$remote_addr;
    }
  }
}
CONF
nginx -c "$dir/nginx/nginx.conf" -p "$dir/nginx" 2> >(grep -v '"user" directive' >&2)
cat > "$dir/cluster.env" <<ENV
PIMAPP_CLUSTER_URL=https://127.0.0.1:$port
PIMAPP_CLUSTER_CA=$dir/data/tls/ca.pem
PIMAPP_CLUSTER_TOKEN=$token
PIMAPP_CLUSTER_PROBE=$probe
PIMAPP_CLUSTER_INSTANCES="${addresses# }"
PIMAPP_CLUSTER_DATABASE="${admin/dbname=postgres/dbname=pimapp}"
ENV
echo "pimapp cluster of $count on https://127.0.0.1:$port (settings in $dir/cluster.env)"
