#!/usr/bin/env bash
# The real program under Xvfb with a window manager (openbox): courseware whose name has a blank,
# "a b.pptx", chosen twice from the launcher's menu, reaches the opener twice under its own name
# and is still on the disk under that name afterwards (nothing renamed it). A file gone since the
# scan is said so in a message box whose button reads "确定" (Qt's texts in Chinese, read as a
# screen reader reads them), and the bar's menu still works while that box is open.
# Usage: quickopen_blank_name_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
command -v openbox >/dev/null 2>&1 || { echo "SKIPPED: openbox is not installed (apt-get install openbox)"; exit "$E2E_SKIP"; }
e2e_prepare "$data" "$work"
mkdir -p "$work/cw/数学"
: > "$work/cw/数学/a b.pptx"
: > "$work/cw/数学/三角形.pptx"
: > "$work/cw/数学/gone.pptx"
printf '[info]\r\nautorun=0\r\nfkejian=1\r\nfsound=0\r\nfhide=0\r\ntop=0\r\nleft=600\r\n' > "$work/data/lessontimer.ini"
printf '[subject]\r\n数学=%s\r\n[info]\r\ntop=300\r\nleft=500\r\ntouming=0\r\n' "$work/cw/数学" |
  iconv -f UTF-8 -t GBK > "$work/data/kejian.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 1
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
spi=$!
trap 'kill $wm $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
accessible=$(dirname "$E2E_COMMON")/accessible_names.py
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 JT_FAKE_LOG="$2/fake_calls.txt"
e2e_start "$1" "$2" --now "2026-12-15 07:50"
trap 'kill $pid $wm $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
launcher=$(e2e_wait_window '^文件秒开$' 30) || { echo "FAIL: the launcher did not appear"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$launcher")"
lx=$X ly=$Y
sleep 0.5
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
recent="^0=$(gbk "$work/cw/数学/a b.pptx")"
# Choose "a b.pptx" through the menu's search: "1" pops the menu with the field on top and the
# first match right below it.
choose() {
  xdotool mousemove $((lx + 15)) $((ly + 10)) click 1
  sleep 0.8
  xdotool type "${2:-a b}"
  sleep 0.5
  import -window root "$work/menu$1.png"
  xdotool mousemove $((lx + 90)) $((ly + 42)) sleep 0.3 click 1
  sleep 1
}
# The first time (tried again while a busy machine was not ready: nothing was opened then).
for _ in 1 2 3; do
  choose 1
  grep -aq "$recent" "$work/data/kejian.ini" && break
  xdotool key Escape
done
grep -aq "$recent" "$work/data/kejian.ini" || { echo "FAIL: choosing a b.pptx did not open it"; exit 1; }
# The second time the same entry must open the same file again.
choose 2
# A file that went after the scan: said so, in Chinese down to Qt's own button.
rm "$work/cw/数学/gone.pptx"
choose 3 gone
said=0
for _ in $(seq 20); do
  timeout 10 /usr/bin/python3 "$accessible" --all > "$work/names.txt" 2>/dev/null || true
  grep -qx '打开文件遇到错误，可能是文件不存在。' "$work/names.txt" && { said=1; break; }
  sleep 0.5
done
import -window root "$work/notice.png"
[[ $said == 1 ]] || { echo "FAIL: no message that gone.pptx cannot be opened"; cat "$work/names.txt"; exit 1; }
grep -qx '确定' "$work/names.txt" || { echo "FAIL: the message box has no 确定 button"; cat "$work/names.txt"; exit 1; }
grep -qx 'OK' "$work/names.txt" && { echo "FAIL: the message box says OK"; exit 1; }
# "退出", the last item of the bar's menu, with the message box still open (it blocks nothing):
# the program ends and writes what it asked of the OS.
xdotool mousemove 620 15 click 1
sleep 0.8
xdotool key Up sleep 0.2 key Return
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && { echo "FAIL: 退出 did not end the program"; exit 1; }
exit 0
INNER
e2e_run_inside "$exe" "$work"

log="$work/fake_calls.txt"
[[ -f $log ]] || { echo "FAIL: the OS layer's record was not written"; exit 1; }
openings=$(grep -c "^openPath $work/cw/数学/a b.pptx\$" "$log" || true)
echo "a b.pptx handed to the opener $openings times"
[[ $openings == 2 ]] || { echo "FAIL: expected two openings of a b.pptx"; grep -a "open\|start" "$log"; exit 1; }
grep -aq "gone.pptx" "$log" && { echo "FAIL: the missing gone.pptx was handed to the opener"; exit 1; }
[[ -f "$work/cw/数学/a b.pptx" ]] || { echo "FAIL: a b.pptx is gone from the disk"; ls -la "$work/cw/数学"; exit 1; }
[[ ! -e "$work/cw/数学/ab.pptx" ]] || { echo "FAIL: the file was renamed to ab.pptx"; exit 1; }
echo "PASS"
