#!/usr/bin/env bash
# The app in a browser tab: installs what is missing, builds the web page, starts the local
# web service as scripts/run.sh does (not with --offline), and serves the page on loopback;
# open the address it prints. Ctrl-C stops the page's server (the service runs on).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build-web.sh
PAGE=build/web/page
PORT=${PIM_WEB_PORT:-8000}
SERVICE_PORT=${PIMAPP_SERVICE_PORT:-8443}
PROBE_PORT=${PIMAPP_SERVICE_PROBE_PORT:-8080}
if [ "${1:-}" = "--offline" ]; then
  echo 'window.PimAppConfig = { environment: { PIMAPP_OFFLINE: "1" } };' >"$PAGE/pimapp-config.js"
else
  BUILD=${PIM_BUILD_DIR:-build/release}
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
  cmake --build "$BUILD" -j "${PIM_JOBS:-$(nproc)}" --target pimapp-service
  PIMAPP_SERVICE_WEB_ORIGINS="http://127.0.0.1:$PORT" bash scripts/start-service.sh "$BUILD" ||
    echo "run-web.sh: going on without the local service (offline road)" >&2
  cat >"$PAGE/pimapp-config.js" <<CONFIG
window.PimAppConfig = { environment: {
  PIMAPP_PRODUCTION_HOST: "127.0.0.1:$SERVICE_PORT", PIMAPP_DEVELOPMENT_HOST: "127.0.0.1:$SERVICE_PORT",
  PIMAPP_PROBE_URL: "http://127.0.0.1:$PROBE_PORT/" } };
CONFIG
fi
if [ "${1:-}" != "--offline" ]; then
  echo "The browser must trust the local service's authority, resources/config/service-ca.pem (on Linux:"
  echo "  certutil -d sql:\$HOME/.pki/nssdb -A -t C,, -n pimapp-service -i resources/config/service-ca.pem)"
fi
echo "pimapp in a browser tab: open http://127.0.0.1:$PORT/ (the sample hosting page: http://127.0.0.1:$PORT/host.html)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$PAGE"
