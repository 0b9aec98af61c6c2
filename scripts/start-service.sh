#!/usr/bin/env bash
# Starts the local pimapp-service on loopback unless it is already running, and waits
# until it listens. Its development CA goes to resources/config/service-ca.pem, which
# scripts/run.sh hands to the app as PIMAPP_SERVICE_CA_FILE; a service already running on
# the same data folder (started from this checkout or another) gives its CA from there.
# Usage: scripts/start-service.sh [BUILD_DIR]   (default: $PIM_BUILD_DIR, else build/release, as run.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-${PIM_BUILD_DIR:-build/release}}
DATA=${PIMAPP_SERVICE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/pimapp-service}
PORT=${PIMAPP_SERVICE_PORT:-8443}
PROBE_PORT=${PIMAPP_SERVICE_PROBE_PORT:-8080}
PID_FILE="$DATA/service.pid"
CA_OUT="$PWD/resources/config/service-ca.pem"
mkdir -p "$DATA"

listening() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

if [ -f "$PID_FILE" ] && PID=$(cat "$PID_FILE") && kill -0 "$PID" 2>/dev/null \
   && grep -q pimapp-service "/proc/$PID/cmdline" 2>/dev/null; then
  ARGS=" $(tr '\0' ' ' <"/proc/$PID/cmdline")"
  if [[ "$ARGS" != *" --port $PORT "* || "$ARGS" != *" --probe-port $PROBE_PORT "* ]]; then
    echo "start-service.sh: the pimapp-service of $DATA (pid $PID) runs as:$ARGS" >&2
    echo "  not on ports $PORT and $PROBE_PORT; stop it, or set PIMAPP_SERVICE_PORT and PIMAPP_SERVICE_PROBE_PORT to its own" >&2
    exit 1
  fi
  # The authority it made lives in its data folder; the copy in another checkout is no use here.
  cp "$DATA/tls/ca.pem" "$CA_OUT.tmp" && mv "$CA_OUT.tmp" "$CA_OUT"
  echo "pimapp-service already running on https://127.0.0.1:$PORT (pid $PID, data: $DATA); its CA copied to $CA_OUT"
  exit 0
fi

SERVICE="$BUILD/service/pimapp-service"
if [ ! -x "$SERVICE" ]; then
  echo "start-service.sh: no $SERVICE; build it first (bash scripts/run.sh builds it, or: cmake --build $BUILD --target pimapp-service)" >&2
  exit 1
fi
for port in "$PORT" "$PROBE_PORT"; do
  if listening "$port"; then
    echo "start-service.sh: something else listens on 127.0.0.1:$port (a pimapp-service with another data folder?);" \
         "stop it, or choose other ports with PIMAPP_SERVICE_PORT and PIMAPP_SERVICE_PROBE_PORT" >&2
    exit 1
  fi
done

# Pages that may call it from a browser (scripts/run-web.sh serves the app's).
ORIGINS=()
[ -n "${PIMAPP_SERVICE_WEB_ORIGINS:-}" ] && ORIGINS=(--web-origins "$PIMAPP_SERVICE_WEB_ORIGINS")
nohup "$SERVICE" --host 127.0.0.1 --port "$PORT" --probe-port "$PROBE_PORT" \
  --data-dir "$DATA" --ca-out "$CA_OUT" "${ORIGINS[@]}" \
  >>"$DATA/service.log" 2>&1 </dev/null &
echo $! >"$PID_FILE"

for _ in $(seq 100); do
  if listening "$PORT"; then
    echo "pimapp-service running on https://127.0.0.1:$PORT (log: $DATA/service.log, stop: kill \$(cat $PID_FILE))"
    exit 0
  fi
  if ! kill -0 "$(cat "$PID_FILE")" 2>/dev/null; then break; fi
  sleep 0.1
done
echo "pimapp-service did not start; see $DATA/service.log" >&2
tail -n 5 "$DATA/service.log" >&2 || true
exit 1
