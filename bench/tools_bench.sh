#!/usr/bin/env bash
# The small tools' figures under Xvfb: the screenshot at 1920×1080 and 3840×2160, and the
# countdown timer's idle cost while counting (JT_IDLE_SECONDS, default 60, per variant), next
# to the bar's own idle figure (bar_idle.sh) for comparison.
# Usage: tools_bench.sh <build folder>
set -euo pipefail
build=$1
shots="$build/bench/jt_tools_screenshot_bench"
idle="$build/bench/jt_tools_timer_idle_bench"
[[ -x "$shots" && -x "$idle" ]] || exit 0
seconds=${JT_IDLE_SECONDS:-60}
for size in 1920x1080 3840x2160; do
  xvfb-run -a -s "-screen 0 ${size}x24" "$shots" "$build" 2>/dev/null
done
for mode in hidden shown fullscreen; do
  xvfb-run -a -s '-screen 0 1920x1080x24' "$idle" "$mode" "$seconds" 2>/dev/null
done
