#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# the whole test suite headless; builds the run command's configuration too; then the Windows
# build of the plain layers under Wine. Every build here stops on a compiler warning.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --windows
build=${JT_TEST_BUILD_DIR:-$root/build-test}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DJT_SANITIZE=ON -DJT_BUILD_BENCH=OFF \
  -DJT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
status=0
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
# ctest lists skipped tests without their output; say why each one was skipped.
if [[ -f "$build/Testing/Temporary/LastTest.log" ]]; then
  grep -h '^SKIPPED: ' "$build/Testing/Temporary/LastTest.log" || true
fi

# The run command's configuration (scripts/build.sh: optimised, the program alone) with
# warnings as errors, in a folder of its own: the optimiser reports warnings that the debug
# build above does not, and the run command, which lets warnings pass, must still build clean.
run_build=${JT_TEST_RUN_BUILD_DIR:-$root/build-test-run}
echo "Building the run command's configuration into $run_build"
if JT_BUILD_DIR="$run_build" "$root/scripts/build.sh" -DJT_WARNINGS_AS_ERRORS=ON; then
  # It starts: the bar's decision at a chosen moment, on a copy of the shipped data folder.
  scratch=$(mktemp -d)
  cp -r "$root/data/." "$scratch/"
  if ! JT_PLATFORM=fake "$run_build/bin/classbell" --data-dir "$scratch" --print-status \
      --now "2026-12-15 07:50"; then
    echo "FAILED: the run command's program did not start" >&2
    status=1
  fi
  rm -rf "$scratch"
else
  echo "FAILED: the run command's configuration does not build with warnings as errors" >&2
  status=1
fi

if [[ -x "$root/scripts/test-windows.sh" ]]; then
  "$root/scripts/test-windows.sh" || status=$?
fi
exit $status
