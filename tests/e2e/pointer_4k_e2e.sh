#!/usr/bin/env bash
# The real program on a 3840×2160 screen at 200 % display scaling: the pointer freezes a desktop
# of random pixels, and the canvas shows it pixel for pixel (no pixel was shrunk and stretched
# back); a diagonal drawn with the mouse steps one device pixel per row, not in 2×2 blocks.
# Usage: pointer_4k_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
command -v python3 >/dev/null 2>&1 || { echo "SKIPPED: $(basename "$0"): missing python3"; exit "$E2E_SKIP"; }
printf '[info]\r\nautorun=0\r\nfhide=0\r\nform9top=60\r\n' > "$work/data/lessontimer.ini"
export E2E_SCREEN=3840x2160x24 QT_SCALE_FACTOR=2
# A desktop no scaling keeps: random grey pixels.
convert -size 3840x2160 xc:gray50 -attenuate 2 +noise Uniform -colorspace gray -type truecolor \
  "$work/desktop.png"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
work=$2
# A client that stays connected, so that the server keeps the root window's picture (the last
# client leaving resets it to black).
xdotool search --sync --name '^no such window, held open$' >/dev/null 2>&1 &
holder=$!
timeout 60 display -window root "$work/desktop.png" || true
import -window root "$work/before.png"
e2e_start "$1" "$2" --pointer --now "2026-12-15 10:20"
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name '^电子教鞭  $' 2>/dev/null | head -1 || true)
  [[ -n "$win" ]] && xdotool search --name '^电子教鞭$' >/dev/null 2>&1 && break
  sleep 0.2
done
[[ -n "$win" ]] || { echo "FAIL: no pointer toolbar"; exit 1; }
sleep 2
import -window root "$work/frozen.png"
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$X ty=$Y
echo "toolbar at $tx,$ty (device pixels)"
# Panel6 lies at (38, 0) in the toolbar, in window pixels: twice as many device pixels.
click() { xdotool mousemove $((tx + 2 * (38 + $1))) $((ty + 2 * $2)) click 1; sleep 0.5; }
click 35 35                 # SpeedButton9: straight line
xdotool mousemove 1200 1000 mousedown 1 sleep 0.1 mousemove 1500 1300 sleep 0.1 \
  mousemove 1800 1600 sleep 0.1 mouseup 1
sleep 0.8
import -window root "$work/drawn.png"
xdotool key Escape
sleep 0.5
kill "$holder" 2>/dev/null || true
INNER
e2e_run_inside "$exe" "$work"

# The frozen picture against the desktop, away from the toolbar (top left) and the brand label
# (top right): not one pixel differs.
diff=$(compare -metric AE -crop 3000x1700+400+400 "$work/before.png" "$work/frozen.png" null: 2>&1 || true)
echo "pixels that differ from the desktop: $diff"
[[ "$diff" == 0 ]] || { echo "FAIL: the frozen picture is not the desktop pixel for pixel"; exit 1; }

# The diagonal (x = y + 200): on each row its left edge is one pixel right of the row above.
convert "$work/drawn.png" -crop 800x500+1050+1100 +repage -depth 8 rgb:"$work/line.rgb"
python3 - "$work/line.rgb" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
w, h = 800, 500
edges = []
for y in range(h):
    row = data[y * w * 3:(y + 1) * w * 3]
    xs = [x for x in range(w) if row[3 * x] > 200 and row[3 * x + 1] < 60 and row[3 * x + 2] < 60]
    edges.append(xs[0] if xs else None)
steps = [b - a for a, b in zip(edges, edges[1:]) if a is not None and b is not None]
print("rows with the line:", len(steps) + 1, "steps:", sorted(set(steps)))
if len(steps) < 400:
    sys.exit("FAIL: the line is not where it was drawn")
if any(s != 1 for s in steps):
    sys.exit("FAIL: the diagonal steps in blocks")
PY
echo "pointer 4K e2e ok"
