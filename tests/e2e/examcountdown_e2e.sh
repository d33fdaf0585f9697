#!/usr/bin/env bash
# The real program under Xvfb, as a class teacher of a graduating class uses the exam
# countdown: with `fcountdown` on and the floating window chosen, the widget appears after
# start-up with the day count of countdown.ini's exam date; the composed wallpaper1.bmp of the
# screen's size is written and set; "全屏" shows the full-screen show with a photo and a click
# closes it; switching the embedding off in the settings dialog gives the teacher's own
# wallpaper back.
# Usage: examcountdown_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=900\r\nfsound=0\r\nfcountdown=1\r\n' \
  > "$work/data/lessontimer.ini"
printf '[countdown]\r\nexamyear=2026\r\nexammon=6\r\nexamday=15\r\nfcountdownwindow=1\r\nfautowallpaper=1\r\nnochangeoldwallpaper=0\r\nfsaveenergy=0\r\nleft=100\r\ntop=200\r\n' \
  > "$work/data/countdown.ini"
# The teacher's own wallpaper, as the desktop reports it before the program starts.
mkdir -p "$work/home"
convert -size 64x48 xc:orange "$work/home/own.jpg"
printf '%s\n10\n0\n' "$work/home/own.jpg" > "$work/desktop-wallpaper"
export JT_FAKE_WALLPAPER="$work/desktop-wallpaper"

# The day count the widget must show at that moment.
status=$("$exe" --data-dir "$work/data" --print-status --now "2026-03-05 07:50")
echo "$status"
grep -q '"examheading":"距中考仅有","examdays":101' <<<"$status" ||
  { echo "FAIL: --print-status does not give the countdown"; exit 1; }

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-03-05 07:50"
visible() { (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | wc -l; }
# The widget opens with the start-up timer, ten seconds after start.
for _ in $(seq 80); do [[ $(visible '^中考高考倒计时$') -ge 1 ]] && break; sleep 0.25; done
[[ $(visible '^中考高考倒计时$') -ge 1 ]] || { echo "FAIL: the countdown widget did not open"; exit 1; }
sleep 1
eval "$(xdotool search --onlyvisible --name '^中考高考倒计时$' getwindowgeometry --shell | head -5)"
echo "widget at $X,$Y size ${WIDTH}x$HEIGHT"
import -window root "$work/widget.png"
# The day count in large red digits.
red=$(convert "$work/widget.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fuzz 12% -fill black \
      +opaque red -fill white -opaque red -format '%[fx:mean*w*h]' info:)
echo "red pixels in the widget: $red"
awk -v n="$red" 'BEGIN { exit !(n > 800) }' || { echo "FAIL: no day count on the widget"; exit 1; }
# The wallpaper, composed off the window thread, is written and set.
for _ in $(seq 60); do grep -q 'wallpaper1.bmp' "$work/desktop-wallpaper" && break; sleep 0.25; done
head -1 "$work/desktop-wallpaper" | grep -q "/data/wallpaper1.bmp$" ||
  { echo "FAIL: the composed wallpaper was not set"; cat "$work/desktop-wallpaper"; exit 1; }
cp "$work/data/wallpaper1.bmp" "$work/wallpaper-composed.bmp"

# "全屏" from the widget's menu (second item from the bottom).
for _ in 1 2 3; do
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 20)) click 3
  sleep 0.8
  xdotool key Up sleep 0.2 key Up sleep 0.2 key Return
  for _ in $(seq 20); do [[ $(visible '^全屏显示倒计时$') -ge 1 ]] && break 2; sleep 0.25; done
  xdotool key Escape
done
[[ $(visible '^全屏显示倒计时$') -ge 1 ]] || { echo "FAIL: the full-screen show did not open"; exit 1; }
sleep 2
import -window root "$work/show.png"
# A photo fills the screen: its left edge is not black.
light=$(convert "$work/show.png" -crop 60x300+0+100 +repage -colorspace Gray -format '%[fx:mean]' info:)
echo "mean brightness at the left edge: $light"
awk -v m="$light" 'BEGIN { exit !(m > 0.03) }' || { echo "FAIL: no photo on the show"; exit 1; }
xdotool mousemove 640 300 click 1
for _ in $(seq 20); do [[ $(visible '^全屏显示倒计时$') -eq 0 ]] && break; sleep 0.25; done
[[ $(visible '^全屏显示倒计时$') -eq 0 ]] || { echo "FAIL: a click did not close the show"; exit 1; }

# "设置..." from the widget's menu; the embedding switched off and confirmed.
for _ in 1 2 3; do
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 20)) click 3
  sleep 0.8
  xdotool key Down sleep 0.2 key Return
  for _ in $(seq 20); do [[ $(visible '^中考高考倒计时$') -ge 2 ]] && break 2; sleep 0.25; done
  xdotool key Escape
done
[[ $(visible '^中考高考倒计时$') -ge 2 ]] || { echo "FAIL: the settings dialog did not open"; exit 1; }
sleep 0.5
import -window root "$work/dialog.png"
xdotool key space sleep 0.3 key Return
for _ in $(seq 40); do grep -aq '^fautowallpaper=0' "$work/data/countdown.ini" && break; sleep 0.25; done
sleep 1
kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
INNER
e2e_run_inside "$exe" "$work"

grep -aq $'^fautowallpaper=0\r$' "$work/data/countdown.ini" ||
  { echo "FAIL: the dialog did not store the embedding off"; cat -A "$work/data/countdown.ini"; exit 1; }
[[ "$(head -1 "$work/desktop-wallpaper")" == "$work/home/own.jpg" ]] ||
  { echo "FAIL: the own wallpaper was not given back"; cat "$work/desktop-wallpaper"; exit 1; }
[[ "$(sed -n 2p "$work/desktop-wallpaper")" == "10" ]] || { echo "FAIL: its style was lost"; exit 1; }
size=$(identify -format '%wx%h' "$work/wallpaper-composed.bmp")
echo "composed wallpaper: $size"
[[ $size == 1280x720 ]] || { echo "FAIL: the wallpaper is not of the screen's size"; exit 1; }
echo "PASS"
