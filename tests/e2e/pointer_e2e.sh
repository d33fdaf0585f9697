#!/usr/bin/env bash
# The real program under Xvfb: the pointer starts at launch (--pointer), a line and a rectangle
# are drawn with the mouse, the rectangle is undone, the picture is saved as a JPEG through the
# save dialog, and the saved pixels are checked. Escape then returns to the live desktop.
# Usage: pointer_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
mkdir -p "$work/out"
printf '[info]\r\nautorun=0\r\nfhide=0\r\nform9top=60\r\n' > "$work/data/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --pointer --now "2026-12-15 10:20"
win=""
for _ in $(seq 50); do
  win=$(xdotool search --name '^电子教鞭  $' 2>/dev/null | head -1 || true)
  [[ -n "$win" ]] && xdotool search --name '^电子教鞭$' >/dev/null 2>&1 && break
  sleep 0.2
done
[[ -n "$win" ]] || { echo "FAIL: no pointer toolbar"; exit 1; }
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$X ty=$Y
echo "toolbar at $tx,$ty"
# Panel6 lies at (38, 0) in the toolbar; buttons by their place in it.
click() { xdotool mousemove $((tx + 38 + $1)) $((ty + $2)) click 1; sleep 0.4; }
drag() {
  xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) \
    sleep 0.1 mousemove "$3" "$4" sleep 0.1 mouseup 1
  sleep 0.4
}
click 35 35                 # SpeedButton9: straight line
drag 100 400 600 400        # a horizontal red line at y = 400
click 88 11                 # SpeedButton10: rectangle
drag 200 150 500 300        # a rectangle
import -window root "$work/drawn.png"
click 40 85                 # SpeedButton23: undo the rectangle
click 141 85                # SpeedButton15: save
# The dialog takes the typing only once it is on screen: keys sent before land elsewhere.
dialog=$(e2e_wait_window '^保存为文件$') || { echo "FAIL: the save dialog did not open"; exit 1; }
for _ in $(seq 25); do [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]] && break; sleep 0.2; done
echo "save dialog $dialog, keyboard focus on $(xdotool getwindowfocus 2>/dev/null)"
xdotool key ctrl+a
xdotool type --delay 20 "$work/out/saved"
xdotool key Return
# The picture is written, then "保存成功!  …" opens: a second window titled 电子教鞭.
for _ in $(seq 50); do [[ -s "$work/out/saved.jpg" ]] && break; sleep 0.2; done
for _ in $(seq 25); do
  (( $( (xdotool search --onlyvisible --name '^电子教鞭$' 2>/dev/null || true) | wc -l) >= 2 )) && break
  sleep 0.2
done
import -window root "$work/saved_msg.png"
xdotool key Return          # "保存成功!  …"
sleep 0.5
xdotool key Escape          # back to the live desktop
sleep 0.5
if xdotool search --name '^电子教鞭$' >/dev/null 2>&1 && \
   xwininfo -name '电子教鞭' 2>/dev/null | grep -q 'IsViewable'; then
  echo "FAIL: the canvas is still on screen after Escape"; exit 1
fi
INNER
e2e_run_inside "$exe" "$work"

saved="$work/out/saved.jpg"
[[ -f "$saved" ]] || { echo "FAIL: nothing saved at $saved"; exit 1; }
# The line stays (red at its middle); the rectangle's edge is gone (the desktop shows again).
px() { convert "$saved" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:; }
line=$(px 350 400) edge=$(px 350 150) size=$(identify -format '%wx%h' "$saved")
echo "size $size; line pixel $line; rectangle edge pixel $edge"
[[ "$size" == 1280x720 ]] || { echo "FAIL: saved size"; exit 1; }
read -r r g b <<<"$line"
(( r > 200 && g < 60 && b < 60 )) || { echo "FAIL: the line is not in the saved picture"; exit 1; }
read -r r g b <<<"$edge"
(( r < 120 || g > 120 || b > 120 )) || { echo "FAIL: the undone rectangle is in the saved picture"; exit 1; }
# And it was on screen before the undo.
read -r r g b <<<"$(convert "$work/drawn.png" -format "%[fx:int(255*p{350,150}.r)] %[fx:int(255*p{350,150}.g)] %[fx:int(255*p{350,150}.b)]" info:)"
(( r > 200 && g < 60 && b < 60 )) || { echo "FAIL: the rectangle was never drawn"; exit 1; }
echo "pointer e2e ok"
