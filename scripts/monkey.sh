#!/usr/bin/env bash
# The monkey for longer than the test command plays it: the whole app headless, gate on,
# under ASan + UBSan with optimisation. Every start of tests/app/MonkeyTest.cpp
# (PIM_MONKEY_STARTS) with every seed of PIM_MONKEY_SEEDS (default "11 12"), side by side,
# PIM_MONKEY_EVENTS input events each (default 2000000). Each run's report is printed and
# kept in the build tree; the exit status is 1 when any run found something.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/monkey}
SEEDS=${PIM_MONKEY_SEEDS:-11 12}
STARTS=${PIM_MONKEY_STARTS:-FirstStartWithAnUpdate ReturningPlayer Offline}
EVENTS=${PIM_MONKEY_EVENTS:-2000000}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIM_SANITIZE=ON -DPIM_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "${PIM_JOBS:-$(nproc)}" --target app_tests
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$BUILD/monkey"
pids=()
for start in $STARTS; do
  for seed in $SEEDS; do
    PIM_MONKEY_START=$start PIM_MONKEY_SEED=$seed PIM_MONKEY_EVENTS=$EVENTS "$BUILD/tests/app/app_tests" \
      --gtest_filter='MonkeyLongRun.*' >"$BUILD/monkey/$start-$seed.log" 2>&1 &
    pids+=($!)
  done
done
status=0
for i in "${!pids[@]}"; do wait "${pids[$i]}" || status=1; done
for start in $STARTS; do
  for seed in $SEEDS; do
    sed -n '/^Monkey /,/^\[ *\(OK\|FAILED\) *\]/p' "$BUILD/monkey/$start-$seed.log"
  done
done
exit $status
