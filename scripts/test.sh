#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# the whole test suite headless; builds the run command's configuration too; then the whole
# program for Windows with its tests under Wine, and the packages with their tests. Every build
# here stops on a compiler warning. JT_WINDOWS_QT=0 leaves Qt for Windows out, and with it the
# Windows program, its window tests and the packages (only the Qt-free layers are then tested
# for Windows): a quicker run on a machine whose cache has no Qt for Windows yet.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Each step says when it starts, so that a slow CI run shows where its time went.
phase() { printf '== %s (%d min %02d s into the test command)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }
phase "Installing what is missing"
"$root/scripts/install-deps.sh" --windows

# Qt for Windows (built once into the user's cache folder, then reused) builds beside the Linux
# build and tests, at the lowest priority: it takes the processor time they leave, such as while
# the tests wait on windows and timers. With JT_WINDOWS_QT=0 only the Qt-free layers are built
# for Windows.
windows_qt=${JT_WINDOWS_QT:-1}
if [[ $windows_qt == 1 ]]; then
  qt_log=$(mktemp)
  echo "Building Qt for Windows in the background when it is not in the cache (log: $qt_log)"
  nice -n 19 "$root/scripts/build-qt-mingw.sh" > /dev/null 2> "$qt_log" &
  qt_job=$!
fi

build=${JT_TEST_BUILD_DIR:-$root/build-test}
phase "Building with the sanitizers into $build"
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DJT_SANITIZE=ON -DJT_BUILD_BENCH=OFF \
  -DJT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
status=0
phase "Running the tests"
(cd "$build" && ctest --output-on-failure -j "$(nproc)" --timeout 600) || status=$?
# ctest lists skipped tests without their output; say why each one was skipped.
if [[ -f "$build/Testing/Temporary/LastTest.log" ]]; then
  grep -h '^SKIPPED: ' "$build/Testing/Temporary/LastTest.log" || true
fi

# The run command's configuration (scripts/build.sh: optimised, the program alone) with
# warnings as errors, in a folder of its own: the optimiser reports warnings that the debug
# build above does not, and the run command, which lets warnings pass, must still build clean.
run_build=${JT_TEST_RUN_BUILD_DIR:-$root/build-test-run}
phase "Building the run command's configuration into $run_build"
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

# Windows: the whole program and its tests under Wine, then the three packages,
# installed and started, and classbell.exe from the portable zip driven on an X display under
# Wine.
win_build=${JT_TEST_WIN_BUILD_DIR:-$root/build-win}
if [[ $windows_qt == 1 ]]; then
  phase "Waiting for Qt for Windows"
  if ! wait $qt_job; then
    tail -40 "$qt_log" >&2
    echo "FAILED: Qt for Windows did not build (log: $qt_log)" >&2
    exit 1
  fi
  cat "$qt_log"
  rm -f "$qt_log"
fi
phase "Windows: building and testing under Wine"
if [[ $windows_qt != 1 ]]; then
  JT_WINDOWS_QT=0 "$root/scripts/test-windows.sh" "$win_build" || status=$?
elif "$root/scripts/test-windows.sh" "$win_build"; then
  export JT_BUILD_DIR="$run_build" JT_WIN_BUILD_DIR="$win_build" JT_DIST_DIR="$win_build/dist"
  export JT_LINUX_PROGRAM="$run_build/bin/classbell"
  phase "Making the packages"
  if "$root/scripts/package.sh"; then
    # Each has a time limit: a Wine program that hangs fails its step rather than the whole run.
    phase "Testing the packages"
    timeout 900 "$root/scripts/test-packages.sh" || { echo "FAILED: the packages' tests" >&2; status=1; }
    phase "Driving classbell.exe under Wine"
    timeout 900 "$root/scripts/test-wine-e2e.sh" || { echo "FAILED: classbell.exe under Wine" >&2; status=1; }
  else
    echo "FAILED: the packages could not be made" >&2
    status=1
  fi
else
  echo "FAILED: the Windows tests" >&2
  status=1
fi
phase "Done ($( ((status == 0)) && echo passed || echo FAILED ))"
exit $status
