#!/usr/bin/env bash
# The classroom countdown timer rings only once a teacher has started it. The real program runs
# five and a half minutes with the timer never opened, then "退出": the recording OS layer was
# asked for no hint.wav. The control, a second start: "倒计时" from the bar's menu, "减小十分钟"
# brings it to zero, and the same record then holds the bell, so the first check can fail.
# The moment is after the last lesson, with no spoken hour (which begins with hint.wav) due.
# Usage: timer_silent_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
# The bar's own bell (the board at a change of period, also when the program starts) gets a
# file of its own, so that hint.wav in the record can only be the timer's.
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\nfhide=0\r\ntop=0\r\nleft=600\r\nsoundfile=bar_bell.wav\r\n' \
  > "$work/data/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
exe=$1 work=$2
# quit: "退出", the last item of the bar's menu; waits until the program has ended.
quit() {
  xdotool mousemove 620 15 click 1
  sleep 0.8
  xdotool key Up sleep 0.2 key Return
  for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
  if kill -0 $pid 2>/dev/null; then echo "FAIL: 退出 did not end the program"; exit 1; fi
}

# --- five and a half minutes with the timer never opened -------------------------------------
export JT_FAKE_LOG="$work/silent_calls.txt"
e2e_start "$exe" "$work" --now "2026-12-15 20:01"
e2e_wait_window '^晴川讲台通$' 30 >/dev/null || { echo "FAIL: the bar did not appear"; exit 1; }
sleep 330
xdotool search --onlyvisible --name '^倒计时$' >/dev/null 2>&1 &&
  { echo "FAIL: the timer showed itself"; exit 1; }
quit
[[ -f "$work/silent_calls.txt" ]] || { echo "FAIL: the OS layer's record was not written"; exit 1; }
if grep -q "playSound .*hint.wav" "$work/silent_calls.txt"; then
  echo "FAIL: hint.wav rang though nobody opened the timer:"
  cat "$work/silent_calls.txt"
  exit 1
fi

# --- the control: the timer opened from the menu and brought to zero rings --------------------
export JT_FAKE_LOG="$work/opened_calls.txt"
e2e_start "$exe" "$work" --now "2026-12-15 20:01"
e2e_wait_window '^晴川讲台通$' 30 >/dev/null || { echo "FAIL: the bar did not appear again"; exit 1; }
sleep 1
shown() { xdotool search --onlyvisible --name '^倒计时$' >/dev/null 2>&1; }
opened=0
for _ in 1 2 3; do
  xdotool mousemove 620 15 click 1
  sleep 0.8
  # "倒计时" follows the submenus 中考高考倒计时 and 文件秒开 and "截图,,,".
  for _ in $(seq 8); do xdotool key Down sleep 0.15; done
  xdotool key Return
  for _ in $(seq 25); do shown && { opened=1; break; }; sleep 0.2; done
  ((opened)) && break
  xdotool key Escape
done
((opened)) || { echo "FAIL: 倒计时 did not show the timer"; exit 1; }
win=$(xdotool search --onlyvisible --name '^倒计时$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
# "︾" (减小十分钟), second button of the second row: zero, then "时间到！" with its bell.
xdotool mousemove $((X + 39)) $((Y + 39)) click 1
sleep 2.5
import -window root "$work/time_up.png"
quit
grep -q "playSound .*hint.wav" "$work/opened_calls.txt" || {
  echo "FAIL: the opened timer brought to zero did not ring (the check above proves nothing):"
  cat "$work/opened_calls.txt"; exit 1; }
exit 0
INNER
e2e_run_inside "$exe" "$work"
echo "PASS"
