#!/usr/bin/env bash
# The school's shared timetables against the tests' own Samba server on the loopback address:
#  - a hundred simulated classrooms (one `classbell --print-status` process each, each with a
#    data folder of its own holding the old copy) fetch a changed timetable at once: the time
#    until all hold it, and the server's CPU meanwhile;
#  - the window thread's longest stall while fetches run against a server that does not
#    answer (every smbd process stopped), one that refuses (nobody listens), and one that
#    answers.
# Usage: school_share.sh <build folder>. JT_BENCH_CLASSROOMS sets the number of classrooms
# (default 100).
set -euo pipefail
build=$(realpath "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
exe="$build/bin/classbell"
stall="$build/bench/jt_share_stall"
rooms=${JT_BENCH_CLASSROOMS:-100}
work=$(mktemp -d)
samba="$root/tests/support/samba-server.sh"
trap '"$samba" stop "$work/samba" >/dev/null 2>&1 || true; [[ -n ${JT_BENCH_KEEP:-} ]] || rm -rf "$work"' EXIT
status=0
port=$("$samba" start "$work/samba") || status=$?
if ((status == 77)); then  # smbd is not installed: no figures, and the other benches go on
  echo "school_share.sh: no figures without smbd (apt-get install samba)" >&2
  exit 0
fi
((status == 0)) || exit "$status"
share="$work/samba/share/教务/时间表"
mkdir -p "$share"
timetable() {
  printf '时间\r\n%s\r\n08:05-08:50\r\n09:00-09:45\r\n10:00-10:45\r\n10:55-11:40\r\n14:00-14:45\r\n14:55-15:40\r\n15:50-16:35\r\n' "$1" |
    iconv -f UTF-8 -t GBK
}
for s in 春季时间表 夏季时间表 秋季时间表 冬季时间表; do timetable 07:10-07:55 > "$share/$s"; done
url="smb://127.0.0.1:$port/share/教务/时间表"

# Every classroom holds the old copy, as after an earlier fetch.
mkdir -p "$work/template"
cp -r "$root/data/." "$work/template/"
printf '[info]\r\nautorun=0\r\nschoolshare=%s\r\n' "$url" | iconv -f UTF-8 -t GBK > "$work/template/lessontimer.ini"
"$exe" --data-dir "$work/template" --print-status --now "2026-12-15 07:20" >/dev/null
for i in $(seq "$rooms"); do cp -r "$work/template" "$work/room$i"; done

# The school changes its spring timetable.
timetable 07:00-07:50 > "$share/.tmp" && mv "$share/.tmp" "$share/春季时间表"
expected=$(cat "$share/春季时间表" | md5sum)
pgid=$(cat "$work/samba/smbd.pid")
hz=$(getconf CLK_TCK)
server_cpu() {  # the server's CPU ticks: every live process of its group, and the reaped ones
  local total=0
  for p in $(pgrep -g "$pgid" || true); do
    if [[ -r /proc/$p/stat ]]; then
      total=$((total + $(awk '{print $14 + $15 + $16 + $17}' "/proc/$p/stat" 2>/dev/null || echo 0)))
    fi
  done
  echo $total
}
before_cpu=$(server_cpu)
start=$(date +%s%N)
for i in $(seq "$rooms"); do
  JT_PLATFORM=fake "$exe" --data-dir "$work/room$i" --print-status --now "2026-12-15 07:20" \
    > "$work/out$i.txt" 2>"$work/err$i.txt" &
done
wait
end=$(date +%s%N)
after_cpu=$(server_cpu)
holding=0 ok=0
for i in $(seq "$rooms"); do
  [[ $(md5sum < "$work/room$i/schoolshare/春季时间表") == "$expected" ]] && holding=$((holding + 1))
  grep -q '"share":"ok"' "$work/out$i.txt" && grep -q '"bartext":"30"' "$work/out$i.txt" && ok=$((ok + 1))
done
# What the classrooms that did not take it said (on stderr, for the reader of the figures).
cat "$work"/out*.txt | grep -o '"share":"[^"]*"' | sort | uniq -c | sort -rn >&2 || true
elapsed_ms=$(( (end - start) / 1000000 ))
echo "share_classrooms: $rooms"
echo "share_classrooms_holding_the_change: $holding"
echo "share_classrooms_counting_with_it: $ok"
echo "share_all_classrooms_changed_ms: $elapsed_ms"
awk -v c=$((after_cpu - before_cpu)) -v hz="$hz" -v ms="$elapsed_ms" \
  'BEGIN { printf "share_server_cpu_s: %.2f\nshare_server_cpu_percent_of_one_core: %.1f\n", c / hz, c / hz / (ms / 1000) * 100 }'

# For comparison: the same hundred starts of `--print-status` without a school share.
for i in $(seq "$rooms"); do
  printf '[info]\r\nautorun=0\r\n' > "$work/room$i/lessontimer.ini"
done
start=$(date +%s%N)
for i in $(seq "$rooms"); do
  JT_PLATFORM=fake "$exe" --data-dir "$work/room$i" --print-status --now "2026-12-15 07:20" >/dev/null 2>&1 &
done
wait
echo "share_same_starts_without_share_ms: $(( ($(date +%s%N) - start) / 1000000 ))"

# The window thread while the server does not answer, refuses, or answers; and without any
# fetch (the machine's own noise).
JT_STALL_NAME=share_no_fetch "$stall" "" 0 1000 2>/dev/null
kill -STOP -- "-$pgid"
JT_STALL_NAME=share_hung "$stall" "$url" 4 1500 2>/dev/null
kill -CONT -- "-$pgid"
JT_STALL_NAME=share_answering "$stall" "$url" 10 5000 2>/dev/null
"$samba" stop "$work/samba"
JT_STALL_NAME=share_refused "$stall" "$url" 10 5000 2>/dev/null
