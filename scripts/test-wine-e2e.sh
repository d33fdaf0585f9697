#!/usr/bin/env bash
# The real classbell.exe under Wine on an Xvfb display, from the portable zip unpacked into a
# fresh folder whose path has spaces and Chinese characters (scripts/package.sh writes the zip):
# the bar appears with its Chinese title and text, its menu opens, the roll-call panel draws a
# name from a GBK roster and writes the record, the autorun value lands in Wine's registry,
# "退出" ends the process with nothing left running, and the pointer freezes the screen and a
# drag draws on it. Screenshots stay in <windows build>/wine-e2e/.
# Uses its own Wine prefix (with Wine's X11 driver) in the Windows build folder.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath -m "${JT_DIST_DIR:-$repo/dist}")
win_build=$(realpath -m "${JT_WIN_BUILD_DIR:-$repo/build-win}")
version=$(sed -n 's/^project(jiangtaitong VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
zip=$dist/jiangtaitong-$version-windows-x64.zip
[[ -f $zip ]] || { echo "FAIL: $zip is missing (run scripts/package.sh)"; exit 1; }

source "$repo/tests/e2e/e2e_common.sh"
e2e_require
work=$win_build/wine-e2e
rm -rf "$work" && mkdir -p "$work"
# A Chinese Windows: Wine takes its ANSI code page (936) from the locale; the locale comes from
# scripts/test-windows.sh's build folder when the system has none.
if [[ -d "$win_build/locale/zh_CN.UTF-8" ]]; then export LOCPATH="$win_build/locale"; fi
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
export WINEPREFIX="$win_build/wineprefix-x11" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH JT_PLATFORM
if [[ ! -f $WINEPREFIX/.jt-ready ]]; then
  echo "Creating the Wine prefix for windows on a display (once)…"
  DISPLAY= wine wineboot --init >/dev/null 2>&1
  DISPLAY= "$repo/scripts/wine-fonts.sh"
  wineserver -w
  touch "$WINEPREFIX/.jt-ready"
fi

folder="$work/教师 文件/晴川 讲台通"
mkdir -p "$folder"
(cd "$folder" && unzip -q "$zip")
app="$folder/jiangtaitong"
# A roll-call panel at the right edge, a one-student GBK roster, start with Windows on.
rm -f "$app"/dianming*.txt "$app/dianmingtongji.ini"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=1\r\ntop=0\r\nleft=500\r\ndianmin=2\r\nclassname=1703\r\nform7top=100\r\n' \
  > "$app/lessontimer.ini"
printf '[1703]\r\n王子涵=1\r\n' | iconv -f UTF-8 -t GBK > "$app/class.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
app=$1 work=$2
fail() { echo "FAIL: $*"; import -window root "$work/failed.png" 2>/dev/null || true; exit 1; }
wineserver -p 2>/dev/null || true
(cd "$app" && exec wine classbell.exe --now "2026-12-15 08:20") &
pid=$!
trap 'kill $pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT

bar=$(e2e_wait_window '^晴川讲台通$' 60) || fail "the bar's window did not appear under Wine"
eval "$(xdotool getwindowgeometry --shell "$bar" | head -5)"
echo "bar at $X,$Y size ${WIDTH}x$HEIGHT"
sleep 6  # the first tick
import -window root "$work/bar.png"
# Text on the bar: dark pixels in its region, not an empty or a white rectangle.
ink=$(convert "$work/bar.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -colorspace gray \
      -threshold 50% -negate -format '%[fx:mean*w*h]' info:)
echo "bar text pixels: $ink"
awk -v n="$ink" 'BEGIN { exit !(n > 40) }' || fail "no text drawn on the bar"

# The roll-call panel, docked at the right edge: a click on its dot draws a name.
panel=$(e2e_wait_window '电子点名' 30) || fail "the roll-call panel did not open"
eval "$(xdotool getwindowgeometry --shell "$panel" | head -5)"
echo "panel at $X,$Y size ${WIDTH}x$HEIGHT"
xdotool mousemove $((X + 8)) $((Y + 15)) click 1
e2e_wait_window '课堂点名系统' 20 >/dev/null || fail "the roll-call display did not open"
for _ in $(seq 60); do [[ -s "$app/dianming1.txt" ]] && break; sleep 0.5; done
sleep 1
import -window root "$work/rollcall.png"
# The display stays for the rating; its close button sits at its bottom right.
display=$(e2e_wait_window '课堂点名系统' 5) || fail "the roll-call display went away"
eval "$(xdotool getwindowgeometry --shell "$display" | head -5)"
xdotool mousemove $((X + WIDTH - 48)) $((Y + HEIGHT - 46)) click 1
sleep 1

# The menu: a click on the bar opens it at the bar's bottom-left.
eval "$(xdotool getwindowgeometry --shell "$bar" | head -5)"
import -window root "$work/before-menu.png"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 1.5
import -window root "$work/menu.png"
changed=$(compare -metric AE -fuzz 5% "$work/before-menu.png" "$work/menu.png" null: 2>&1 || true)
echo "pixels changed by the menu: $changed"
awk -v n="${changed%% *}" 'BEGIN { exit !(n > 2000) }' || fail "no menu appeared"
# Up selects the menu's last item, "退出".
xdotool key Up sleep 0.3 key Return
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && fail "the program did not end after 退出"
sleep 1
if pgrep -f 'classbell.exe' >/dev/null; then fail "classbell.exe is still running after 退出"; fi

# The pointer: started drawing at once, a drag draws on the frozen screen.
(cd "$app" && exec wine classbell.exe --now "2026-12-15 08:20" --pointer) &
pid=$!
e2e_wait_window '^晴川讲台通$' 60 >/dev/null || fail "the bar did not appear the second time"
sleep 4
import -window root "$work/pointer-before.png"
xdotool mousemove 300 300 mousedown 1 sleep 0.1 mousemove 400 330 sleep 0.1 mousemove 500 360 \
        sleep 0.1 mousemove 600 400 sleep 0.1 mouseup 1
sleep 1
import -window root "$work/pointer-after.png"
drawn=$(compare -metric AE -fuzz 5% <(convert "$work/pointer-before.png" -crop 400x200+250+250 +repage png:-) \
        <(convert "$work/pointer-after.png" -crop 400x200+250+250 +repage png:-) null: 2>&1 || true)
echo "pixels drawn by the drag: $drawn"
awk -v n="${drawn%% *}" 'BEGIN { exit !(n > 200) }' || fail "the drag drew nothing"
kill $pid 2>/dev/null || true
wineserver -k 2>/dev/null || true
INNER
E2E_COMMON="$repo/tests/e2e/e2e_common.sh"
export E2E_COMMON
chmod +x "$work/inside.sh"
e2e_display_start "$work"
status=0
"$work/inside.sh" "$app" "$work" || status=$?
e2e_display_stop
((status == 0)) || exit $status

expected=$(printf '\r\n王子涵\r\n' | iconv -f UTF-8 -t GBK | od -An -tx1)
actual=$(od -An -tx1 "$app/dianming1.txt" 2>/dev/null || true)
[[ $actual == "$expected" ]] || { echo "FAIL: the draw record holds: $actual"; exit 1; }
# Under HKLM where the process may write it (Wine's user may), else under HKCU.
autorun=$( (DISPLAY= wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Run' /v classbell
            DISPLAY= wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v classbell
          ) 2>/dev/null | tr -d '\r' || true)
echo "autorun: $autorun"
[[ $autorun == *classbell.exe* ]] || { echo "FAIL: no autorun value in Wine's registry"; exit 1; }
echo "wine e2e: all checks passed (screenshots in $work)"
