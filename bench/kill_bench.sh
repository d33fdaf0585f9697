#!/usr/bin/env bash
# The kill test of the real program under Xvfb, 1,000 kills (JT_KILLS): how many files a kill
# at a random moment of a write damaged, and whether the program always started again.
# Usage: kill_bench.sh <build folder>
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/bin/classbell"
[[ -x "$exe" ]] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
JT_KILLS=${JT_KILLS:-1000} "$root/tests/e2e/kill_e2e.sh" "$exe" "$root/data" "$work/kill" \
  > "$work/kill.log" 2>&1 || true
grep -E '^kill_test_[a-z_]+: ' "$work/kill.log" || { echo "kill_test: did not run"; tail -5 "$work/kill.log" >&2; }
# Each damaged file and failed start, with the seed that repeats the run (JT_KILL_SEED), to the
# error stream; the whole log stays beside the build.
grep -E '^(seed |kill [0-9]+|FAIL)' "$work/kill.log" >&2 || true
cp "$work/kill.log" "$build/kill_test.log" 2>/dev/null || true
