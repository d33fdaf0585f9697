#!/usr/bin/env bash
# The real program under Xvfb with a window manager (openbox): the full-screen show that idle
# minutes bring never covers what the class watches. A full-screen xterm stands for a slide
# show or a video. The recording OS layer reports ten hours without input (JT_FAKE_IDLE_MS);
# the windows in front are the real ones. The idle time is one minute (countdown.ini).
#   1. With the xterm full-screen in front, no window of the program covers it.
#   2. The xterm closed (the control): the idle time counts from then, so the show does not
#      come at once, and comes after the idle time.
# Usage: idle_show_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
for tool in openbox xterm xprop; do
  command -v $tool >/dev/null || { echo "SKIPPED: $tool is missing (scripts/install-deps.sh)"; exit "$E2E_SKIP"; }
done
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\nfsound=0\r\nfcountdown=1\r\n' \
  > "$work/data/lessontimer.ini"
printf '[countdown]\r\nfsaveenergy=1\r\nwaittime=1\r\nfautowallpaper=0\r\nfcountdownwindow=1\r\nleft=100\r\ntop=300\r\n' \
  > "$work/data/countdown.ini"
export JT_FAKE_IDLE_MS=36000000

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
exe=$1 work=$2
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.2; done
shows() { (xdotool search --onlyvisible --name '^全屏显示倒计时$' 2>/dev/null || true) | wc -l; }

xterm -fullscreen -title slides -bg navy &
term=$!
trap 'kill $term $wm 2>/dev/null || true' EXIT
id=$(e2e_wait_window '^slides$' 10) || { echo "FAIL: the xterm did not open"; exit 1; }
for _ in $(seq 25); do xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN && break; sleep 0.2; done
xprop -id "$id" _NET_WM_STATE | grep -q FULLSCREEN || { echo "FAIL: the xterm is not full-screen"; exit 1; }

e2e_start "$exe" "$work" --now "2026-12-15 07:50"
trap 'kill $pid $term $wm 2>/dev/null || true' EXIT
# The widget comes with the start-up timer, ten seconds after start; its idle check ticks
# every ten seconds from then.
e2e_wait_window '^中考高考倒计时$' 40 >/dev/null || { echo "FAIL: the countdown widget did not open"; exit 1; }
for second in $(seq 35); do
  [[ $(shows) -eq 0 ]] || { echo "FAIL: the show covered the full-screen window after $second s"; exit 1; }
  sleep 1
done
import -window root "$work/held.png"
# Navy fills the screen where the program's windows are not.
navy=$(convert "$work/held.png" -crop 200x200+1000+400 +repage -format '%[fx:mean.b > 0.4 && mean.r < 0.1]' info:)
[[ $navy == 1 ]] || { echo "FAIL: the full-screen window is covered"; exit 1; }
echo "ok: 35 s idle with the full-screen window in front, no show"

kill $term
wait $term 2>/dev/null || true
freed=$(date +%s)
# Not at once: the idle time counts from the moment the screen became free.
for _ in $(seq 40); do
  [[ $(shows) -eq 0 ]] || { echo "FAIL: the show came $(( $(date +%s) - freed )) s after the screen was free"; exit 1; }
  sleep 1
done
e2e_wait_window '^全屏显示倒计时$' 60 >/dev/null || { echo "FAIL: the show did not come (the control)"; exit 1; }
echo "ok: the show came $(( $(date +%s) - freed )) s after the screen was free"
import -window root "$work/show.png"
INNER
e2e_run_inside "$exe" "$work"
echo "PASS"
