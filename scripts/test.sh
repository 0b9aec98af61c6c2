#!/usr/bin/env bash
# Fresh-machine test command: installs what is missing, builds with ASan and UBSan and runs
# every test, then builds a GCC release, warnings as errors, and runs every test again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/asan}
RELEASE_BUILD=${PIM_RELEASE_BUILD_DIR:-${PIM_BUILD_DIR:+$PIM_BUILD_DIR-release}}
RELEASE_BUILD=${RELEASE_BUILD:-build/release-tests}
JOBS=${PIM_JOBS:-$(nproc)}
# clang compiles this build about twice as fast as GCC (its sanitizer instrumentation at -O0
# costs far less); the release build below stays with GCC, so both compilers keep building
# the tree.
CXX_TEST=${PIM_TEST_CXX:-clang++-14}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIM_SANITIZE=ON -DPIM_BENCH=OFF \
  -DCMAKE_CXX_COMPILER="$CXX_TEST" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
# The suite again as the program is shipped: optimised, by GCC, every warning an error.
# It runs the tests far faster than the sanitizers do, which finds a test that leans on
# the machine's speed.
cmake -S . -B "$RELEASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIM_BENCH=OFF -DPIM_WERROR=ON \
  -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build "$RELEASE_BUILD" -j "$JOBS"
ctest --test-dir "$RELEASE_BUILD" --output-on-failure -j "$JOBS"
# The app in a browser tab: the web build, driven in the system's Chromium.
PIM_JOBS="$JOBS" PIM_SERVICE_BINARY="$(cd "$RELEASE_BUILD" && pwd)/service/pimapp-service" bash scripts/test-web.sh
