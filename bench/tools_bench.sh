#!/usr/bin/env bash
# The small tools' figures under Xvfb: the screenshot at 1920×1080 and 3840×2160; the countdown
# timer's cost while it counts, alone in a process (shown, full screen, hidden); and the real
# program's CPU with the timer shown beside the bar alone (JT_IDLE_SECONDS, default 60, for each
# window measured).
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

exe="$build/bin/classbell"
[[ -x "$exe" ]] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(cd "$(dirname "$0")/.." && pwd)/data/." "$work/"
printf '[info]\r\nautorun=0\r\nfhide=0\r\ntop=0\r\nleft=600\r\n' > "$work/lessontimer.ini"
cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 work=$2 seconds=$3
# CPU nanoseconds of every thread of the process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%d", s }'; }
# measure <name>: CPU milliseconds per minute over the idle window.
measure() {
  local before after
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  awk -v b="$before" -v a="$after" -v s="$seconds" -v n="$1" \
    'BEGIN { printf "%s: %.1f\n", n, (a - b) / 1e6 * 60 / s }'
}
JT_PLATFORM=fake "$exe" --data-dir "$work" --now "2026-12-15 12:30" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdotool search --onlyvisible --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 12  # past the start-up timer
measure program_bar_alone_cpu_ms_per_min
# "倒计时", the sixth item of the bar's menu.
xdotool mousemove 620 15 click 1 sleep 0.8
for _ in 1 2 3 4 5 6; do xdotool key Down sleep 0.15; done
xdotool key Return
for _ in $(seq 25); do xdotool search --onlyvisible --name '^倒计时$' >/dev/null 2>&1 && break; sleep 0.2; done
xdotool search --onlyvisible --name '^倒计时$' >/dev/null 2>&1 || { echo "program_timer_shown: not found"; exit 0; }
sleep 3
measure program_bar_with_timer_shown_cpu_ms_per_min
INNER
chmod +x "$work/inside.sh"
xvfb-run -a -s '-screen 0 1920x1080x24' "$work/inside.sh" "$exe" "$work" "$seconds" 2>/dev/null
