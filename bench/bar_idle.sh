#!/usr/bin/env bash
# Start-up time, resident memory and idle CPU of the real program under Xvfb.
# Usage: bar_idle.sh <build folder>. JT_IDLE_SECONDS sets the idle window (default 300).
set -euo pipefail
build=$1
exe="$build/bin/classbell"
idle=${JT_IDLE_SECONDS:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$(cd "$(dirname "$0")/.." && pwd)/data/." "$work/"
printf '[info]\r\nautorun=0\r\n' > "$work/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 work=$2 idle=$3
# Warm the disk cache once, as a teacher's second start of the day would find it.
JT_PLATFORM=fake "$exe" --data-dir "$work" --print-status >/dev/null 2>&1 || true
start=$(date +%s%3N)
JT_PLATFORM=fake JT_REPORT_STARTUP=1 "$exe" --data-dir "$work" > "$work/out.txt" 2>/dev/null &
pid=$!
for _ in $(seq 100); do grep -q first_paint "$work/out.txt" 2>/dev/null && break; sleep 0.05; done
painted=$(awk '/first_paint_epoch_ms/ {print $2}' "$work/out.txt")
echo "bar_first_paint_ms: $((painted - start))"
sleep 60
echo "bar_rss_after_1min_idle_mb: $(awk '/VmRSS/ {printf "%.1f", $2/1024}' /proc/$pid/status)"
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$idle"
after=$(ticks)
awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$idle" \
  'BEGIN { printf "bar_idle_cpu_percent_of_one_core: %.4f\n", (a - b) / hz / s * 100 }'
echo "bar_idle_window_s: $idle"
kill $pid
INNER
chmod +x "$work/inside.sh"
xvfb-run -a -s '-screen 0 1920x1080x24' "$work/inside.sh" "$exe" "$work" "$idle" 2>/dev/null
