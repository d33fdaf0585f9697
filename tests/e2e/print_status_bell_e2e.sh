#!/usr/bin/env bash
# The real program's --print-status with the school bell's offset in lessontimer.ini: the given
# moment is moved by the offset, so the period changes when the school's bell says so; a value
# that is not a number, or out of range, counts as 0. No display is needed.
# Usage: print_status_bell_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data"
cp -r "$data"/. "$work/data/"
export JT_PLATFORM=fake
ini="$work/data/lessontimer.ini"

# Period 1 of Tuesday 2026-12-15 (数学) begins at 08:00.
check() {  # offset value, moment, expected status, expected bar text
  if [[ -n "$1" ]]; then
    printf '[info]\r\nautorun=0\r\nbelloffset=%s\r\n' "$1" > "$ini"
  else
    printf '[info]\r\nautorun=0\r\n' > "$ini"
  fi
  local out
  out=$("$exe" --data-dir "$work/data" --print-status --now "$2")
  echo "belloffset=$1 at $2: $out"
  if [[ "$out" != *"\"status\":$3,"* || "$out" != *"\"bartext\":\"$4\""* ]]; then
    echo "FAIL: expected status $3 and bar text $4"
    exit 1
  fi
}
check ""     "2026-12-15 07:59" 10 "－＞数学:1"
check 60     "2026-12-15 07:59" 1  "45"
check 300    "2026-12-15 07:55" 1  "45"
check -60    "2026-12-15 08:00" 10 "－＞数学:1"
check -300   "2026-12-15 08:04" 10 "－＞数学:1"
check 301    "2026-12-15 07:59" 10 "－＞数学:1"
check abc    "2026-12-15 07:59" 10 "－＞数学:1"
check 60     "2026-12-15 08:44" 10 "第1节课下课"
# The settings file still has only what was written to it: reading the offset writes nothing.
grep -q $'^belloffset=60\r$' "$ini" || { echo "FAIL: lessontimer.ini changed"; exit 1; }
echo "PASS"
