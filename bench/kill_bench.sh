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
