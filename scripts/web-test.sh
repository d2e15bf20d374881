#!/usr/bin/env bash
# The web's tests: the engine and game suites in WebAssembly under node (the
# build's CTest), then the page in headless Chromium against the desktop
# runner (tests/web/page_test.py). Needs scripts/web-build.sh BUILD and the
# desktop build DESKTOP_BUILD (default build) first.
#   scripts/web-test.sh [BUILD] [DESKTOP_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
desktop="${2:-build}"
jobs="${JOBS:-${TIDYROOMS_JOBS:-$(nproc)}}"
(cd "$build" && ctest --output-on-failure -j"$jobs" --timeout 120)
/usr/bin/python3 tests/web/page_test.py out/web "$desktop/hosts/desktop/tidyrooms"
