#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs the JSON reply fuzzer.
# Arguments go to libFuzzer; without any it runs for 60 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
PIM_WITH_FUZZ=1 bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/fuzz}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIM_FUZZ=ON -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target json_fuzz
# Inputs the fuzzer finds go to the build tree; the committed seeds stay as they are.
mkdir -p "$BUILD/corpus/json" "$BUILD/findings"
[ $# -gt 0 ] || set -- -max_total_time=60
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$BUILD/fuzz/json_fuzz" -print_final_stats=1 -dict=fuzz/json.dict -artifact_prefix="$BUILD/findings/" "$@" \
  "$BUILD/corpus/json" fuzz/corpus/json
