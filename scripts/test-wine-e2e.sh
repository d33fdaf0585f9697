#!/usr/bin/env bash
# The real classbell.exe under Wine on an Xvfb display, from the portable zip unpacked into a
# fresh folder whose path has spaces and Chinese characters (scripts/package.sh writes the zip):
# - the bar appears with its Chinese title and text; the roll-call panel draws a name from a GBK
#   roster and writes the record;
# - the menu opens; "退出" ends the process with nothing left running; the autorun value is in
#   Wine's registry;
# - at 150% display scaling the bar is half as large again, and the pointer freezes the screen
#   and a drag draws where the mouse went;
# - from a read-only mount of the folder the bar still comes up and says nothing can be saved.
# Screenshots stay in <windows build>/wine-e2e/. Uses its own Wine prefix (with Wine's X11
# driver) in the Windows build folder.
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
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# at_least <measured> <limit>: the measured value is a number and above the limit (an error
# message from a tool in its place fails).
at_least() { [[ $1 =~ ^[0-9]+(\.[0-9]+)?(e\+?[0-9]+)?$ ]] && awk -v n="$1" -v l="$2" 'BEGIN { exit !(n + 0 > l + 0) }'; }
# 100% display scaling to begin with, whatever an earlier run left in the prefix.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -p 2>/dev/null || true
(cd "$app" && exec wine classbell.exe --now "2026-12-15 08:20") &
pid=$!
trap 'kill $pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT

bar=$(e2e_wait_window '^晴川讲台通$' 60) || fail "the bar's window did not appear under Wine"
eval "$(xdotool getwindowgeometry --shell "$bar" | head -5)"
echo "bar at $X,$Y size ${WIDTH}x$HEIGHT"
bar_width=$WIDTH
sleep 6  # the first tick
import -window root "$work/bar.png"
# Text on the bar: dark pixels in its region, not an empty or a white rectangle.
# The minutes left, in red on the bar: red pixels in its region, not an empty or a blank one.
ink=$(convert "$work/bar.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage \
      -fx 'r > 0.6 && g < 0.4 && b < 0.4' -format '%[fx:mean*w*h]' info:)
echo "red text pixels on the bar: $ink"
at_least "$ink" 40 || fail "no text drawn on the bar"

# The roll-call panel, docked at the right edge: a click on its dot draws a name.
panel=$(e2e_wait_window '电子点名' 30) || fail "the roll-call panel did not open"
eval "$(xdotool getwindowgeometry --shell "$panel" | head -5)"
echo "panel at $X,$Y size ${WIDTH}x$HEIGHT"
xdotool mousemove $((X + 8)) $((Y + 15)) click 1
display=$(e2e_wait_window '课堂点名系统' 20) || fail "the roll-call display did not open"
sleep 1
import -window root "$work/rolling.png"
# The names roll on the result label: navy in the middle of the display.
eval "$(xdotool getwindowgeometry --shell "$display" | head -5)"
navy=$(convert "$work/rolling.png" -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage -fuzz 8% -fill black \
       +opaque 'rgb(0,0,128)' -fill white -opaque 'rgb(0,0,128)' -format '%[fx:mean*w*h]' info:)
echo "navy pixels of the result label: $navy"
at_least "$navy" 5000 || fail "no result label on the display"
# It stops by itself and writes the record; the name flashes, then the rating row shows.
for _ in $(seq 60); do [[ -s "$app/dianming1.txt" ]] && break; sleep 0.5; done
sleep 8
import -window root "$work/rollcall.png"
# The display stays for the rating; its close button "×" ends the rating row, bottom right.
display=$(e2e_wait_window '课堂点名系统' 5) || fail "the roll-call display went away"
eval "$(xdotool getwindowgeometry --shell "$display" | head -5)"
xdotool mousemove $((X + WIDTH - 48)) $((Y + HEIGHT - 44)) click 1
for _ in $(seq 20); do visible '课堂点名系统' || break; sleep 0.5; done
visible '课堂点名系统' && fail "the display's × did not close it"

# The menu: a click on the bar opens it at the bar's bottom-left.
eval "$(xdotool getwindowgeometry --shell "$bar" | head -5)"
import -window root "$work/before-menu.png"
# The pointer over the bar opens today's lessons; a click folds them, the next opens the menu.
xdotool mousemove $((X + 20)) $((Y + 10))
sleep 1.5
import -window root "$work/lessons.png"
xdotool click 1
sleep 1
xdotool click 1
sleep 1.5
import -window root "$work/menu.png"
changed=$(compare -metric AE -fuzz 5% "$work/before-menu.png" "$work/menu.png" null: 2>&1 || true)
echo "pixels changed by the menu: $changed"
at_least "${changed%% *}" 2000 || fail "no menu appeared"
# Up selects the menu's last item, "退出".
xdotool key Up sleep 0.3 key Return
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.2; done
kill -0 $pid 2>/dev/null && fail "the program did not end after 退出"
sleep 1
if pgrep -f 'classbell.exe' >/dev/null; then fail "classbell.exe is still running after 退出"; fi

# The pointer, at 150% display scaling (Wine's DPI setting): started drawing at once, a drag
# draws on the frozen screen where the mouse went, and the bar is half as large again.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -p 2>/dev/null || true
(cd "$app" && exec wine classbell.exe --now "2026-12-15 08:20" --pointer) &
pid=$!
bar=$(e2e_wait_window '^晴川讲台通$' 60) || fail "the bar did not appear the second time"
sleep 4
eval "$(xdotool getwindowgeometry --shell "$bar" | head -5)"
echo "bar at 150%: size ${WIDTH}x$HEIGHT (at 100%: $bar_width wide)"
awk -v a="$WIDTH" -v b="$bar_width" 'BEGIN { exit !(a > b * 1.3 && a < b * 1.7) }' ||
  fail "the bar is not scaled by 150%"
import -window root "$work/pointer-before.png"
xdotool mousemove 300 300 mousedown 1 sleep 0.1 mousemove 400 330 sleep 0.1 mousemove 500 360 \
        sleep 0.1 mousemove 600 400 sleep 0.1 mouseup 1
sleep 1
import -window root "$work/pointer-after.png"
convert "$work/pointer-before.png" -crop 400x200+250+250 +repage "$work/drag-before.png"
convert "$work/pointer-after.png" -crop 400x200+250+250 +repage "$work/drag-after.png"
drawn=$(compare -metric AE -fuzz 5% "$work/drag-before.png" "$work/drag-after.png" null: 2>&1 || true)
echo "pixels drawn by the drag: $drawn"
at_least "${drawn%% *}" 200 || fail "the drag drew nothing"
kill $pid 2>/dev/null || true
wineserver -k 2>/dev/null || true
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -k 2>/dev/null || true

# The same folder on a write-protected stick (a read-only mount of it): the bar comes up and
# counts on, and a notice says once that nothing can be saved.
ro="$work/写保护 U盘"
mkdir -p "$ro"
if mount --bind "$app" "$ro" 2>/dev/null && mount -o remount,bind,ro "$ro" 2>/dev/null; then
  trap 'kill $pid 2>/dev/null || true; wineserver -k 2>/dev/null || true; umount "$ro" 2>/dev/null || true' EXIT
  wineserver -p 2>/dev/null || true
  (cd "$ro" && exec wine classbell.exe --now "2026-12-15 08:20") &
  pid=$!
  e2e_wait_window '^晴川讲台通$' 60 >/dev/null || fail "the bar did not appear from a read-only folder"
  shown=0
  for _ in $(seq 75); do
    shown=$(xdotool search --onlyvisible --name '^晴川讲台通$' 2>/dev/null | wc -l)
    ((shown >= 2)) && break
    sleep 0.2
  done
  sleep 3
  import -window root "$work/read-only.png"
  ((shown >= 2)) || fail "no notice that the read-only folder cannot be written"
  kill -0 $pid 2>/dev/null || fail "the program ended on a read-only folder"
  kill $pid 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  umount "$ro"
else
  umount "$ro" 2>/dev/null || true
  echo "SKIPPED: the read-only stick (this machine allows no read-only mount)"
fi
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
