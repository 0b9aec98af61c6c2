#!/usr/bin/env bash
# Fresh-machine main job: installs what is missing, builds a release, starts the local
# web service when it is not running (not with --offline), runs the app's road against it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${PIM_JOBS:-$(nproc)}" --target pimapp pimapp-service
# The offline road needs no service.
case " $* " in
  *" --offline "*) ;;
  *) bash scripts/start-service.sh "$BUILD" || echo "run.sh: going on without the local service (offline road)" >&2 ;;
esac
# The app goes where start-service.sh put the service, when its ports were chosen.
if [ -n "${PIMAPP_SERVICE_PORT:-}" ]; then
  export PIMAPP_DEVELOPMENT_HOST=${PIMAPP_DEVELOPMENT_HOST:-127.0.0.1:$PIMAPP_SERVICE_PORT}
  export PIMAPP_PRODUCTION_HOST=${PIMAPP_PRODUCTION_HOST:-127.0.0.1:$PIMAPP_SERVICE_PORT}
fi
if [ -n "${PIMAPP_SERVICE_PROBE_PORT:-}" ]; then
  export PIMAPP_PROBE_URL=${PIMAPP_PROBE_URL:-http://127.0.0.1:$PIMAPP_SERVICE_PROBE_PORT/}
fi
# The local service's certificate is signed by its own development authority.
SERVICE_CA="$PWD/resources/config/service-ca.pem"
if [ -z "${PIMAPP_SERVICE_CA_FILE:-}" ] && [ -f "$SERVICE_CA" ]; then
  export PIMAPP_SERVICE_CA_FILE="$SERVICE_CA"
fi
exec "$BUILD/app/pimapp" "$@"
