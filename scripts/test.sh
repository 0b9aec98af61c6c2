#!/usr/bin/env bash
# Fresh-machine test command: installs what is missing, builds with ASan and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/asan}
JOBS=${PIM_JOBS:-$(nproc)}
# clang compiles this build about twice as fast as GCC (its sanitizer instrumentation at -O0
# costs far less); the main job's release build stays with GCC, so both compilers keep
# building the tree.
CC_TEST=${PIM_TEST_CC:-clang-14}
CXX_TEST=${PIM_TEST_CXX:-clang++-14}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIM_SANITIZE=ON -DPIM_BENCH=OFF \
  -DCMAKE_C_COMPILER="$CC_TEST" -DCMAKE_CXX_COMPILER="$CXX_TEST" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$BUILD" --output-on-failure -j "$JOBS"
