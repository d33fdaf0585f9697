#!/usr/bin/env bash
# School days run through the real program on its simulated clock (the hidden option
# --simulate-days), under Xvfb: every period of the week is the teacher's, so the roll-call
# panel and the pointer toolbar open docked at each lesson and close after it, the board pops up
# with its bell before each lesson and the hour is reported in the breaks. At the end of each day
# the program prints what it holds; the check: every day had its lessons, bells and reports, and
# windows, timers, objects and open handles did not grow from the second day to the last.
# JT_DAYS sets the number of days (default 3); the bench command runs 30 and prints the growth.
# Usage: month_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
days=${JT_DAYS:-3}
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
printf '[info]\r\nautorun=0\r\nfautocolor=1\r\ndianmin=1\r\njiaobian=1\r\nfreporttime=1\r\nfsound=1\r\nfhintwindow=1\r\nfkejian=0\r\n' \
  > "$work/data/lessontimer.ini"
printf '11111111\r\n11111111\r\n11111111\r\n11111111\r\n11111111\r\n00000000\r\n00000000\r\n' \
  > "$work/data/我的课程.txt"
export JT_FAKE_LOG="$work/fake.log"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 work=$2
start=$(date +%s)
# Monday 1 March 2027, before the first lesson.
"$exe" --data-dir "$work/data" --now "2027-03-01 06:30" --simulate-days "$JT_DAYS" \
  > "$work/days.txt" 2> "$work/stderr.txt"
echo "month_seconds $(( $(date +%s) - start ))" >> "$work/days.txt"
INNER
status=0
JT_DAYS=$days e2e_run_inside "$exe" "$work" || status=$?
cat "$work/days.txt" 2>/dev/null || true
if ((status != 0)); then
  echo "FAIL: the program ended with $status; its errors:"
  tail -20 "$work/stderr.txt"
  exit 1
fi
python3 - "$work/days.txt" "$work/fake.log" "$days" <<'PY'
import sys
days_file, log_file, days = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = []
for line in open(days_file, encoding="utf-8"):
    words = line.split()
    if words and words[0] == "school_day":
        rows.append({words[i]: int(words[i + 1]) for i in range(0, len(words) - 1, 2)})
failures = []
if len(rows) != days:
    failures.append(f"{len(rows)} days reported, {days} expected")
for r in rows:
    # Monday to Friday, eight lessons a day: the first day may not start with the first one.
    if r["rollcall_opens"] < 7 or r["pointer_opens"] < 7:
        failures.append(f"day {r['school_day']}: only {r['rollcall_opens']} roll-call panels and "
                        f"{r['pointer_opens']} pointer toolbars opened")
sounds = [l.split()[1] for l in open(log_file, encoding="utf-8") if l.startswith("playSound ")]
bells = sum(1 for s in sounds if s.endswith("/hint.wav"))
reports = sum(1 for s in sounds if s.endswith("/dian.wav"))
if bells < 8 * days or reports < 3 * days:
    failures.append(f"{bells} bells and {reports} hourly reports in {days} days")
if len(rows) >= 3:
    second, last = rows[1], rows[-1]
    for key in ("windows", "timers", "objects", "handles"):
        if last[key] > second[key]:
            failures.append(f"{key}: {second[key]} on day 2, {last[key]} on day {last['school_day']}")
if failures:
    print("FAIL: " + "; ".join(failures))
    sys.exit(1)
print(f"PASS: {days} school days, {bells} bells, {reports} hourly reports")
PY
