#!/usr/bin/env bash
# Builds optimised and prints every figure on a line of its own as "name: value".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build=${JT_BENCH_BUILD_DIR:-$root/build-bench}
cmake -G Ninja -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DJT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
for b in "$build"/bench/jt_bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  "$b" --benchmark_format=json 2>/dev/null | python3 "$root/scripts/bench_figures.py"
done
for extra in "$root"/bench/*.sh; do
  [[ -x "$extra" ]] && "$extra" "$build"
done
exit 0
