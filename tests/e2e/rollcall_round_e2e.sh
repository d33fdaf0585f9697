#!/usr/bin/env bash
# The real program under Xvfb with "本轮不重复" on: three of the four students of the class were
# drawn earlier in this round (dianminglun.ini from an earlier run), so the docked panel's draw
# names the fourth, records it, and the round file then holds all four in the order drawn.
# Usage: rollcall_round_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
rm -f "$work/data"/dianming*.txt "$work/data/dianmingtongji.ini"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\ndianmin=2\r\nclassname=1703\r\nform7top=100\r\nfairround=1\r\n' \
  > "$work/data/lessontimer.ini"
printf '[1703]\r\n王子涵=1\r\n李雨桐=1\r\n陈思远=2\r\n赵一鸣=3\r\n' | iconv -f UTF-8 -t GBK > "$work/data/class.ini"
printf '[1703]\r\n1=陈思远\r\n2=王子涵\r\n3=赵一鸣\r\n' | iconv -f UTF-8 -t GBK > "$work/data/dianminglun.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 08:20"
found=0
for _ in $(seq 60); do
  if xdotool search --onlyvisible --name '电子点名' >/dev/null 2>&1; then found=1; break; fi
  sleep 0.5
done
[[ $found == 1 ]] || { echo "FAIL: the roll-call panel did not open"; exit 1; }
sleep 0.5
eval "$(xdotool search --onlyvisible --name '电子点名' getwindowgeometry --shell | head -5)"
# A click on the visible strip of "点名" starts the draw; it stops by itself after 5 s.
xdotool mousemove $((X + 8)) $((Y + 15)) click 1
for _ in $(seq 40); do
  [[ -s "$work/data/dianming1.txt" ]] && break
  sleep 0.5
done
sleep 1
import -window root "$work/stopped.png"
INNER
e2e_run_inside "$exe" "$work"

record=$(iconv -f GBK -t UTF-8 "$work/data/dianming1.txt" 2>/dev/null | tr -d '\r' || true)
echo "dianming1.txt: $record"
[[ "$record" == $'\n李雨桐' ]] || { echo "FAIL: the draw did not name the one student left in the round"; exit 1; }
round=$(iconv -f GBK -t UTF-8 "$work/data/dianminglun.ini" | tr -d '\r')
echo "dianminglun.ini: $round"
[[ "$round" == $'[1703]\n1=陈思远\n2=王子涵\n3=赵一鸣\n4=李雨桐' ]] || { echo "FAIL: round file"; exit 1; }
echo "PASS"
