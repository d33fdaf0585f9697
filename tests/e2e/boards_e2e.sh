#!/usr/bin/env bash
# The real program under Xvfb: with the pointer started at launch (--pointer), "白板" shows the
# whiteboard; the navigator goes to page 2, where a line is drawn with the mouse; back on page 1
# the line is gone, and on page 2 again it is there. The navigator's page text changes with the
# page, so a click that missed its button cannot pass for a page change.
# Usage: boards_e2e.sh <classbell> <shipped data folder> <work folder>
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
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$X ty=$Y
eval "$(xdotool getdisplaygeometry --shell)"
sw=$WIDTH sh=$HEIGHT
# Panel6 lies at (38, 0) in the toolbar; buttons by their place in it.
tool() { xdotool mousemove $((tx + 38 + $1)) $((ty + $2)) click 1; sleep 0.5; }
# The navigator is centred at the bottom edge: "◀" left of the page text, "▶" right of it.
previous() { xdotool mousemove $((sw / 2 - 78)) $((sh - 20)) click 1; sleep 0.5; }
next() { xdotool mousemove $((sw / 2 + 40)) $((sh - 20)) click 1; sleep 0.5; }
shot() { xdotool mousemove 20 $((sh / 2)); sleep 0.3; import -window root "$work/$1.png"; }
tool 141 12                 # Panel2: 白板
shot page1
next
shot page2
tool 35 35                  # SpeedButton9: straight line
xdotool mousemove 200 400 mousedown 1 sleep 0.1 mousemove 450 400 sleep 0.1 mousemove 700 400 sleep 0.1 mouseup 1
sleep 0.4
shot page2_drawn
previous
shot page1_again
next
shot page2_again
echo "$sw $sh" > "$work/screen.txt"
INNER
e2e_run_inside "$exe" "$work"

read -r sw sh < "$work/screen.txt"
px() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
red() {
  local r g b
  read -r r g b <<<"$(px "$1" "$2" "$3")"
  (( r > 200 && g < 60 && b < 60 ))
}
light() {
  local r g b
  read -r r g b <<<"$(px "$1" "$2" "$3")"
  (( r > 220 && g > 220 && b > 220 ))
}
# The navigator's page text, as pixels.
label() { convert "$work/$1.png" -crop "80x26+$((sw / 2 - 60))+$((sh - 34))" +repage "$work/$1_label.png"; }
same() { [[ $(compare -metric AE "$work/$1_label.png" "$work/$2_label.png" null: 2>&1) == 0 ]]; }
for s in page1 page2 page1_again page2_again; do label "$s"; done

light "$work/page1.png" 640 300 || { echo "FAIL: no whiteboard after 白板"; exit 1; }
! same page1 page2 || { echo "FAIL: the page text did not change after ▶"; exit 1; }
red "$work/page2_drawn.png" 450 400 || { echo "FAIL: no line drawn on page 2"; exit 1; }
same page1_again page1 || { echo "FAIL: ◀ did not return to page 1"; exit 1; }
! red "$work/page1_again.png" 450 400 || { echo "FAIL: page 1 shows the line of page 2"; exit 1; }
light "$work/page1_again.png" 450 400 || { echo "FAIL: page 1 is not the blank whiteboard"; exit 1; }
same page2_again page2 || { echo "FAIL: ▶ did not return to page 2"; exit 1; }
red "$work/page2_again.png" 450 400 || { echo "FAIL: page 2 lost its line"; exit 1; }
echo "boards e2e ok"
