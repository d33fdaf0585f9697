#!/usr/bin/env bash
# The real program under Xvfb gives the teacher's own wallpaper back whenever the countdown
# picture should leave the desktop. The recording OS layer's wallpaper file stands for the
# desktop's setting. With the countdown embedded and renewed every six seconds, and the widget
# hidden (the default):
#   1. "退出" from the bar's menu gives the teacher's picture back, with its style;
#   2. SIGTERM (the session ending) runs the same closing steps: the picture comes back and the
#      bar writes its settings;
#   3. switching the countdown off in the settings dialog gives it back and no renewal puts the
#      countdown over it again;
#   4. a start with the countdown off that finds the countdown picture on the desktop (left by
#      a run that was killed) gives the teacher's picture back.
# Usage: wallpaper_giveback_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || ! command -v dbus-launch >/dev/null; then
  echo "FAIL: switching the countdown off needs python3-pyatspi and dbus-x11 (scripts/install-deps.sh)"
  exit 1
fi
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\nfsound=0\r\nfkejian=0\r\nfcountdown=1\r\n' \
  > "$work/data/lessontimer.ini"
printf '[countdown]\r\nfsaveenergy=0\r\nchangeinterval=0.1\r\nnochangeoldwallpaper=0\r\n' \
  > "$work/data/countdown.ini"
mkdir -p "$work/home"
convert -size 64x48 xc:orange "$work/home/own picture.jpg"
own="$work/home/own picture.jpg"
printf '%s\n10\n1\n' "$own" > "$work/desktop-wallpaper"
export JT_FAKE_WALLPAPER="$work/desktop-wallpaper"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
exe=$1 work=$2
here=$(dirname "$E2E_COMMON")
own="$work/home/own picture.jpg"
eval "$(dbus-launch --sh-syntax)"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
spi=$!
trap 'kill $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

desktop() { head -1 "$work/desktop-wallpaper"; }
# wait_desktop <path> <seconds>: until the desktop's wallpaper is that path.
wait_desktop() {
  local _
  for _ in $(seq $(($2 * 4))); do [[ "$(desktop)" == "$1" ]] && return 0; sleep 0.25; done
  return 1
}
expect_own() {
  [[ "$(desktop)" == "$own" && "$(sed -n 2p "$work/desktop-wallpaper")" == 10 &&
     "$(sed -n 3p "$work/desktop-wallpaper")" == 1 ]] ||
    { echo "FAIL: $1: the teacher's wallpaper was not given back"; cat "$work/desktop-wallpaper"; exit 1; }
  echo "ok: $1"
}
start() {
  "$exe" --data-dir "$work/data" --now "2026-12-15 07:50" &
  pid=$!
  trap 'kill $pid $spi $DBUS_SESSION_BUS_PID 2>/dev/null || true' EXIT
  for _ in $(seq 50); do xdotool search --onlyvisible --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
}
wait_end() {
  for _ in $(seq 75); do kill -0 $pid 2>/dev/null || return 0; sleep 0.2; done
  echo "FAIL: the program did not end after $1"; exit 1
}
# Ten seconds after start the countdown's wallpaper is composed and set.
wait_countdown() {
  wait_desktop "$work/data/wallpaper1.bmp" 40 || { echo "FAIL: no countdown wallpaper"; exit 1; }
}
# "退出" is the last item of the bar's menu; the menu is tried again on a busy machine.
quit_from_menu() {
  for _ in 1 2 3; do
    xdotool mousemove 620 15 click 1
    sleep 0.8
    xdotool key Up sleep 0.2 key Return
    for _ in $(seq 25); do kill -0 $pid 2>/dev/null || return 0; sleep 0.2; done
    xdotool key Escape
  done
}

# 1. 退出 with the widget hidden.
start
wait_countdown
[[ -z $(xdotool search --onlyvisible --name '^中考高考倒计时$' 2>/dev/null || true) ]] ||
  { echo "FAIL: the widget is shown"; exit 1; }
sleep 3  # a renewal or two on the way
quit_from_menu
wait_end 退出
expect_own "退出 with the widget hidden"

# 2. SIGTERM.
start
wait_countdown
xdotool search --onlyvisible --name '晴川讲台通' windowmove 610 0 >/dev/null 2>&1 || true
sleep 1
kill -TERM $pid
wait_end SIGTERM
expect_own SIGTERM
grep -aq $'^left=610\r$' "$work/data/lessontimer.ini" ||
  { echo "FAIL: SIGTERM did not run the bar's closing steps"; grep -a '^left' "$work/data/lessontimer.ini"; exit 1; }
echo "ok: the bar wrote its place on SIGTERM"

# 3. The countdown switched off in the settings dialog ("外观", then "设置...").
dialogs() { (xdotool search --onlyvisible --name '^晴川讲台通$' 2>/dev/null || true) | wc -l; }
start
wait_countdown
for _ in 1 2 3; do
  xdotool mousemove 620 15 click 1
  sleep 0.8
  xdotool key Down sleep 0.2 key Down sleep 0.2 key Return
  for _ in $(seq 25); do
    [[ $(dialogs) -ge 2 ]] && break 2
    sleep 0.2
  done
  xdotool key Escape
done
[[ $(dialogs) -ge 2 ]] || { echo "FAIL: the settings dialog did not open"; exit 1; }
sleep 1
timeout 10 /usr/bin/python3 "$here/press_accessible.py" 中考高考倒计时 "check box" ||
  { echo "FAIL: no check box 中考高考倒计时 in the settings dialog"; exit 1; }
sleep 0.5
timeout 10 /usr/bin/python3 "$here/press_accessible.py" 确定 "push button" || { echo "FAIL: no 确定"; exit 1; }
for _ in $(seq 40); do grep -aq $'^fcountdown=0\r$' "$work/data/lessontimer.ini" && break; sleep 0.25; done
grep -aq $'^fcountdown=0\r$' "$work/data/lessontimer.ini" || { echo "FAIL: the switch was not stored"; exit 1; }
wait_desktop "$own" 10 || true
expect_own "the countdown switched off"
# Renewals were due every six seconds: none comes now.
sleep 15
expect_own "fifteen seconds later"
kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
quit_from_menu
wait_end 退出

# 4. A run that was killed left the countdown on the desktop; this start has the countdown off.
printf '%s\n2\n0\n' "$work/data/wallpaper1.bmp" > "$work/desktop-wallpaper"
start
wait_desktop "$own" 40 || true
expect_own "a start with the countdown off"
kill -TERM $pid
wait_end SIGTERM
INNER
e2e_run_inside "$exe" "$work"
echo "PASS"
