#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs one: the JSON reply fuzzer,
# with PIM_FUZZ_TARGET=language the language-file reader, with PIM_FUZZ_TARGET=picture the
# PNG and JPEG decoder.
# Arguments go to libFuzzer; without any it runs for 60 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
PIM_WITH_FUZZ=1 bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/fuzz}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIM_FUZZ=ON -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
TARGET=${PIM_FUZZ_TARGET:-json}
case "$TARGET" in
  json) BINARY=json_fuzz; EXTRA=(-dict=fuzz/json.dict) ;;
  language) BINARY=language_file_fuzz; EXTRA=() ;;
  picture) BINARY=picture_fuzz; EXTRA=(-dict=fuzz/picture.dict) ;;
  *) echo "fuzz.sh: unknown target $TARGET (json, language or picture)" >&2; exit 2 ;;
esac
cmake --build "$BUILD" --target "$BINARY"
# Inputs the fuzzer finds go to the build tree; the committed seeds stay as they are.
mkdir -p "$BUILD/corpus/$TARGET" "$BUILD/findings"
[ $# -gt 0 ] || set -- -max_total_time=60
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$BUILD/fuzz/$BINARY" -print_final_stats=1 "${EXTRA[@]}" -artifact_prefix="$BUILD/findings/" "$@" \
  "$BUILD/corpus/$TARGET" "fuzz/corpus/$TARGET"
