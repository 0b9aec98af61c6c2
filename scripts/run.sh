#!/usr/bin/env bash
# Fresh-machine main job: installs what is missing, builds a release, runs the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target pimapp
exec "$BUILD/app/pimapp" "$@"
