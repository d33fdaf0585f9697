#!/usr/bin/env bash
# The real program under Xvfb: the bar appears with its text colour, is dragged with the mouse,
# and after "退出" from its menu the next start finds its position saved.
# Usage: bar_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
# Opaque white bar with pure red text, so the colour can be checked in the screenshot.
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nfontcolor=255\r\nbackcolor=16777215\r\nautorun=0\r\ntop=0\r\nleft=600\r\n' \
  > "$work/data/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 07:50"
# Wait for the bar's window, then for the first tick (5 s).
for _ in $(seq 50); do xdotool search --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
# The first tick (5 s) turns the bar to the next lesson; allow for a slow, busy machine.
reds=0
for _ in $(seq 30); do
  sleep 1
  import -window root "$work/shot.png"
  # Pure red text pixels inside the bar's region.
  reds=$(convert "$work/shot.png" -crop 400x80+600+0 +repage -fuzz 12% -fill black +opaque red \
         -format '%[fx:mean*w*h*3]' info:)
  awk -v n="$reds" 'BEGIN { exit !(n > 50) }' && break
done
echo "red pixels in the bar: $reds"
awk -v n="$reds" 'BEGIN { exit !(n > 50) }' || { echo "FAIL: no red bar text on screen"; exit 1; }
# Drag the bar from (620, 15) to (920, 215).
xdotool mousemove 620 15 mousedown 1 sleep 0.2 mousemove 720 65 sleep 0.2 mousemove 920 215 sleep 0.2 mouseup 1
sleep 0.5
# A click opens the menu at the bar's bottom-left; Up selects its last item, "退出".
xdotool mousemove 930 225 click 1
sleep 0.8
xdotool key Up sleep 0.2 key Return
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
if kill -0 $pid 2>/dev/null; then echo "FAIL: the program did not end after 退出"; exit 1; fi
INNER
e2e_run_inside "$exe" "$work"

top=$(grep -a '^top=' "$work/data/lessontimer.ini" | tr -d '\r' | cut -d= -f2)
left=$(grep -a '^left=' "$work/data/lessontimer.ini" | tr -d '\r' | cut -d= -f2)
echo "saved position: left=$left top=$top"
if [[ "$left" != 900 || "$top" != 200 ]]; then
  echo "FAIL: expected left=900 top=200 after the drag"
  exit 1
fi
# The next start reads the position back.
out=$(JT_PLATFORM=fake "$exe" --data-dir "$work/data" --print-status --now "2026-12-15 08:20")
echo "$out"
[[ "$out" == *'"status":1'* && "$out" == *'"bartext":"25"'* ]] || { echo "FAIL: status"; exit 1; }
echo "PASS"
