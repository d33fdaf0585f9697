#!/usr/bin/env bash
# The real program under Xvfb with a window manager (openbox): the pointer toolbar is opened
# from the bar's menu ("电子教鞭") and started with "启动"; a line is drawn with the mouse and
# Escape ends the pointer. The annotated screen is then in the "板书" folder of the data folder,
# as a JPEG named by class, subject and time, with the line in it.
# Usage: pointer_autosave_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
command -v openbox >/dev/null 2>&1 || { echo "SKIPPED: $(basename "$0"): missing openbox (apt-get install openbox)"; exit "$E2E_SKIP"; }
e2e_prepare "$data" "$work"
# The bar alone at the top; nothing else opens by itself.
printf '[info]\r\nclassname=1703\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\nfhide=0\r\nfsound=0\r\nfhintwindow=0\r\nfkejian=0\r\nfcountdown=0\r\ndianmin=0\r\njiaobian=0\r\nlessonhint=0\r\ntop=0\r\nleft=600\r\nform9top=200\r\n' \
  > "$work/data/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
work=$2
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
sleep 1
e2e_start "$1" "$2" --now "2026-12-15 10:20"
trap 'kill $pid $wm 2>/dev/null || true' EXIT
e2e_wait_window '晴川讲台通' 15 >/dev/null || { echo "FAIL: the bar did not open"; exit 1; }
sleep 1
toolbar() { xdotool search --onlyvisible --name '^电子教鞭  $' 2>/dev/null | head -1 || true; }
# "电子教鞭" is the third item of the bar's menu (after the submenu 外观 and 设置...). On a busy
# machine the first click can come before the bar takes input: the menu is tried again.
win=""
for _ in 1 2 3; do
  xdotool mousemove 620 15 click 1
  sleep 0.8
  xdotool key Down sleep 0.15 key Down sleep 0.15 key Down sleep 0.15 key Return
  for _ in $(seq 25); do win=$(toolbar); [[ -n $win ]] && break; sleep 0.2; done
  [[ -n $win ]] && break
  xdotool key Escape
done
[[ -n $win ]] || { echo "FAIL: 电子教鞭 from the bar's menu did not open the toolbar"; exit 1; }
sleep 1.5   # the toolbar slides to the edge
eval "$(xdotool getwindowgeometry --shell "$win")"
echo "toolbar at $X,$Y"
# "启动" (SpeedButton1) lies at (16, 0, 22, 44) in the toolbar.
started=0
for _ in 1 2 3; do
  xdotool mousemove $((X + 27)) $((Y + 22)) click 1
  for _ in $(seq 25); do
    xdotool search --onlyvisible --name '^电子教鞭$' >/dev/null 2>&1 && { started=1; break; }
    sleep 0.2
  done
  ((started)) && break
done
((started)) || { echo "FAIL: 启动 did not start the pointer"; exit 1; }
sleep 1
# Under the window manager the toolbar stays above the full-screen canvas (the frozen desktop
# is black there; the toolbar's buttons are light).
win=$(toolbar)
[[ -n $win ]] || { echo "FAIL: the toolbar went with the start"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root "$work/started.png"
light=$(convert "$work/started.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -colorspace Gray \
        -format '%[fx:mean]' info:)
echo "toolbar area at ${X},${Y} ${WIDTH}x${HEIGHT}, mean brightness $light"
awk -v m="$light" 'BEGIN { exit !(m > 0.3) }' || { echo "FAIL: the canvas covers the toolbar"; exit 1; }
# The free pen is the tool at the start: a red stroke across the middle.
xdotool mousemove 200 400 mousedown 1 sleep 0.1 mousemove 400 400 sleep 0.1 mousemove 600 400 \
  sleep 0.1 mousemove 800 400 sleep 0.1 mouseup 1
sleep 0.5
import -window root "$work/drawn.png"
xdotool key Escape
for _ in $(seq 50); do
  compgen -G "$work/data/板书/*.jpg" >/dev/null && break
  sleep 0.2
done
sleep 0.5
if xwininfo -name '电子教鞭' 2>/dev/null | grep -q 'IsViewable'; then
  echo "FAIL: the canvas is still on screen after Escape"; exit 1
fi
INNER
e2e_run_inside "$exe" "$work"

shopt -s nullglob
saved=("$work/data/板书"/*.jpg)
(( ${#saved[@]} == 1 )) || { echo "FAIL: expected one picture in 板书, found ${#saved[@]}: ${saved[*]-}"; exit 1; }
name=$(basename "${saved[0]}")
echo "kept: $name"
[[ $name =~ ^1703班\ .*\ 2026年12月15日10时2[0-9]分[0-9]+秒\.jpg$ ]] || { echo "FAIL: the name is not class, subject and time"; exit 1; }
size=$(identify -format '%wx%h' "${saved[0]}")
[[ "$size" == 1280x720 ]] || { echo "FAIL: kept picture is $size"; exit 1; }
px() { convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
read -r r g b <<<"$(px "${saved[0]}" 500 400)"
echo "line pixel $r $g $b"
(( r > 200 && g < 80 && b < 80 )) || { echo "FAIL: the line is not in the kept picture"; exit 1; }
echo "pointer auto-save e2e ok"
