#!/usr/bin/env bash
# Builds the app for a browser tab into build/web/page (emcc, Debian's emscripten), with
# the C libraries from Debian's source packages (scripts/web-sources.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${PIM_WEB_BUILD_DIR:-build/web}
bash scripts/web-sources.sh build/web-sources
LAUNCHER=()
if command -v ccache >/dev/null; then
  LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "${LAUNCHER[@]}" \
  -DPIM_WEB_SOURCES="$PWD/build/web-sources" >/dev/null
cmake --build "$BUILD" -j "${PIM_JOBS:-$(nproc)}"
