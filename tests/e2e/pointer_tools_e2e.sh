#!/usr/bin/env bash
# The real program under Xvfb, the pointer started at launch (--pointer): the page is filled
# white, a word is written with the text tool and highlighted with highlighter 1, part of a red
# line is rubbed out with the small eraser, and a blue box is selected and dragged away. The
# screenshots show the word still dark under a yellow band, the line broken where it was
# erased, and the box at its new place with the screen back where it was.
# Usage: pointer_tools_e2e.sh <classbell> <shipped data folder> <work folder>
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
# Places are in toolbar coordinates; the tool row area Panel6 starts at x = 38.
at() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  xdotool mousemove $((X + $1)) $((Y + $2)) click 1
  sleep 0.5
}
# A drag in steps of about 8 pixels, so that every tool sees many moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 dx dy n i
  dx=$(( x1 - x0 )) dy=$(( y1 - y0 ))
  n=$(( (${dx#-} + ${dy#-}) / 8 ))
  (( n < 4 )) && n=4
  xdotool mousemove "$x0" "$y0" mousedown 1
  for ((i = 1; i <= n; i++)); do
    xdotool mousemove $(( x0 + (x1 - x0) * i / n )) $(( y0 + (y1 - y0) * i / n ))
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.5
}
key() { xdotool key "$1"; sleep 0.3; }
away() { xdotool mousemove 1000 650; sleep 0.5; }

key w                                  # white
at 115 56; at 122 111                  # fills drop-down, "全页填充"
key b                                  # black
at 131 60                              # SpeedButton12: text
xdotool mousemove 300 200 click 1
sleep 0.5
xdotool type --delay 30 "HIGHLIGHT"
xdotool key Return
sleep 0.5
away
import -window root "$work/text.png"
key y                                  # yellow
at 86 7; at 78 48                      # pens drop-down, "荧光刷1" (the width becomes 20)
drag 290 200 450 200
away
import -window root "$work/highlighted.png"
key r; key 4                           # red, width 4
at 73 35                               # SpeedButton9: straight line
drag 100 450 700 450
at 60 79; at 48 109                    # erasers drop-down, "小橡皮擦"
drag 350 450 450 450
key z                                  # blue
at 126 36                              # SpeedButton20: filled rectangle
drag 800 150 900 250
at 131 85                              # SpeedButton26: selection
drag 780 130 920 270
drag 850 200 1050 400                  # moved by (200, 200)
away
import -window root "$work/final.png"
INNER
e2e_run_inside "$exe" "$work"

px() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}
is() {  # is <picture> <red|blue|yellow|white> x y
  local r g b
  read -r r g b <<<"$(px "$1" "$3" "$4")"
  case $2 in
    red) (( r > 200 && g < 60 && b < 60 )) ;;
    blue) (( r < 60 && g < 60 && b > 200 )) ;;
    yellow) (( r > 200 && g > 200 && b < 60 )) ;;
    white) (( r > 240 && g > 240 && b > 240 )) ;;
  esac
}
check() {  # check <picture> <what> <colour> x y ...   ("not-<colour>" for its absence)
  local picture=$1 what=$2 want=$3
  shift 3
  while (($#)); do
    if [[ $want == not-* ]]; then
      ! is "$picture" "${want#not-}" "$1" "$2" || { echo "FAIL: $what: ${want#not-} at $1,$2"; exit 1; }
    else
      is "$picture" "$want" "$1" "$2" || { echo "FAIL: $what: not $want at $1,$2 ($(px "$picture" "$1" "$2"))"; exit 1; }
    fi
    shift 2
  done
}
# The share of dark pixels in a box (the strokes of the written word).
dark() {
  convert "$1" -crop "$2" +repage -colorspace Gray -threshold 30% -format "%[fx:1-mean]" info:
}
check "$work/text.png" "page filled white" white 200 300 900 600
word=$(dark "$work/text.png" 150x30+295+185)
awk -v d="$word" 'BEGIN { exit !(d > 0.05 && d < 0.6) }' || { echo "FAIL: no word written ($word dark)"; exit 1; }
check "$work/highlighted.png" "highlight band" yellow 295 228 440 170 370 235
check "$work/highlighted.png" "outside the band" white 370 250 470 200
lit=$(dark "$work/highlighted.png" 150x30+295+185)
awk -v d="$lit" -v w="$word" 'BEGIN { exit !(d > w * 0.7) }' || { echo "FAIL: the word is gone under the highlighter ($lit dark, was $word)"; exit 1; }
check "$work/final.png" "line ends" red 150 450 650 450 320 450 480 450
check "$work/final.png" "erased part of the line" not-red 360 450 400 450 440 450
check "$work/final.png" "box at its new place" blue 1010 360 1050 400 1090 440
check "$work/final.png" "where the box was" not-blue 810 160 850 200 890 240
check "$work/final.png" "highlighted word kept" yellow 295 228
echo "pointer tools e2e ok"
