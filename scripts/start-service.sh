#!/usr/bin/env bash
# Starts the local pimapp-service on loopback unless it is already running, and waits
# until it listens. Its development CA goes to resources/config/service-ca.pem, which
# scripts/run.sh hands to the app as PIMAPP_SERVICE_CA_FILE.
# Usage: scripts/start-service.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:?build directory}
DATA=${PIMAPP_SERVICE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/pimapp-service}
PORT=${PIMAPP_SERVICE_PORT:-8443}
PROBE_PORT=${PIMAPP_SERVICE_PROBE_PORT:-8080}
PID_FILE="$DATA/service.pid"
mkdir -p "$DATA"

if [ -f "$PID_FILE" ] && kill -0 "$(cat "$PID_FILE")" 2>/dev/null \
   && grep -q pimapp-service "/proc/$(cat "$PID_FILE")/cmdline" 2>/dev/null; then
  exit 0
fi

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$PORT") 2>/dev/null; }

nohup "$BUILD/service/pimapp-service" --host 127.0.0.1 --port "$PORT" --probe-port "$PROBE_PORT" \
  --data-dir "$DATA" --ca-out "$PWD/resources/config/service-ca.pem" \
  >>"$DATA/service.log" 2>&1 </dev/null &
echo $! >"$PID_FILE"

for _ in $(seq 100); do
  if listening; then
    echo "pimapp-service running on https://127.0.0.1:$PORT (log: $DATA/service.log, stop: kill \$(cat $PID_FILE))"
    exit 0
  fi
  if ! kill -0 "$(cat "$PID_FILE")" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "pimapp-service did not start; see $DATA/service.log" >&2
tail -n 5 "$DATA/service.log" >&2 || true
exit 1
