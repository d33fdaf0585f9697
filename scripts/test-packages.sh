#!/usr/bin/env bash
# Tests the packages scripts/package.sh wrote into dist/ ($JT_DIST_DIR):
#  - the zip unpacks into a fresh folder whose path has spaces and Chinese characters, and the
#    program there answers --print-status under Wine with the same JSON as the Linux program;
#  - the installer runs silently under Wine (/S), installs into the user's programs folder with a
#    Start-menu entry, and its uninstaller removes the program and keeps the teacher's data;
#  - the MSI package has the tables Windows Installer needs for deployment (msiinfo), installs
#    silently for all users under Wine (msiexec /i … /qn) into %ProgramFiles%\晴川讲台通 with its
#    Start-menu entry, and the program there answers --print-status as the zip's does, from its
#    own folder and, with that folder read-only, from the user's %LOCALAPPDATA%\晴川讲台通; a
#    newer version installed over it with SCHOOLSHARE and SCHOOLNAME replaces it (one product)
#    and writes deploy.ini, which the program then follows; uninstalling (msiexec /x … /qn)
#    removes the program and its entry and keeps the teachers' data (in their own folders and
#    in the program's);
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
msi=$dist/jiangtaitong-$version-windows-x64.msi
for f in "$zip" "$setup" "$deb" "$msi"; do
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
zip_answer=$got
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

# --- the MSI package -------------------------------------------------------------------------------
# The tables, as Windows Installer reads them (the names are GBK in a code-page-neutral database:
# msiinfo shows them as Chinese with WINDOWS_LANGUAGE=zh_CN, see docs/windows.md).
table() { WINDOWS_LANGUAGE=zh_CN msiinfo export "$1" "$2" | tr -d '\r'; }
property() { table "$1" Property | sed -n "s/^$2"$'\t'"//p"; }
upgrade_code={388FDA58-E853-4E9D-BB2D-DB598B68891D}
[[ $(property "$msi" ProductName) == 晴川讲台通 ]] || fail "the MSI's ProductName is '$(property "$msi" ProductName)'"
[[ $(property "$msi" ProductVersion) == "$version" ]] || fail "the MSI's ProductVersion is not $version"
[[ $(property "$msi" UpgradeCode) == "$upgrade_code" ]] || fail "the MSI's UpgradeCode is not $upgrade_code"
[[ $(property "$msi" ALLUSERS) == 1 ]] || fail "the MSI does not install for all users (ALLUSERS)"
old_code=$(property "$msi" ProductCode)
[[ $old_code =~ ^\{[0-9A-F-]{36}\}$ ]] || fail "the MSI has no ProductCode: '$old_code'"
table "$msi" Upgrade | grep -q "^$upgrade_code"$'\t\t'"$version"$'\t\t1\t\tWIX_UPGRADE_DETECTED$' ||
  fail "the MSI's Upgrade table does not find older versions: $(table "$msi" Upgrade)"
table "$msi" Shortcut | grep -q $'^StartMenuShortcut\tProgramMenuDir\t晴川讲台通\t.*\t\\[INSTALLDIR\\]classbell.exe\t' ||
  fail "the MSI's Shortcut table: $(table "$msi" Shortcut)"
table "$msi" Directory | grep -q $'^INSTALLDIR\tProgramFiles64Folder\t晴川讲台通$' ||
  fail "the MSI's install folder: $(table "$msi" Directory)"
echo "msi: $(stat -c %s "$msi") bytes"

# A newer version of the same program, as the next release would be.
newer_version=${version%.*}.$(( ${version##*.} + 1 ))
"$repo/scripts/make-msi.sh" "$portable/jiangtaitong" "$newer_version" "$work/newer.msi" 2> "$work/wixl.txt" ||
  { cat "$work/wixl.txt"; fail "the newer MSI could not be made"; }
new_code=$(property "$work/newer.msi" ProductCode)
registered() { wine reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" >/dev/null 2>&1; }
winvar() { wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'; }

started=$SECONDS
wine msiexec /i "$(winepath -w "$msi")" /qn || fail "msiexec /i failed (status $?)"
wineserver -w
echo "msi: installed in $((SECONDS - started)) s"
program_files=$(winepath -u "$(winvar ProgramW6432)\\晴川讲台通" 2>/dev/null)
for f in classbell.exe Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll platforms/qwindows.dll \
         translations/qtbase_zh_CN.qm 春季时间表 class.ini hint.wav 使用说明.txt; do
  [[ -f "$program_files/$f" ]] || fail "the MSI did not install $f into $program_files"
done
cmp -s "$program_files/classbell.exe" "$portable/jiangtaitong/classbell.exe" ||
  fail "the MSI's classbell.exe is not the zip's"
registered "$old_code" || fail "the MSI's product $old_code is not registered"
# Windows puts an all-users shortcut into the common Start menu; Wine 8 into the installing
# user's.
shortcut=""
for menu in "$(winvar ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs" \
            "$(winvar APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"; do
  lnk=$(winepath -u "$menu\\晴川讲台通\\晴川讲台通.lnk" 2>/dev/null)
  if [[ -f $lnk ]]; then shortcut=$lnk; break; fi
done
if [[ -z $shortcut ]]; then
  fail "the MSI made no Start-menu entry 晴川讲台通\\晴川讲台通.lnk"
else
  # The target path, in UTF-16 or in the code page (Wine writes the latter).
  python3 - "$shortcut" <<'PY' || fail "the Start-menu entry does not start the installed classbell.exe"
import sys
link = open(sys.argv[1], "rb").read()
target = "Program Files\\晴川讲台通\\classbell.exe"
sys.exit(0 if any(target.encode(e) in link for e in ("utf-16-le", "gbk")) else 1)
PY
fi
msi_status() {  # the installed program's answer; it takes its data folder itself
  (cd "$program_files" && JT_PLATFORM=fake wine classbell.exe --print-status --now "$moment" | tr -d '\r')
}
got=$(msi_status) || fail "the program installed by the MSI failed"
echo "msi: $got"
[[ $got == "$zip_answer" ]] || fail "the MSI's program answers $got, the zip's $zip_answer"

# A teacher's account cannot write into %ProgramFiles% (Wine does not keep them out: a read-only
# mount of the folder stands for it): the data goes to the user's own folder, seeded from the
# shipped defaults, and the answer is the same.
user_data=$(winepath -u "$(winvar LOCALAPPDATA)\\晴川讲台通" 2>/dev/null)
read_only=0
if mount --bind "$program_files" "$program_files" 2>/dev/null; then
  if mount -o remount,bind,ro "$program_files" 2>/dev/null; then read_only=1; else umount "$program_files"; fi
fi
if ((read_only)); then
  got=$(msi_status) || fail "the installed program failed in a read-only folder"
  umount "$program_files"
  echo "msi, read-only program folder: $got"
  [[ $got == "$zip_answer" ]] || fail "from a read-only program folder the program answers $got"
  for f in 春季时间表 class.ini hint.wav wallpaper; do
    [[ -e "$user_data/$f" ]] || fail "the user's data folder $user_data has no $f"
  done
  for f in classbell.exe Qt6Core.dll platforms translations 使用说明.txt; do
    [[ ! -e "$user_data/$f" ]] || fail "the program's own $f was copied into the user's data folder"
  done
else
  echo "SKIPPED: the read-only program folder (this machine allows no read-only mount)"
  mkdir -p "$user_data" && cp -r "$portable/jiangtaitong/春季时间表" "$user_data/"
fi
printf '[1703]\r\n张三=1\r\n' > "$user_data/class.ini"  # the teacher's own roster
# An administrator's account without UAC writes into the program's folder itself: its roster
# there is kept by the upgrade and the uninstall.
printf '[1801]\r\n李四=1\r\n' > "$program_files/class.ini"
admin_roster=$'[1801]\r\n李四=1\r'

# The newer version over it, with the school's settings: one product left, deploy.ini written
# (GBK, as Windows writes INI files on a Chinese system), and the program follows it: it fetches
# the timetables from the school's share.
share="$work/学校 共享"
mkdir -p "$share" && cp "$repo"/data/*季时间表 "$share/"
started=$SECONDS
wine msiexec /i "$(winepath -w "$work/newer.msi")" /qn "SCHOOLSHARE=$(winepath -w "$share")" SCHOOLNAME=晴川中学 ||
  fail "msiexec /i of the newer version failed (status $?)"
wineserver -w
echo "msi: upgraded in $((SECONDS - started)) s"
registered "$new_code" || fail "the newer product $new_code is not registered"
! registered "$old_code" || fail "the older product $old_code is still registered beside the newer one"
[[ -f "$program_files/classbell.exe" ]] || fail "the upgrade left no classbell.exe"
[[ "$(cat "$program_files/class.ini" 2>/dev/null)" == "$admin_roster" ]] ||
  fail "the upgrade wrote over the roster in the program's folder"
deploy=$(iconv -f GBK -t UTF-8 "$program_files/deploy.ini" 2>/dev/null | tr -d '\r')
[[ $deploy == *"schoolshare=$(winepath -w "$share")"* && $deploy == *schoolname=晴川中学* ]] ||
  fail "deploy.ini after SCHOOLSHARE and SCHOOLNAME: $deploy"
got=$(msi_status) || fail "the upgraded program failed"
echo "msi, upgraded with the school's share: $got"
[[ $got == *'"share":"ok"'* ]] || fail "the upgraded program did not take the school's share: $got"
main_ini=$(iconv -f GBK -t UTF-8 "$program_files/lessontimer.ini" 2>/dev/null | tr -d '\r')
[[ $main_ini == *schoolname=晴川中学* ]] || fail "the school's name did not reach lessontimer.ini: $main_ini"

started=$SECONDS
wine msiexec /x "$(winepath -w "$work/newer.msi")" /qn || fail "msiexec /x failed (status $?)"
wineserver -w
echo "msi: uninstalled in $((SECONDS - started)) s"
for f in classbell.exe Qt6Core.dll platforms/qwindows.dll translations/qtbase_zh_CN.qm 使用说明.txt; do
  [[ ! -e "$program_files/$f" ]] || fail "the MSI's uninstall left $f"
done
[[ -z $shortcut || ! -e $shortcut ]] || fail "the MSI's uninstall left the Start-menu entry"
! registered "$new_code" || fail "the MSI's product is still registered after the uninstall"
[[ "$(cat "$user_data/class.ini" 2>/dev/null)" == $'[1703]\r\n张三=1\r' ]] || fail "the uninstall did not keep the teacher's roster"
[[ -f "$user_data/春季时间表" ]] || fail "the uninstall did not keep the teacher's timetables"
[[ -f "$program_files/lessontimer.ini" ]] || fail "the uninstall removed settings the program wrote"
[[ "$(cat "$program_files/class.ini" 2>/dev/null)" == "$admin_roster" ]] ||
  fail "the uninstall removed the roster in the program's folder"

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
