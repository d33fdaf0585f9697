#!/usr/bin/env bash
# The real program under Xvfb: with `dianmin`=2 the roll-call panel opens docked at the right
# screen edge ten seconds after start; a click on its strip starts a draw, the display shows
# the only student of the class in the middle of the screen, stops by itself after 5 s and the
# draw record on disk then holds that student.
# Usage: rollcall_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
rm -f "$work/data"/dianming*.txt "$work/data/dianmingtongji.ini"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\ndianmin=2\r\nclassname=1703\r\nform7top=100\r\n' \
  > "$work/data/lessontimer.ini"
printf '[1703]\r\n王子涵=1\r\n' | iconv -f UTF-8 -t GBK > "$work/data/class.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 08:20"
# The panel opens ten seconds after start; allow for a slow, busy machine.
found=0
for _ in $(seq 60); do
  if xdotool search --onlyvisible --name '电子点名' >/dev/null 2>&1; then found=1; break; fi
  sleep 0.5
done
[[ $found == 1 ]] || { echo "FAIL: the roll-call panel did not open"; exit 1; }
sleep 0.5
eval "$(xdotool search --onlyvisible --name '电子点名' getwindowgeometry --shell | head -5)"
echo "panel at $X,$Y size ${WIDTH}x$HEIGHT"
[[ $X -ge 1260 ]] || { echo "FAIL: the panel is not docked at the right edge"; exit 1; }
import -window root "$work/docked.png"
# A click on the visible strip of "点名".
xdotool mousemove $((X + 8)) $((Y + 15)) click 1
found=0
for _ in $(seq 30); do
  if xdotool search --name '课堂点名系统' >/dev/null 2>&1; then found=1; break; fi
  sleep 0.3
done
[[ $found == 1 ]] || { echo "FAIL: the roll-call display did not open"; exit 1; }
sleep 1
import -window root "$work/rolling.png"
# The result label: navy background in the middle of the screen.
navy=$(convert "$work/rolling.png" -crop 400x200+440+260 +repage -fuzz 8% -fill black \
       +opaque 'rgb(0,0,128)' -fill white -opaque 'rgb(0,0,128)' -format '%[fx:mean*w*h]' info:)
echo "navy pixels in the middle: $navy"
awk -v n="$navy" 'BEGIN { exit !(n > 5000) }' || { echo "FAIL: no result label on screen"; exit 1; }
# Auto-stop after 5 s records the draw; the flash takes 6.4 s more.
for _ in $(seq 40); do
  [[ -s "$work/data/dianming1.txt" ]] && break
  sleep 0.5
done
sleep 7
import -window root "$work/stopped.png"
INNER
e2e_run_inside "$exe" "$work"

expected=$(printf '\r\n王子涵\r\n' | iconv -f UTF-8 -t GBK | od -An -tx1)
actual=$(od -An -tx1 "$work/data/dianming1.txt" 2>/dev/null || true)
echo "dianming1.txt: $actual"
[[ "$actual" == "$expected" ]] || { echo "FAIL: the draw record does not hold the drawn student"; exit 1; }
counts=$(iconv -f GBK -t UTF-8 "$work/data/dianmingtongji.ini" | tr -d '\r')
[[ "$counts" == $'[dianming]\n王子涵=1' ]] || { echo "FAIL: call count: $counts"; exit 1; }
echo "PASS"
