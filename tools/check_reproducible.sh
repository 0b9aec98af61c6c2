#!/usr/bin/env bash
# Runs pim_contentgen twice into fresh folders and fails unless both wrote the same bytes,
# so that rebuilding the content changes only what its sources changed.
# Usage: tools/check_reproducible.sh PIM_CONTENTGEN ART_FOLDER
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" "$2" "$out/first" >/dev/null
"$1" "$2" "$out/second" >/dev/null
diff -r "$out/first" "$out/second"
