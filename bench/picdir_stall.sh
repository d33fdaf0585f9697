#!/usr/bin/env bash
# The window thread's longest stall while the picture folder's server stops answering. The real
# program runs under Xvfb with its picture folder (`picdir`) on a FUSE mount served by a process
# of this script's own (bench/slow_folder_fuse.py); with the full-screen show changing photos
# every six seconds, that process is stopped (SIGSTOP), so every listing, check and read of the
# folder waits as on a dead school server; the show is closed and opened again meanwhile. The
# same steps run before with the server answering, for comparison (the show's own painting at
# full screen counts in both). The program reports its window thread's stalls
# (JT_REPORT_STALLS) once a second.
# Usage: picdir_stall.sh <build folder>. Needs root, /dev/fuse and Debian's python3-fusepy:
# without them it says so on standard error and prints no figure.
set -euo pipefail
build=$1
exe="$build/bin/classbell"
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ ! -e /dev/fuse ]] || ! /usr/bin/python3 -c 'import fusepy' 2>/dev/null; then
  echo "picdir_stall.sh: skipped: needs /dev/fuse and python3-fusepy" >&2
  exit 0
fi
work=$(mktemp -d)
server=""
cleanup() {
  if [[ -n $server ]]; then kill -CONT "$server" 2>/dev/null || true; fi
  umount -l "$work/mnt" 2>/dev/null || true
  if [[ -n $server ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data" "$work/photos" "$work/mnt"
cp -r "$root/data/." "$work/data/"
for c in red green blue orange; do convert -size 1920x1080 "xc:$c" "$work/photos/$c.jpg"; done
/usr/bin/python3 "$root/bench/slow_folder_fuse.py" "$work/photos" "$work/mnt" 2>"$work/fuse.log" &
server=$!
for _ in $(seq 50); do [[ -f $work/mnt/red.jpg ]] && break; sleep 0.1; done
if [[ ! -f $work/mnt/red.jpg ]]; then
  echo "picdir_stall.sh: skipped: the FUSE mount failed: $(cat "$work/fuse.log")" >&2
  exit 0
fi
printf '[info]\r\nftransparent=0\r\nautorun=0\r\ntop=0\r\nleft=900\r\nfsound=0\r\nfcountdown=1\r\n' \
  > "$work/data/lessontimer.ini"
printf '[countdown]\r\nexamyear=2026\r\nexammon=6\r\nexamday=15\r\nfcountdownwindow=1\r\nfautowallpaper=0\r\nnochangeoldwallpaper=0\r\nfsaveenergy=0\r\nfautochange=1\r\nchangeinterval=0.1\r\nleft=100\r\ntop=200\r\npicdir=%s/\r\n' \
  "$work/mnt" > "$work/data/countdown.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 work=$2 server=$3
now() { date +%s%3N; }
visible() { (xdotool search --onlyvisible --name "$1" 2>/dev/null || true) | wc -l; }
openShow() {  # "全屏" from the widget's menu (second item from the bottom)
  eval "$(xdotool search --onlyvisible --name '^中考高考倒计时$' getwindowgeometry --shell | head -5)"
  for _ in 1 2 3; do
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 20)) click 3
    sleep 0.8
    xdotool key Up sleep 0.2 key Up sleep 0.2 key Return
    for _ in $(seq 20); do [[ $(visible '^全屏显示倒计时$') -ge 1 ]] && return 0; sleep 0.25; done
    xdotool key Escape
  done
  return 1
}
JT_PLATFORM=fake JT_REPORT_STALLS=1 "$exe" --data-dir "$work/data" --now "2026-03-05 07:50" \
  > "$work/out.txt" 2>/dev/null &
pid=$!
trap 'kill -CONT $server 2>/dev/null || true; kill -KILL $pid 2>/dev/null || true' EXIT
for _ in $(seq 80); do [[ $(visible '^中考高考倒计时$') -ge 1 ]] && break; sleep 0.25; done
sleep 1
# The same steps with the server answering, then stopped: the show changes its photo, is
# closed by a click and opened again from the widget's menu.
steps() {
  sleep 8  # a photo change
  xdotool mousemove 640 300 click 1
  sleep 1
  openShow || { echo "picdir_stall.sh: the show did not open again" >&2; exit 1; }
  sleep 8
}
openShow || { echo "picdir_stall.sh: the full-screen show did not open" >&2; exit 1; }
sleep 2  # the first photo listed and shown
opened=$(now)
steps
stopped=$(now)
kill -STOP "$server"
steps
ended=$(now)
# Threads of the program waiting inside the FUSE file system: the stop really reached it.
blocked=0
for t in /proc/$pid/task/*; do
  grep -qE 'fuse|request_wait' "$t/wchan" 2>/dev/null && blocked=$((blocked + 1))
done
kill -CONT "$server"
kill -KILL "$pid"
longest() { awk -v from="$1" -v to="$2" \
  '$1 == "window_thread_stall_ms" && $2 > from && $2 <= to { if ($3 > m) m = $3 } END { print m + 0 }' \
  "$work/out.txt"; }
echo "window_thread_longest_stall_ms_picdir_server_answering: $(longest "$opened" "$stopped")"
echo "window_thread_longest_stall_ms_picdir_server_stopped: $(longest "$stopped" "$ended")"
echo "picdir_server_stopped_program_threads_waiting_on_it: $blocked"
INNER
chmod +x "$work/inside.sh"
xvfb-run -a -s '-screen 0 1920x1080x24' "$work/inside.sh" "$exe" "$work" "$server" 2>/dev/null
