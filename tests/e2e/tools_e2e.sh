#!/usr/bin/env bash
# The real program under Xvfb with the small tools. "截图,,," from the bar's menu freezes the
# screen; a dragged rectangle is saved as a JPEG through the save dialog and its size and pixels
# are checked against that part of the screen. "倒计时" shows the timer; "增加一分钟" and a pause
# change what it shows (read through the accessibility bus); "减小十分钟" brings it to
# "时间到！", and the recording OS layer shows the bell once the program has ended.
# Usage: tools_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || ! command -v dbus-launch >/dev/null; then
  echo "FAIL: reading the timer needs python3-pyatspi and dbus-x11 (scripts/install-deps.sh)"; exit 1
fi
e2e_prepare "$data" "$work"
mkdir -p "$work/out"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\nfhide=0\r\nfsound=0\r\ntop=0\r\nleft=600\r\n' \
  > "$work/data/lessontimer.ini"
# A desktop to freeze: coloured bands and shapes, so that a shifted region shows.
convert -size 1280x720 gradient:'#2050a0-#e0c040' -fill '#c02020' -draw 'rectangle 250,350 420,470' \
  -fill '#20a040' -draw 'circle 560,480 600,540' -fill white -draw 'rectangle 300,520 680,540' \
  "$work/desktop.png"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
work=$2
# The desktop picture in a window of its own at the top left, under the program's windows.
display -geometry +0+0 "$work/desktop.png" 2>/dev/null &
picture=$!
for _ in $(seq 50); do xdotool search --onlyvisible --name 'desktop.png' >/dev/null 2>&1 && break; sleep 0.2; done
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
spi=$!
trap 'kill $picture $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 JT_FAKE_LOG="$work/fake_calls.txt"
e2e_start "$1" "$2" --now "2026-12-15 07:50"
trap 'kill $pid $picture $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdotool search --onlyvisible --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1

# menu_item <presses of Down>: opens the bar's menu and chooses the item that many places down
# (截图 and 倒计时 follow the submenu 中考高考倒计时 and 文件秒开).
# On a busy machine the first click can come before the bar takes input; <check> says whether
# the command was taken, else the menu is tried again.
menu_item() {
  local downs=$1 check=$2
  for _ in 1 2 3; do
    xdotool mousemove 620 15 click 1
    sleep 0.8
    for _ in $(seq "$downs"); do xdotool key Down sleep 0.15; done
    xdotool key Return
    for _ in $(seq 25); do eval "$check" && return 0; sleep 0.2; done
    xdotool key Escape
  done
  return 1
}
# The timer's label, as the accessibility bus reads it.
timer_text() {
  /usr/bin/python3 - <<'PY'
import pyatspi, re
desktop = pyatspi.Registry.getDesktop(0)
def walk(node, depth=0):
    if node is None or depth > 12:
        return
    name = node.name or ""
    if node.getRoleName() == "label" and (re.fullmatch(r"\+?\d+(:\d\d)?", name) or name == "时间到！"):
        print(name)
        raise SystemExit
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)
for app in desktop:
    if app is not None:
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == "倒计时":
                walk(w)
PY
}
seconds_of() { local m=${1%%:*} s=${1##*:}; echo $((10#$m * 60 + 10#$s)); }

# --- the screenshot -------------------------------------------------------------------------
import -window root "$work/before.png"
frozen() { xdotool search --onlyvisible --name '^截图$' >/dev/null 2>&1; }
menu_item 7 frozen || { echo "FAIL: 截图,,, did not freeze the screen"; exit 1; }
sleep 0.5
xdotool mousemove 200 300 sleep 0.2 mousedown 1 sleep 0.1 mousemove 450 450 sleep 0.1 \
  mousemove 700 600 sleep 0.2
import -window root "$work/dragging.png"
xdotool mouseup 1
# Typing starts once the save dialog is there (a busy machine takes its time to open it; keys
# sent before would go elsewhere and leave the name cut short).
dialog=$(e2e_wait_window '^保存图像文件$' 20) || { echo "FAIL: the save dialog did not open"; exit 1; }
for _ in $(seq 25); do [[ $(xdotool getwindowfocus 2>/dev/null) == "$dialog" ]] && break; sleep 0.2; done
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 "$work/out/region.jpg"
xdotool key Return
sleep 1
import -window root "$work/saved_message.png"
xdotool key Return  # "保存成功!  …"
sleep 0.8
# On a busy machine the window may take a few seconds to go and the bar to come back.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^截图$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^截图$' >/dev/null 2>&1 && { echo "FAIL: the screenshot window stayed"; exit 1; }
e2e_wait_window '晴川讲台通' 10 >/dev/null || { echo "FAIL: the bar did not come back"; exit 1; }

# --- the countdown timer --------------------------------------------------------------------
shown() { xdotool search --onlyvisible --name '^倒计时$' >/dev/null 2>&1; }
menu_item 8 shown || { echo "FAIL: 倒计时 did not show the timer"; exit 1; }
win=$(xdotool search --onlyvisible --name '^倒计时$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$X ty=$Y
sleep 1.2
first=$(timer_text)
echo "timer shows $first"
[[ "$first" =~ ^[0-9]+:[0-9][0-9]$ ]] || { echo "FAIL: no time on the timer ($first)"; exit 1; }
import -window root "$work/timer.png"
# "∧" (增加一分钟) is the first button of the third row of the function panel.
xdotool mousemove $((tx + 13)) $((ty + 65)) click 1
sleep 1.2
more=$(timer_text)
echo "after 增加一分钟: $more"
gain=$(( $(seconds_of "$more") - $(seconds_of "$first") ))
(( gain >= 25 && gain <= 95 )) || { echo "FAIL: 增加一分钟 did not add a minute ($first → $more)"; exit 1; }
# A click on the digits pauses: the time stands still.
xdotool mousemove $((tx + 90)) $((ty + 30)) click 1
sleep 0.3
paused=$(timer_text)
sleep 2.5
still=$(timer_text)
echo "paused at $paused, 2.5 s later $still"
[[ "$paused" == "$still" ]] || { echo "FAIL: the pause did not stop the time"; exit 1; }
xdotool mousemove $((tx + 90)) $((ty + 30)) click 1  # on again
sleep 2.2
again=$(timer_text)
(( $(seconds_of "$again") < $(seconds_of "$still") )) || { echo "FAIL: the count did not resume ($still → $again)"; exit 1; }
# "︾" (减小十分钟), second button of the second row: zero, then "时间到！" at the next second.
xdotool mousemove $((tx + 39)) $((ty + 39)) click 1
sleep 2
up=$(timer_text)
echo "after 减小十分钟: $up"
import -window root "$work/time_up.png"
[[ "$up" == "时间到！" ]] || { echo "FAIL: the timer did not reach 时间到！ ($up)"; exit 1; }

# "退出", the last item of the menu: the program ends and writes what it asked of the OS layer.
xdotool mousemove 620 15 click 1
sleep 0.8
xdotool key Up sleep 0.2 key Return
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && { echo "FAIL: 退出 did not end the program"; exit 1; }
exit 0
INNER
e2e_run_inside "$exe" "$work"

saved="$work/out/region.jpg"
[[ -f "$saved" ]] || { echo "FAIL: nothing saved at $saved"; exit 1; }
size=$(identify -format '%wx%h' "$saved")
echo "saved $size"
[[ "$size" == 500x300 ]] || { echo "FAIL: the saved picture is $size, the rectangle 500x300"; exit 1; }
convert "$work/before.png" -crop 500x300+200+300 +repage "$work/expected.png"
# compare reports the difference on stderr and ends with 1 when the pictures are not identical.
error=$( (compare -metric MAE "$saved" "$work/expected.png" null: 2>&1 || true) | sed -E 's/.*\((.*)\)/\1/')
echo "mean difference from the screen: $error"
awk -v e="$error" 'BEGIN { exit !(e < 0.02) }' || { echo "FAIL: the saved pixels differ from the screen"; exit 1; }
grep -q "playSound $work/data/hint.wav" "$work/fake_calls.txt" || {
  echo "FAIL: no bell in the OS layer's record"; cat "$work/fake_calls.txt"; exit 1; }
echo "PASS"
