#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs one: the JSON reply fuzzer,
# or the one PIM_FUZZ_TARGET names: language (the language-file reader), picture (the PNG and
# JPEG decoder), session_cache (the session cache file), form_fields (the service's form
# decoding), session_report (the service's session report), script, device_description (the
# fake device), sprite_atlas, date_time (DateTime::Parse), xml (the XML documents against libxml2).
# Arguments go to libFuzzer; without any it runs for 60 seconds. Several jobs, for example:
#   PIM_FUZZ_TARGET=script bash scripts/fuzz.sh -jobs=4 -workers=4 -runs=2500000
set -euo pipefail
cd "$(dirname "$0")/.."
PIM_WITH_FUZZ=1 bash scripts/deps.sh
BUILD=${PIM_BUILD_DIR:-build/fuzz}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPIM_FUZZ=ON -DPIM_TESTS=OFF -DPIM_BENCH=OFF >/dev/null
TARGET=${PIM_FUZZ_TARGET:-json}
case "$TARGET" in
  json) BINARY=json_fuzz; EXTRA=(-dict="$PWD/fuzz/json.dict") ;;
  language) BINARY=language_file_fuzz; EXTRA=() ;;
  picture) BINARY=picture_fuzz; EXTRA=(-dict="$PWD/fuzz/picture.dict") ;;
  session_cache | session_report | device_description | sprite_atlas)
    BINARY=${TARGET}_fuzz; EXTRA=(-dict="$PWD/fuzz/json.dict") ;;
  form_fields | script | date_time) BINARY=${TARGET}_fuzz; EXTRA=() ;;
  xml) BINARY=xml_fuzz; EXTRA=(-dict="$PWD/fuzz/xml.dict") ;;
  *) echo "fuzz.sh: unknown target $TARGET (see the top of this script)" >&2; exit 2 ;;
esac
cmake --build "$BUILD" --target "$BINARY"
# Inputs the fuzzer finds go to the build tree, and so do the jobs' logs (fuzz-<n>.log);
# the committed seeds stay as they are.
BUILD=$(realpath "$BUILD")
mkdir -p "$BUILD/corpus/$TARGET" "$BUILD/findings" "$BUILD/logs/$TARGET"
[ $# -gt 0 ] || set -- -max_total_time=60
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
SEEDS="$PWD/fuzz/corpus/$TARGET"
cd "$BUILD/logs/$TARGET"
exec "$BUILD/fuzz/$BINARY" -print_final_stats=1 "${EXTRA[@]}" -artifact_prefix="$BUILD/findings/" "$@" \
  "$BUILD/corpus/$TARGET" "$SEEDS"
