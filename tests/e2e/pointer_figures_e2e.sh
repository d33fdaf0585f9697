#!/usr/bin/env bash
# The real program under Xvfb: with the pointer started at launch (--pointer), the figure panel
# is opened from the toolbar, a right triangle is dragged and a polygon is built by clicks with
# the mouse; the screen shows both. One undo takes the whole polygon away and leaves the
# triangle. Usage: pointer_figures_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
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
# The toolbar docks at the right edge and grows with its panels: read its place each time.
at() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.5
}
# A figure button: the panel toggle SpeedButton49 sits at (14, 71) in the left strip, the
# figure panel below the eraser button at (0, 97), three buttons of 30 × 24 to a row.
figure() {
  at 25 83
  at $(( ($1 % 3) * 30 + 15 )) $(( 97 + ($1 / 3) * 24 + 12 ))
}
drag() {
  xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) \
    sleep 0.1 mousemove "$3" "$4" sleep 0.1 mouseup 1
  sleep 0.4
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

figure 1                    # SpeedButton44: right triangle
drag 100 100 400 400        # right angle at (100, 400)
figure 19                   # SpeedButton70: polygon
click 600 150
click 900 150
click 900 450
click 700 500
click 603 152               # near the first vertex: closed
xdotool mousemove 1000 650
sleep 0.5
import -window root "$work/figures.png"
at $((38 + 28 + 12)) $((74 + 11))   # SpeedButton23: undo
xdotool mousemove 1000 650
sleep 0.5
import -window root "$work/undone.png"
INNER
e2e_run_inside "$exe" "$work"

px() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
red() {
  local r g b
  read -r r g b <<<"$(px "$1" "$2" "$3")"
  (( r > 200 && g < 60 && b < 60 ))
}
check() {  # check <picture> <what> <red|plain> x y ...
  local picture=$1 what=$2 want=$3
  shift 3
  while (($#)); do
    if [[ $want == red ]]; then red "$picture" "$1" "$2" || { echo "FAIL: $what: no red at $1,$2"; exit 1; }
    else ! red "$picture" "$1" "$2" || { echo "FAIL: $what: red at $1,$2"; exit 1; }; fi
    shift 2
  done
}
check "$work/figures.png" "triangle" red 100 250 250 400 250 250
check "$work/figures.png" "triangle inside" plain 150 300 300 200
check "$work/figures.png" "polygon" red 750 150 900 300 800 475 650 325
check "$work/figures.png" "polygon inside" plain 780 300
check "$work/undone.png" "triangle after undo" red 100 250 250 400 250 250
check "$work/undone.png" "polygon after undo" plain 750 150 900 300 800 475 650 325
echo "pointer figures e2e ok"
