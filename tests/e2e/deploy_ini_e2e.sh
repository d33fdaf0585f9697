#!/usr/bin/env bash
# The school's deploy.ini beside the real program: its share and school name reach the settings
# the program works with (--print-status fetches from that share, the teacher's lessontimer.ini
# takes the name), an empty key leaves the teacher's own value, a key that is not the school's
# to fix is refused with a note, and the program never writes deploy.ini. No display is needed.
# Usage: deploy_ini_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work/program" "$work/share"
cp "$exe" "$work/program/classbell"  # deploy.ini lies beside the program, wherever it is
cp "$data"/*季时间表 "$work/share/"
export JT_PLATFORM=fake
status=0
fail() { echo "FAIL: $*"; status=1; }

run() {  # deploy.ini's text; the teacher's lessontimer.ini; sets $out, $err and $ini
  rm -rf "$work/data" && mkdir -p "$work/data" && cp -r "$data"/. "$work/data/"
  printf '%s' "$1" > "$work/program/deploy.ini"
  cp "$work/program/deploy.ini" "$work/deploy.before"
  printf '%s' "$2" | iconv -f UTF-8 -t GBK > "$work/data/lessontimer.ini"
  out=$("$work/program/classbell" --data-dir "$work/data" --print-status --now "2026-12-15 07:50" 2> "$work/err")
  err=$(cat "$work/err")
  ini=$(iconv -f GBK -t UTF-8 "$work/data/lessontimer.ini" | tr -d '\r')
  cmp -s "$work/program/deploy.ini" "$work/deploy.before" || fail "the program changed deploy.ini"
}
teacher=$'[info]\r\nautorun=0\r\nschoolname=一中\r\n'

run $'[info]\r\nschoolshare='"$work/share"$'\r\nschoolname=星河二中\r\n' "$teacher"
echo "share and name fixed: $out"
[[ $out == *'"share":"ok"'* ]] || fail "the school's share was not fetched: $out $err"
[[ $ini == *schoolname=星河二中* && $ini == *"schoolshare=$work/share"* ]] ||
  fail "the school's settings did not reach lessontimer.ini: $ini"

run $'[info]\r\nschoolshare=\r\nschoolname=\r\n' "$teacher"
echo "keys left open: $out"
[[ $out != *'"share"'* ]] || fail "an empty schoolshare still fetched: $out"
[[ $ini == *schoolname=一中* ]] || fail "an empty schoolname changed the teacher's: $ini"

run $'[info]\r\nusername=管理员\r\n' "$teacher"
echo "a key the school may not fix: $err"
[[ $out == \{* ]] || fail "the program gave no answer: $out"
[[ $err == *"username 不是学校可以统一的设置"* ]] || fail "no note about username: $err"
[[ $ini != *管理员* ]] || fail "username was taken from deploy.ini: $ini"

exit $status
