#!/usr/bin/env bash
# The pointer as a teacher starts it, on the real program under Xvfb at 1920 × 1080: the bar's
# menu "电子教鞭", then "启动" on the toolbar. Every one of the 64 tool
# codes is chosen from the toolbar (main row, drop-down panels, and the figure panel behind ▲)
# and draws in a cell of its own: the table below says which buttons reach it, and the
# screenshots say how many pixels of its cell changed. After a stop and a new start ▲ still
# opens the figure panel. Escape in an open text box drops only the text: the pointer stays up
# and the drawing on screen. The seed fill fills a 600 × 600 rectangle completely on the white
# page, the whiteboard and the blackboard.
# Usage: pointer_lesson_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
mkdir -p "$work/shots"
printf '[info]\r\nautorun=0\r\nfhide=0\r\nform9top=60\r\n' > "$work/data/lessontimer.ini"
export E2E_SCREEN=1920x1080x24

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 10:20"
shots=$work/shots
shot() { import -window root "$shots/$1.png"; }
for _ in $(seq 50); do xdotool search --onlyvisible --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1

# The bar's menu: "外观", "设置...", then "电子教鞭" opens the toolbar at the right edge.
win=""
for _ in 1 2 3; do
  bar=$(xdotool search --onlyvisible --name '晴川讲台通' | head -1)
  eval "$(xdotool getwindowgeometry --shell "$bar")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  sleep 0.8
  xdotool key Down sleep 0.2 key Down sleep 0.2 key Down sleep 0.2 key Return
  win=$(e2e_wait_window '^电子教鞭  $' 5) && break
  xdotool key Escape
done
[[ -n "$win" ]] || { echo "FAIL: the bar's menu did not open the pointer toolbar"; exit 1; }
sleep 1
# Places are in toolbar coordinates; the toolbar docks at the right edge and grows with its
# panels, so its place is read before every click.
at() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.4
}
canvasUp() { xdotool search --onlyvisible --name '^电子教鞭$' >/dev/null 2>&1; }
start() {   # "启动": SpeedButton1, the start button of the left strip
  # After a stop the toolbar slides out to its tab: a click on the tab brings it back in full.
  eval "$(xdotool getwindowgeometry --shell "$win")"
  (( X + WIDTH > 1920 )) && at 7 22
  at 27 22
  for _ in $(seq 50); do canvasUp && break; sleep 0.2; done
  canvasUp || { shot no_start; echo "FAIL: 启动 did not start the pointer"; exit 1; }
  sleep 1
}
start

drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 n=12 i
  xdotool mousemove "$x0" "$y0" mousedown 1
  for ((i = 1; i <= n; i++)); do
    xdotool mousemove $(( x0 + (x1 - x0) * i / n )) $(( y0 + (y1 - y0) * i / n ))
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

# Every tool code: the toolbar points clicked to choose it, then what is done in its cell.
# Main-row buttons sit at Panel6 (x + 38); a drop-down panel opens from its ▼ and hangs at
# the place its anchor gives; ▲ (25, 83) opens the figure panel, three buttons of 30 × 24 to
# a row from (0, 97).
fig() { echo "25,83 $(( ($1 % 3) * 30 + 15 )),$(( 97 + ($1 / 3) * 24 + 12 ))"; }
tools=(
  "1|73,11|drag"             "2|73,35|drag"            "12|73,59|drag"
  "4|101,11|drag"            "44|101,35|drag"          "3|126,11|drag"
  "33|126,36|drag"           "7|154,10|click"          "8|154,30|click"
  "5|131,60|text"            "6|45,84|erase"
  "66|60,79 48,109|erase"    "60|60,79 48,131|erase"   "61|60,79 48,153|erase"
  "40|114,8 106,26|drag"     "401|114,8 106,48|drag"   "402|114,8 106,70|drag"
  "403|114,8 106,92|arc"     "405|114,8 106,114|arc"   "440|114,31 106,50|drag"
  "330|139,31 131,51|drag"   "331|139,31 131,73|drag"  "332|139,31 131,95|drag"
  "333|139,31 131,117|drag"  "30|139,8 131,26|drag"    "9|139,8 131,48|drag"
  "90|139,8 131,70|drag"     "91|139,8 131,92|drag"    "20|86,31 78,50|drag"
  "21|86,31 78,72|drag"      "22|86,31 78,94|axis"     "23|86,31 78,116|drag"
  "120|86,55 78,74|drag"     "121|86,55 78,96|drag"    "1001|86,7 78,26|drag"
  "1002|86,7 78,48|drag"     "1003|86,7 78,70|drag"    "1005|86,7 78,92|drag"
  "1006|86,7 78,114|drag"
  "101|$(fig 0)|drag"        "102|$(fig 1)|drag"       "103|$(fig 2)|drag"
  "104|$(fig 3)|drag"        "105|$(fig 4)|drag"       "106|$(fig 5)|drag"
  "107|$(fig 6)|drag"        "108|$(fig 7)|drag"       "109|$(fig 8)|drag"
  "110|$(fig 9)|drag"        "111|$(fig 10)|drag"      "112|$(fig 11)|drag"
  "113|$(fig 12)|drag"       "114|$(fig 13)|drag"      "115|$(fig 14)|drag"
  "122|$(fig 15)|parabola"   "123|$(fig 16)|drag"      "124|$(fig 17)|drag"
  "125|$(fig 18)|protractor" "126|$(fig 19)|polygon"   "1220|$(fig 20)|bezier"
  "88|131,85|select"         "116|100,60|fill 3"       "1161|115,56 122,89|fill 4"
  "117|115,56 122,133|pick"
)
# The cells: ten columns of 165 × 130 from the left, seven rows from y = 150 (clear of the
# toolbar at the right edge and of the lesson hint at the top left); the cell under the
# countdown widget in the middle of the screen is left out.
centre() {
  local i=$1
  (( i >= 35 )) && i=$((i + 1))
  echo "$(( 83 + 165 * (i % 10) )) $(( 215 + 130 * (i / 10) ))"
}
declare -A cellOf
i=0
for t in "${tools[@]}"; do cellOf[${t%%|*}]=$i; i=$((i + 1)); done
# The erasers work over the free pen's stroke, in its cell; the fills inside the rectangle's
# and the circle's outlines.
act() {
  local kind=$1 cx=$2 cy=$3 code=$4
  case $kind in
    drag) drag $((cx - 70)) $((cy - 45)) $((cx + 70)) $((cy + 45)) ;;
    click) click "$cx" "$cy" ;;
    text) click $((cx - 60)) "$cy"; xdotool type --delay 30 "Ab"; xdotool key Return; sleep 0.3 ;;
    erase) # pressed on the free pen's diagonal (a little further along it for each eraser)
           # and dragged across it
      read -r px py <<<"$(centre "${cellOf[1]}")"
      local d
      case $code in 6) d=-60 ;; 66) d=-25 ;; 60) d=10 ;; *) d=45 ;; esac
      drag $((px + d)) $((py + d * 9 / 14)) $((px + d + 25)) $((py + d * 9 / 14 - 40)) ;;
    arc) drag "$cx" "$cy" $((cx + 50)) "$cy"; drag "$cx" $((cy - 55)) $((cx - 30)) $((cy - 45)) ;;
    axis) click $((cx - 70)) $((cy - 30)); click $((cx + 70)) $((cy - 28)); click $((cx + 68)) $((cy + 40))
          click $((cx + 70)) $((cy + 41)) ;;
    parabola) drag $((cx - 70)) $((cy + 40)) $((cx + 70)) $((cy + 40)); drag "$cx" $((cy + 40)) "$cx" $((cy - 50)) ;;
    protractor) click $((cx - 50)) $((cy + 40)); drag $((cx + 60)) $((cy + 40)) $((cx - 50)) $((cy - 50)) ;;
    polygon) click $((cx - 70)) $((cy - 45)); click $((cx + 70)) $((cy - 45)); click $((cx + 70)) $((cy + 45))
             click $((cx - 68)) $((cy - 43)) ;;
    bezier) drag $((cx - 70)) $((cy + 40)) $((cx + 70)) $((cy + 40)); drag "$cx" "$cy" "$cx" $((cy - 50))
            drag $((cx + 60)) $((cy - 50)) "$cx" $((cy - 50)) ;;
    select) drag $((cx - 70)) $((cy - 45)) $((cx + 70)) $((cy + 45)) ;;
    pick) xdotool mousemove "$cx" "$cy"; sleep 0.5 ;;
  esac
}

# A white page to draw on: colour key w, "全页填充" from the fills' panel, colour key r (red).
xdotool key w; sleep 0.2
at 115 56; at 122 111
xdotool key r; sleep 0.2
xdotool mousemove 1000 1070; sleep 0.3
shot start
prev=start
printf 'code\tbuttons\tcell\tpixels changed\n' > "$work/tools.tsv"
for t in "${tools[@]}"; do
  IFS='|' read -r code path gesture <<<"$t"
  for p in $path; do at "${p%,*}" "${p#*,}"; done
  read -r cx cy <<<"$(centre "${cellOf[$code]}")"
  read -r kind arg <<<"$gesture"
  if [[ $kind == fill ]]; then
    # Inside the outline drawn by code $arg, left of its centre mark.
    read -r fx fy <<<"$(centre "${cellOf[$arg]}")"
    click $((fx - 40)) "$fy"
    cx=$fx cy=$fy
  else
    act "$kind" "$cx" "$cy" "$code"
  fi
  [[ $kind == pick ]] || xdotool mousemove 1000 1070
  sleep 0.3
  shot "t$code"
  # The cell the tool worked in (the erasers: the pen's).
  [[ $kind == erase ]] && read -r cx cy <<<"$(centre "${cellOf[1]}")"
  convert "$shots/$prev.png" -crop 160x130+$((cx - 80))+$((cy - 65)) +repage "$shots/cell_before.png"
  convert "$shots/t$code.png" -crop 160x130+$((cx - 80))+$((cy - 65)) +repage "$shots/cell_after.png"
  changed=$(compare -metric AE "$shots/cell_before.png" "$shots/cell_after.png" null: 2>&1 || true)
  printf '%s\t%s\t%s,%s\t%s\n' "$code" "$path" "$cx" "$cy" "$changed" >> "$work/tools.tsv"
  prev=t$code
  [[ $kind == select ]] && { click 1500 1040; xdotool mousemove 1000 1070; sleep 0.3; shot "t${code}_dropped"; prev=t${code}_dropped; }
done

# Stop and start again: ▲ still opens the figure panel, and a cuboid (code 111) draws.
at 27 22
sleep 1
canvasUp && { echo "FAIL: 关闭 did not stop the pointer"; exit 1; }
start
shot restarted
for p in $(fig 10); do at "${p%,*}" "${p#*,}"; done
drag 300 300 600 500
xdotool mousemove 1000 1070; sleep 0.3
shot restart_cuboid

# Escape in an open text box: the text goes, the pointer and the drawing stay.
at 73 11                                  # free pen
drag 200 900 700 900
at 131 60                                 # text
click 300 800
xdotool type --delay 30 "Esc"
xdotool key Escape
sleep 0.8
canvasUp || { echo "FAIL: Escape in the text box ended the pointer"; exit 1; }
xdotool mousemove 1000 1070; sleep 0.3
shot escape_in_text

# The seed fill of a 600 × 600 rectangle on the white page, the whiteboard and the blackboard:
# a red outline, filled green.
fillRectangle() {
  at 126 11                               # rectangle
  xdotool key r; sleep 0.2
  drag 300 200 900 800
  at 100 60                               # seed fill
  xdotool key g; sleep 0.2
  click 600 500                           # on the rectangle's centre mark: the rectangle fills
  xdotool mousemove 1000 1070; sleep 0.5
  shot "fill_$1"
}
at 46 50                                  # clear all
xdotool key w; sleep 0.2
at 115 56; at 122 111                     # white page
fillRectangle page
at 179 12                                 # whiteboard
sleep 1
fillRectangle whiteboard
at 179 36                                 # blackboard
sleep 1
fillRectangle blackboard
xdotool key Escape
sleep 0.8
canvasUp && { echo "FAIL: Escape on the canvas did not end the pointer"; exit 1; }
exit 0
INNER
e2e_run_inside "$exe" "$work"

fail=0
# Every tool changed pixels in its cell.
while IFS=$'\t' read -r code buttons cell changed; do
  [[ $code == code ]] && continue
  # The protractor leaves only the dot at its end (its angle and bisector are options).
  if [[ ! $changed =~ ^[0-9]+$ ]] || (( changed < 10 )); then
    echo "FAIL: tool $code (buttons $buttons) changed $changed pixels at $cell"
    fail=1
  fi
done < "$work/tools.tsv"
(( $(grep -c . "$work/tools.tsv") == 65 )) || { echo "FAIL: not every tool code was tried"; fail=1; }
column -t -s $'\t' "$work/tools.tsv"

# Pixels of a 1920 × 1080 screenshot that are not `colour` (within 6 %) in a rectangle.
notColour() {  # notColour <picture> <colour> <w>x<h>+<x>+<y>
  convert "$1" -crop "$3" +repage -fuzz 6% -fill white -opaque "$2" -fill black +opaque white \
    -format '%[fx:round((1-mean)*w*h)]' info:
}
changedPixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
cuboid=$(changedPixels "$work/shots/restarted.png" "$work/shots/restart_cuboid.png")
echo "after a restart the cuboid changed $cuboid pixels"
[[ $cuboid =~ ^[0-9]+$ ]] && (( cuboid > 200 )) || { echo "FAIL: no figure tool after a restart"; fail=1; }
# The free pen's line is still on screen after Escape in the text box.
line=$(notColour "$work/shots/escape_in_text.png" 'rgb(255,0,0)' 400x3+250+899)
echo "pixels of the line not red after Escape in the text box: $line"
(( line < 40 )) || { echo "FAIL: the drawing went with Escape in the text box"; fail=1; }
for page in page whiteboard blackboard; do
  left=$(notColour "$work/shots/fill_$page.png" 'rgb(0,128,0)' 590x590+305+205)
  echo "fill on the $page: $left of 348100 pixels inside the rectangle not filled"
  (( left == 0 )) || { echo "FAIL: the fill on the $page left $left pixels"; fail=1; }
done
(( fail == 0 )) || exit 1
echo "pointer lesson e2e ok"
