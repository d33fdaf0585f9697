#!/usr/bin/env bash
# The real program under Xvfb: with fkejian on, the quick-open launcher appears after the
# start-up timer at its stored place; a click on "1" pops its menu, typing the pinyin initials
# "sjx" finds 三角形.pptx, and choosing it opens the file through the OS layer, which records
# it as the most recent file (and its folder) in kejian.ini, in GBK with CR LF.
# Usage: quickopen_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
mkdir -p "$work/cw/数学/第一单元"
: > "$work/cw/数学/三角形.pptx"
: > "$work/cw/数学/第一单元/函数.ppt"
printf '[info]\r\nautorun=0\r\nfkejian=1\r\nfsound=0\r\ntop=0\r\nleft=0\r\n' > "$work/data/lessontimer.ini"
printf '[subject]\r\n数学=%s\r\n[info]\r\ntop=300\r\nleft=500\r\ntouming=0\r\n' "$work/cw/数学" |
  iconv -f UTF-8 -t GBK > "$work/data/kejian.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 07:50"
# The launcher is shown by the start-up timer, ten seconds after start.
shown=0
for _ in $(seq 150); do
  shown=$( (xdotool search --onlyvisible --name '文件秒开' 2>/dev/null || true) | wc -l)
  [[ $shown -ge 1 ]] && break
  sleep 0.2
done
[[ $shown -ge 1 ]] || { echo "FAIL: the launcher did not appear"; exit 1; }
import -window root "$work/launcher.png"
sleep 0.5
# "1" at (501, 300) + 30 x 20; the menu pops at the click with the search field on top and the
# first match right below it.
for _ in 1 2 3; do
  xdotool mousemove 515 310 click 1
  sleep 0.8
  xdotool type sjx
  sleep 0.5
  import -window root "$work/menu.png"
  xdotool mousemove 590 342 sleep 0.3 click 1
  for _ in $(seq 25); do grep -aq '^\[recentfile\]' "$work/data/kejian.ini" && break 2; sleep 0.2; done
  xdotool key Escape
done
kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
INNER
e2e_run_inside "$exe" "$work"

ini="$work/data/kejian.ini"
gbk() { printf '%s' "$1" | iconv -f UTF-8 -t GBK; }
grep -aq "^0=$(gbk "$work/cw/数学/三角形.pptx")"$'\r'"\$" "$ini" ||
  { echo "FAIL: the opened file is not the most recent one"; cat -A "$ini"; exit 1; }
grep -aq "^0=$(gbk "$work/cw/数学/")"$'\r'"\$" "$ini" ||
  { echo "FAIL: its folder is not the most recent one"; cat -A "$ini"; exit 1; }
echo "PASS"
