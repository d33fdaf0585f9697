#!/usr/bin/env bash
# Configures and builds the program into build/ (or $JT_BUILD_DIR): optimised with debugging
# information ($JT_BUILD_TYPE changes that), without the tests and the benchmarks, and a
# compiler warning does not stop the build. Extra arguments go to cmake after these, so they
# can change any of them (scripts/test.sh adds -DJT_WARNINGS_AS_ERRORS=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${JT_BUILD_DIR:-$root/build}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${JT_BUILD_TYPE:-RelWithDebInfo}" \
  -DJT_BUILD_TESTS=OFF -DJT_BUILD_BENCH=OFF -DJT_WARNINGS_AS_ERRORS=OFF "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
