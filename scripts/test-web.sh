#!/usr/bin/env bash
# The web build and its browser tests: builds the page with emcc (scripts/build-web.sh),
# then drives it in the system's Chromium (tests/browser, node's test runner; playwright-core
# installed by scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
cd tests/browser
# The tests mostly wait for the app's own time (the splash plays five seconds): side by side
# even on two cores.
node --test --test-concurrency=4
