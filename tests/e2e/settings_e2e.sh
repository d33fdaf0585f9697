#!/usr/bin/env bash
# The real program under Xvfb: "设置..." from the bar's menu opens the settings dialog, Enter
# confirms it, lessontimer.ini receives the dialog's keys and the bar keeps running.
# Usage: settings_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
e2e_prepare "$data" "$work"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\nfsound=0\r\npoweroffhour=22\r\npoweroffminute=30\r\n' \
  > "$work/data/lessontimer.ini"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
source "$E2E_COMMON"
e2e_start "$1" "$2" --now "2026-12-15 07:50"
# The bar counts as started once it is mapped (a window may exist before it is shown).
for _ in $(seq 50); do xdotool search --onlyvisible --name '晴川讲台通' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 1
# A click on the bar opens its menu: "外观", then "设置...". On a busy machine the first click
# can come before the bar takes input; the menu is then tried again.
windows=0
for _ in 1 2 3; do
  xdotool mousemove 620 15 click 1
  sleep 0.8
  xdotool key Down sleep 0.2 key Down sleep 0.2 key Return
  for _ in $(seq 25); do
    # xdotool fails when it finds nothing; that is a count of 0, not the end of the script.
    windows=$( (xdotool search --onlyvisible --name '晴川讲台通' 2>/dev/null || true) | wc -l)
    [[ $windows -ge 2 ]] && break 2
    sleep 0.2
  done
  xdotool key Escape
done
echo "windows titled 晴川讲台通: $windows"
[[ $windows -ge 2 ]] || { echo "FAIL: the settings dialog did not open"; exit 1; }
import -window root "$work/settings.png"
# Enter presses the default button "确定".
xdotool key Return
for _ in $(seq 25); do grep -aq '^trandparentvalue=' "$work/data/lessontimer.ini" && break; sleep 0.2; done
kill -0 $pid 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
INNER
e2e_run_inside "$exe" "$work"

ini="$work/data/lessontimer.ini"
for line in 'fsound=0' 'poweroffhour=22' 'poweroffminute=30' 'trandparentvalue=0' 'dianmin=1' 'autorun=0'; do
  grep -aq "^$line"$'\r'"\$" "$ini" || { echo "FAIL: $line missing or not ended by CR LF"; cat -A "$ini"; exit 1; }
done
# The teacher's name is stored in GBK.
grep -aq "^username=$(printf '林晓岚' | iconv -f UTF-8 -t GBK)"$'\r'"\$" "$ini" || { echo "FAIL: username"; exit 1; }
echo "PASS"
