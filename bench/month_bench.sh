#!/usr/bin/env bash
# Thirty school days of the real program on its simulated clock, under Xvfb (JT_DAYS): resident
# memory, windows, timers, Qt objects and open handles at the end of the second and the last
# day, and the growth between them (target: flat within 5%).
# Usage: month_bench.sh <build folder>
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/bin/classbell"
[[ -x "$exe" ]] || exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
JT_DAYS=${JT_DAYS:-30} "$root/tests/e2e/month_e2e.sh" "$exe" "$root/data" "$work/month" \
  > "$work/month.log" 2>&1 || true
python3 - "$work/month.log" <<'PY'
import sys
rows, seconds, verdict = [], None, "did not run"
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    words = line.split()
    if words and words[0] == "school_day":
        rows.append({words[i]: int(words[i + 1]) for i in range(0, len(words) - 1, 2)})
    elif words and words[0] == "month_seconds":
        seconds = int(words[1])
    elif line.startswith(("PASS", "FAIL")):
        verdict = line.strip()
if len(rows) < 3:
    print("month: did not run")
    sys.exit(0)
second, last = rows[1], rows[-1]
print(f"month_school_days: {len(rows)}")
if seconds is not None:
    print(f"month_run_seconds: {seconds}")
for key, name in (("rss_kb", "rss_kb"), ("windows", "windows"), ("timers", "timers"),
                  ("objects", "qt_objects"), ("handles", "open_handles")):
    print(f"month_{name}_day2: {second[key]}")
    print(f"month_{name}_day{last['school_day']}: {last[key]}")
    growth = (last[key] - second[key]) / second[key] * 100 if second[key] else 0.0
    print(f"month_{name}_growth_day2_to_day{last['school_day']}_percent: {growth:.2f}")
print(f"month_lessons_with_docked_windows: {sum(r['rollcall_opens'] for r in rows)}")
print(f"month_check: {verdict.split(':')[0]}")
PY
