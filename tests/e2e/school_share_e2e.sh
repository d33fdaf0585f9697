#!/usr/bin/env bash
# The real program under Xvfb with the tests' own Samba server on the loopback address: the bar
# counts down to the end of a period that only the school's shared timetable has; a change on
# the share reaches the bar at the next fetch; a server that stops answering leaves the bar
# counting with the last good copy; the settings dialog says which timetable is in use.
# The bar's text is read as a screen reader reads it (at-spi).
# Usage: school_share_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_common.sh"
e2e_prepare "$data" "$work"
samba="$here/../support/samba-server.sh"
# Ends as skipped (77) where smbd is not installed.
port=$("$samba" start "$work/samba") || exit $?
trap '"$samba" stop "$work/samba"' EXIT
echo "Samba server on 127.0.0.1:$port"

share="$work/samba/share/教务/时间表"
mkdir -p "$share"
# timetable <first period>: the school's timetable (GBK, CR LF) as the editor writes it.
timetable() {
  printf '时间\r\n%s\r\n08:05-08:50\r\n09:00-09:45\r\n10:00-10:45\r\n10:55-11:40\r\n14:00-14:45\r\n14:55-15:40\r\n15:50-16:35\r\n' "$1" |
    iconv -f UTF-8 -t GBK
}
put_spring() {  # written beside and renamed, as a copy onto a file server lands
  timetable "$1" > "$share/.春季时间表.tmp" && mv "$share/.春季时间表.tmp" "$share/春季时间表"
}
for s in 春季时间表 夏季时间表 秋季时间表 冬季时间表; do timetable 07:10-07:55 > "$share/$s"; done
printf '[autotime]\r\n1=1\r\n2=1\r\n3=1\r\n4=1\r\n5=2\r\n6=2\r\n7=2\r\n8=2\r\n9=3\r\n10=3\r\n11=1\r\n12=1\r\n' \
  > "$share/autotime.ini"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\nfsound=0\r\nfhintwindow=0\r\nschoolshare=smb://127.0.0.1:%s/share/教务/时间表\r\n' "$port" |
  iconv -f UTF-8 -t GBK > "$work/data/lessontimer.ini"

# Tuesday 07:20: period 1 runs 07:10-07:55 on the school's timetable; the classroom's own
# timetables start it at 08:00, which would make the bar read "－＞数学:40".
out=$("$exe" --data-dir "$work/data" --print-status --now "2026-12-15 07:20")
echo "$out"
[[ $out == *'"bartext":"35"'* && $out == *'"share":"ok"'* ]] || { echo "FAIL: --print-status"; exit 1; }
# The running program fetches for itself.
rm -rf "$work/data/schoolshare"

SHARE_PGID=$(cat "$work/samba/smbd.pid")
cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 work=$2
source "$E2E_COMMON"
source "$work/functions.sh"
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
trap 'kill $bus $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 JT_SHARE_INTERVAL_MS=3000 JT_SHARE_TIME_LIMIT_MS=2000
e2e_start "$exe" "$work" --now "2026-12-15 07:20"
trap 'kill $pid $bus $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
# bar_reads <pattern> <seconds>: waits until the bar's text matches.
bar_reads() {
  local text=""
  for _ in $(seq "$2"); do
    text=$(timeout 5 /usr/bin/python3 "$ACCESSIBLE" 2>/dev/null | head -1 || true)
    [[ $text =~ $1 ]] && { echo "bar: $text"; return 0; }
    sleep 1
  done
  echo "FAIL: the bar reads \"$text\", expected $1"
  return 1
}
# The clock runs on from 07:20, so a minute may pass during the test.
bar_reads '^3[45]$' 40
import -window root "$work/counting.png"

put_spring 07:00-07:50
bar_reads '^(30|29)$' 30

# The server stops answering; a newer timetable waits on it.
kill -STOP -- "-$SHARE_PGID"
put_spring 07:05-07:45
for _ in 1 2 3 4; do
  sleep 2
  bar_reads '^(30|29)$' 1
  kill -0 $pid
done
kill -CONT -- "-$SHARE_PGID"
bar_reads '^(25|24)$' 40

# The settings dialog from the bar's menu ("外观", then "设置...") says where the timetable
# comes from.
for _ in 1 2 3; do
  xdotool mousemove 620 15 click 1
  sleep 0.8
  xdotool key Down sleep 0.2 key Down sleep 0.2 key Return
  sleep 2
  timeout 10 /usr/bin/python3 "$ACCESSIBLE" --all > "$work/names.txt" 2>/dev/null || true
  grep -q '正在使用学校共享时间表“春季时间表”' "$work/names.txt" && break
  xdotool key Escape
done
import -window root "$work/settings.png"
grep -q '正在使用学校共享时间表“春季时间表”' "$work/names.txt" ||
  { echo "FAIL: the settings dialog does not say the school's timetable is in use"; cat "$work/names.txt"; exit 1; }
grep -q '已连接学校共享文件夹' "$work/names.txt" || { echo "FAIL: no fetch reported"; exit 1; }
echo "settings dialog: $(grep -m1 '正在使用' "$work/names.txt")"
INNER
{
  printf 'ACCESSIBLE=%q\nSHARE_PGID=%q\nshare=%q\n' "$here/accessible_names.py" "$SHARE_PGID" "$share"
  declare -f timetable put_spring
} > "$work/functions.sh"
# The display's own exit trap replaces this script's: the server is stopped here.
status=0
e2e_run_inside "$exe" "$work" || status=$?
"$samba" stop "$work/samba"
((status == 0)) || exit "$status"
echo "PASS"
