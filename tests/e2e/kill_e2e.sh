#!/usr/bin/env bash
# The real program under Xvfb, killed (SIGKILL) at random moments while it writes its files: the
# settings dialog's "确定", "退出" from the bar's menu and a roll-call draw from the docked panel,
# in turn, JT_KILLS times (default 9). After every kill each file of the data folder is checked:
# the settings file is the one the same action writes when it is not killed, the roster is as it
# was, the draw record is the old one with whole names appended, the call counts parse and grew
# by at most one (a column may lose the lines that a save cut short left in it alone, when they
# are in the recovery file); and the next start of the program must come up. Prints the count of kills and
# of damaged files as "name: value" lines (the bench command runs it 1,000 times).
# Usage: kill_e2e.sh <classbell> <shipped data folder> <work folder>
set -euo pipefail
exe=$1 data=$2 work=$3
source "$(dirname "$0")/e2e_common.sh"
command -v python3 >/dev/null 2>&1 || { echo "SKIPPED: $(basename "$0"): missing python3"; exit "$E2E_SKIP"; }
e2e_prepare "$data" "$work"
rm -f "$work/data"/dianming*.txt "$work/data/dianmingtongji.ini" "$work/data/dianminglun.ini"
printf '[info]\r\nftransparent=0\r\nfautocolor=0\r\nautorun=0\r\ntop=0\r\nleft=600\r\ndianmin=0\r\nclassname=1703\r\nform7top=100\r\nfsound=0\r\nfkejian=0\r\n' \
  > "$work/data/lessontimer.ini"
printf '[1703]\r\n王子涵=1\r\n李雨桐=1\r\n陈思远=2\r\n赵一鸣=3\r\n' | iconv -f UTF-8 -t GBK > "$work/data/class.ini"
# The record as a save cut short between its columns leaves it: the names hold one draw more
# than the other three files. The first draw's start keeps the rows all four hold and moves the
# rest to dianming_recovered.txt, which the checks accept.
printf '\r\n王子涵\r\n李雨桐\r\n' | iconv -f UTF-8 -t GBK > "$work/data/dianming1.txt"
printf '\r\n数学\r\n' | iconv -f UTF-8 -t GBK > "$work/data/dianming2.txt"
printf '\r\n好\r\n' | iconv -f UTF-8 -t GBK > "$work/data/dianming3.txt"
printf '\r\n2026/12/14\r\n' > "$work/data/dianming4.txt"
cp "$(dirname "$0")/kill_loop.py" "$work/kill_loop.py"

cat > "$work/inside.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
exec python3 "$2/kill_loop.py" "$1" "$2/data" "${JT_KILLS:-9}"
INNER
e2e_run_inside "$exe" "$work"
