#!/usr/bin/env bash
# Tests the packages scripts/package.sh wrote into dist/ ($JT_DIST_DIR):
#  - the zip unpacks into a fresh folder whose path has spaces and Chinese characters, and the
#    program there answers --print-status under Wine with the same JSON as the Linux program;
#  - the installer runs silently under Wine (/S), installs into the user's programs folder with a
#    Start-menu entry, and its uninstaller removes the program and keeps the teacher's data;
#  - the .deb installs with apt-get, `classbell --print-status` works from PATH (seeding the
#    user's data folder), lintian finds no error, and it removes cleanly.
# Uses the Wine prefix of scripts/test-windows.sh ($JT_WIN_BUILD_DIR, default build-win/).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dist=$(realpath -m "${JT_DIST_DIR:-$repo/dist}")
win_build=$(realpath -m "${JT_WIN_BUILD_DIR:-$repo/build-win}")
version=$(sed -n 's/^project(jiangtaitong VERSION \([0-9.]*\).*/\1/p' "$repo/CMakeLists.txt")
zip=$dist/jiangtaitong-$version-windows-x64.zip
setup=$dist/jiangtaitong-$version-windows-x64-setup.exe
deb=$dist/jiangtaitong_${version}_amd64.deb
for f in "$zip" "$setup" "$deb"; do
  [[ -f $f ]] || { echo "FAIL: $f is missing (run scripts/package.sh)"; exit 1; }
done

work=$(mktemp -d)
status=0
fail() { echo "FAIL: $*"; status=1; }
moment="2026-12-15 07:50"

# A Chinese Windows: Wine takes its ANSI code page (936) from the locale; the locale comes from
# scripts/test-windows.sh's build folder when the system has none.
if [[ -d "$win_build/locale/zh_CN.UTF-8" ]]; then export LOCPATH="$win_build/locale"; fi
{ export LC_ALL=zh_CN.UTF-8; } 2>/dev/null
export WINEPREFIX="$win_build/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
[[ -f $WINEPREFIX/.jt-ready ]] || { echo "FAIL: no Wine prefix in $WINEPREFIX (run scripts/test-windows.sh)"; exit 1; }
# No persistent server here: the installer's steps below wait for the server to end
# (wineserver -w), which a persistent one never does. One left by an earlier script goes first.
wineserver -k 2>/dev/null || true
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
unset WINEPATH  # the packaged program must find its DLLs beside itself

# The Linux program's answer for the shipped data, to compare with.
linux_bin=${JT_LINUX_PROGRAM:-}
if [[ -z $linux_bin ]]; then
  linux_bin=$(find "$repo"/build-test-run/bin "$repo"/build/bin -maxdepth 1 -name classbell -type f 2>/dev/null | head -1 || true)
fi
expected=""
if [[ -n $linux_bin ]]; then
  mkdir -p "$work/linux-data" && cp -r "$repo/data/." "$work/linux-data/"
  expected=$(JT_PLATFORM=fake "$linux_bin" --data-dir "$work/linux-data" --print-status --now "$moment")
fi

# --- the portable zip ----------------------------------------------------------------------------
portable="$work/教师 文件/讲台通 便携"
mkdir -p "$portable"
(cd "$portable" && unzip -q "$zip")
exe="$portable/jiangtaitong/classbell.exe"
[[ -f $exe ]] || fail "the zip has no jiangtaitong/classbell.exe"
for f in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll libturbojpeg.dll \
         libstdc++-6.dll translations/qtbase_zh_CN.qm 春季时间表 class.ini hint.wav 使用说明.txt; do
  [[ -f "$portable/jiangtaitong/$f" ]] || fail "the zip has no $f"
done
got=$(cd "$portable/jiangtaitong" && JT_PLATFORM=fake wine classbell.exe --print-status --now "$moment" | tr -d '\r') ||
  fail "classbell.exe --print-status failed under Wine (status $?)"
echo "zip: $got"
[[ $got == \{* ]] || fail "classbell.exe printed no JSON: $got"
if [[ -n $expected && $got != "$expected" ]]; then
  fail "Windows and Linux disagree for the same data:"$'\n'"  windows: $got"$'\n'"  linux:   $expected"
fi
help=$(wine "$exe" --help | tr -d '\r' || true)
[[ $help == *用法* ]] || fail "classbell.exe --help printed no usage: $help"

# --- the installer ---------------------------------------------------------------------------------
wine "$setup" /S || fail "the installer failed (status $?)"
wineserver -w
appdata=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
installed=$(winepath -u "$appdata\\Programs\\晴川讲台通" 2>/dev/null)
[[ -f "$installed/classbell.exe" ]] || fail "no classbell.exe in $installed"
[[ -f "$installed/platforms/qwindows.dll" ]] || fail "no platform plugin in $installed"
[[ -f "$installed/translations/qtbase_zh_CN.qm" ]] || fail "no Chinese Qt texts in $installed"
start_menu=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs\\晴川讲台通" 2>/dev/null)
[[ -f "$start_menu/晴川讲台通.lnk" ]] || fail "no Start-menu entry in $start_menu"
got=$(cd "$installed" && JT_PLATFORM=fake wine classbell.exe --print-status --now "$moment" | tr -d '\r') ||
  fail "the installed program failed"
[[ -z $expected || $got == "$expected" ]] || fail "the installed program answers $got"
# The teacher's own roster and a record written since; then the uninstaller (silent, and
# waiting: _?= keeps it from copying itself away and returning at once).
printf '[1703]\r\n张三=1\r\n' > "$installed/class.ini"
echo "record" > "$installed/dianming.txt"
wine "$installed/uninstall.exe" /S "_?=$(winepath -w "$installed")" || fail "the uninstaller failed"
wineserver -w
rm -f "$installed/uninstall.exe"  # with _?= the uninstaller cannot delete itself
for f in classbell.exe Qt6Core.dll platforms/qwindows.dll; do
  [[ ! -e "$installed/$f" ]] || fail "the uninstaller left $f"
done
[[ "$(cat "$installed/class.ini" 2>/dev/null)" == $'[1703]\r\n张三=1\r' ]] || fail "the uninstaller did not keep the roster"
[[ -f "$installed/dianming.txt" ]] || fail "the uninstaller did not keep the records"
[[ -f "$installed/春季时间表" ]] || fail "the uninstaller did not keep the timetables"
[[ ! -e "$start_menu/晴川讲台通.lnk" ]] || fail "the uninstaller left the Start-menu entry"
if wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\jiangtaitong' >/dev/null 2>&1; then
  fail "the uninstaller left its registry entry"
fi

# --- the .deb --------------------------------------------------------------------------------------
if command -v lintian >/dev/null; then
  # Errors only; warnings (for example the missing man page) are reported but pass.
  lintian --no-tag-display-limit "$deb" > "$work/lintian.txt" 2>&1 || true
  cat "$work/lintian.txt"
  if grep -q '^E:' "$work/lintian.txt"; then fail "lintian reports errors"; fi
fi
if [[ $(id -u) -eq 0 ]] && command -v apt-get >/dev/null; then
  was_installed=$(dpkg-query -W -f='${Status}' jiangtaitong 2>/dev/null || true)
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" > "$work/apt.txt" 2>&1 ||
    { cat "$work/apt.txt"; fail "apt-get install of the .deb failed"; }
  home="$work/home"
  mkdir -p "$home"
  got=$(cd / && HOME="$home" XDG_DATA_HOME="" JT_PLATFORM=fake classbell --print-status --now "$moment") ||
    fail "classbell from PATH failed"
  echo "deb: $got"
  [[ -z $expected || $got == "$expected" ]] || fail "the installed Linux program answers $got"
  [[ -f "$home/.local/share/jiangtaitong/春季时间表" ]] || fail "the user's data folder was not seeded"
  [[ -f /usr/share/applications/jiangtaitong.desktop ]] || fail "no desktop entry"
  if [[ $was_installed != *"install ok installed"* ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q jiangtaitong > "$work/apt.txt" 2>&1 ||
      fail "apt-get remove failed"
    [[ ! -e /usr/bin/classbell ]] || fail "/usr/bin/classbell is still there after removal"
  fi
else
  echo "SKIPPED: installing the .deb needs root and apt-get"
fi

if ((status == 0)); then echo "packages: all checks passed"; fi
exit $status
