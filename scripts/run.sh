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
# The local service's certificate is signed by its own development authority.
SERVICE_CA="$PWD/resources/config/service-ca.pem"
if [ -z "${PIMAPP_SERVICE_CA_FILE:-}" ] && [ -f "$SERVICE_CA" ]; then
  export PIMAPP_SERVICE_CA_FILE="$SERVICE_CA"
fi
exec "$BUILD/app/pimapp" "$@"
