#!/usr/bin/env bash
# Regenerates the files shipped beside the executable, in data/:
#   text   the four seasonal timetables, 我的课程.txt, mylesson.ini, subject.txt, class.ini
#          (UTF-8 source kept below, written as GBK/GB18030 with CR LF line ends)
#   icon   icon1.ico (tray icon: a gold bell in a blue circle)
#   sound  hint.wav (two-tone chime), 0.wav … 10.wav and dian.wav (Mandarin numbers and 点)
#
# Usage: scripts/gen-data.sh [text] [icon] [sound]      (no argument: all three)
#
# Needs iconv (text), ImageMagick's convert (icon), espeak-ng and sox (sound). It installs
# nothing; on Debian/Ubuntu:  apt-get install espeak-ng sox imagemagick
# Running it again gives byte-identical files as long as the tool versions stay the same.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/data"

want_text=0 want_icon=0 want_sound=0
if (($# == 0)); then
  want_text=1 want_icon=1 want_sound=1
fi
for arg in "$@"; do
  case "$arg" in
    text) want_text=1 ;;
    icon) want_icon=1 ;;
    sound) want_sound=1 ;;
    -h | --help)
      sed -n '2,12p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "gen-data.sh: unknown part '$arg' (expected: text, icon, sound)" >&2
      exit 2
      ;;
  esac
done

# ---------------------------------------------------------------- tool check
missing_cmds=() missing_pkgs=()
need() { # need COMMAND DEBIAN-PACKAGE
  if ! command -v "$1" >/dev/null 2>&1; then
    missing_cmds+=("$1")
    case " ${missing_pkgs[*]-} " in *" $2 "*) ;; *) missing_pkgs+=("$2") ;; esac
  fi
}
((want_text)) && need iconv libc-bin
((want_icon)) && need convert imagemagick
if ((want_sound)); then
  need espeak-ng espeak-ng
  need sox sox
  need soxi sox
fi
if ((${#missing_cmds[@]})); then
  echo "gen-data.sh: missing program(s): ${missing_cmds[*]}" >&2
  echo "Install them first, e.g.:  sudo apt-get install ${missing_pkgs[*]}" >&2
  exit 1
fi

mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---------------------------------------------------------------- text files

# write_gbk NAME: UTF-8 text with LF line ends on stdin -> data/NAME in GB18030 with CR LF.
# Every character must also exist in GBK (code page 936), which the check below enforces.
write_gbk() {
  local name=$1 body="$tmp/text.utf8" enc="$tmp/text.gbk"
  cat >"$body"
  if grep -q $'\r' "$body"; then
    echo "gen-data.sh: source text of $name already holds CR characters" >&2
    exit 1
  fi
  sed 's/$/\r/' "$body" | iconv -f UTF-8 -t GB18030 >"$enc"
  if ! iconv -f GBK -t UTF-8 "$enc" >/dev/null 2>&1; then
    echo "gen-data.sh: $name holds characters outside GBK" >&2
    exit 1
  fi
  mv -f "$enc" "$out/$name"
}

# timetable NAME P1 … P8: heading "时间" and eight periods HH:MM-HH:MM, checked for order.
timetable() {
  local name=$1
  shift
  if (($# != 8)); then
    echo "gen-data.sh: $name needs eight periods" >&2
    exit 1
  fi
  local prev=-1 p s e
  for p in "$@"; do
    if ! [[ $p =~ ^([01][0-9]|2[0-3]):[0-5][0-9]-([01][0-9]|2[0-3]):[0-5][0-9]$ ]]; then
      echo "gen-data.sh: $name: bad period '$p'" >&2
      exit 1
    fi
    s=$((10#${p:0:2} * 60 + 10#${p:3:2}))
    e=$((10#${p:6:2} * 60 + 10#${p:9:2}))
    if ((s < prev || s >= e)); then
      echo "gen-data.sh: $name: period '$p' overlaps or is out of order" >&2
      exit 1
    fi
    prev=$e
  done
  printf '%s\n' "时间" "$@" | write_gbk "$name"
}

gen_text() {
  # Eight 45-minute periods; 10-minute breaks, a 20-minute break for morning exercises after
  # period 2, lunch and noon rest after period 4. Summer has the latest afternoon start,
  # winter the earliest.
  timetable "春季时间表" 08:00-08:45 08:55-09:40 10:00-10:45 10:55-11:40 \
    14:00-14:45 14:55-15:40 15:50-16:35 16:45-17:30
  timetable "夏季时间表" 07:50-08:35 08:45-09:30 09:50-10:35 10:45-11:30 \
    14:30-15:15 15:25-16:10 16:20-17:05 17:15-18:00
  timetable "秋季时间表" 08:00-08:45 08:55-09:40 10:00-10:45 10:55-11:40 \
    13:50-14:35 14:45-15:30 15:40-16:25 16:35-17:20
  timetable "冬季时间表" 08:10-08:55 09:05-09:50 10:10-10:55 11:05-11:50 \
    13:30-14:15 14:25-15:10 15:20-16:05 16:15-17:00

  # Class 1703's week. The teacher (the class's mathematics teacher and head teacher) has the
  # mathematics lessons, Monday's class meeting and three supervised study periods at day's end.
  local -a week=(
    "语文 数学 英语 物理 历史 体育 地理 班会"
    "数学 语文 英语 生物 政治 音乐 物理 自习"
    "英语 语文 地理 历史 数学 美术 体育 自习"
    "语文 英语 数学 物理 生物 信息 政治 自习"
    "数学 语文 英语 历史 劳技 体育 地理 自习"
    "自习 自习 自习 自习 自习 自习 自习 自习"
    "自习 自习 自习 自习 自习 自习 自习 自习"
  )
  local -a flags=(
    01000001
    10000001
    00001000
    00100001
    10000000
    00000000
    00000000
  )
  printf '%s\n' "${flags[@]}" | write_gbk "我的课程.txt"

  local d p
  local -a subj
  {
    echo "[lessons]"
    for d in 1 2 3 4 5 6 7; do
      read -r -a subj <<<"${week[d - 1]}"
      for p in 1 2 3 4 5 6 7 8; do
        echo "$d$p=${subj[p - 1]}"
      done
    done
  } | write_gbk "mylesson.ini"

  printf '%s\n' 语文 数学 英语 物理 化学 生物 政治 历史 地理 音乐 体育 美术 劳技 自习 班会 信息 |
    write_gbk "subject.txt"

  # Ratings: 1 好, 2 中, 3 差.
  write_gbk "class.ini" <<'EOF'
[1703]
王子涵=1
李思远=1
张雨桐=1
刘浩然=2
陈雅琪=1
杨俊杰=1
赵欣怡=1
黄子轩=3
周梓萱=1
吴宇航=1
徐诗涵=1
孙博文=2
胡可馨=1
朱一鸣=1
高梦瑶=1
林嘉豪=1
何雨欣=2
郭子豪=1
马晓雯=1
罗天佑=1
梁思琪=1
宋佳怡=1
郑凯文=2
谢语嫣=1
韩明轩=1
唐心怡=1
冯志远=3
于晨曦=1
董欣然=1
萧逸飞=1
程婉清=1
曹子健=2
袁梦琪=1
邓浩宇=1
许若溪=1
傅雨泽=1
沈静怡=2
曾俊熙=1
彭紫涵=1
吕文博=1
EOF
  local dups
  dups=$(iconv -f GB18030 -t UTF-8 "$out/class.ini" | tr -d '\r' | sed -n 's/=.*//p' | sort | uniq -d)
  if [[ -n $dups ]]; then
    echo "gen-data.sh: class.ini repeats names: $dups" >&2
    exit 1
  fi
  echo "text: timetables, 我的课程.txt, mylesson.ini, subject.txt, class.ini"
}

# ---------------------------------------------------------------- icon

gen_icon() {
  # A gold bell on a blue disc, drawn at 512 px (coordinates in a 256 grid) and scaled down.
  convert -size 512x512 xc:none \
    -draw "scale 2,2 fill '#1976D2' stroke '#0D47A1' stroke-width 8 circle 128,128 128,8" \
    -draw "scale 2,2 fill '#FFC107' stroke '#B26A00' stroke-width 4
           path 'M 66,172 C 84,158 86,132 86,114 C 86,84 104,62 128,62
                 C 152,62 170,84 170,114 C 170,132 172,158 190,172 Z'
           roundrectangle 58,166 198,186 8,8
           circle 128,198 128,212
           circle 128,56 128,46" \
    -depth 8 "$tmp/master.png"
  local s
  local -a parts=()
  for s in 64 48 40 32 24 20 16; do
    convert "$tmp/master.png" -filter Lanczos -resize "${s}x${s}" -depth 8 "$tmp/icon$s.png"
    parts+=("$tmp/icon$s.png")
  done
  convert "${parts[@]}" "$tmp/icon1.ico"
  mv -f "$tmp/icon1.ico" "$out/icon1.ico"
  echo "icon: icon1.ico (64, 48, 40, 32, 24, 20, 16 px)"
}

# ---------------------------------------------------------------- sounds

rate=22050
fmt=(-r "$rate" -c 1 -b 16 -e signed-integer)

# check_wav FILE: a real sound, longer than 0.2 s and not silent.
check_wav() {
  local f=$1 len rms
  len=$(soxi -D "$f")
  rms=$(sox "$f" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
  if ! awk -v l="$len" -v r="$rms" 'BEGIN { exit !(l > 0.2 && r > 0.01) }'; then
    echo "gen-data.sh: $(basename "$f") is too short or silent (length $len s, RMS $rms)" >&2
    exit 1
  fi
}

# partial FILE FREQ LENGTH VOLUME: one sine partial of a bell tone. sox's logarithmic fade
# falls 100 dB over its length, i.e. an exponential decay of 100/LENGTH dB per second.
partial() {
  sox -R -n "${fmt[@]}" "$1" synth "$3" sine "$2" fade h 0.006 fade l 0 "$3" "$3" vol "$4"
}

# note FILE FREQ: fundamental plus three quicker-dying overtones (a small glass bell).
note() {
  local f=$2
  partial "$tmp/n1.wav" "$f" 3.0 0.60
  partial "$tmp/n2.wav" "$(awk -v f="$f" 'BEGIN { print f * 2 }')" 1.5 0.22
  partial "$tmp/n3.wav" "$(awk -v f="$f" 'BEGIN { print f * 3 }')" 0.8 0.10
  partial "$tmp/n4.wav" "$(awk -v f="$f" 'BEGIN { print f * 4.2 }')" 0.4 0.05
  sox -R -m -v 1 "$tmp/n1.wav" -v 1 "$tmp/n2.wav" -v 1 "$tmp/n3.wav" -v 1 "$tmp/n4.wav" "${fmt[@]}" "$1"
}

gen_sound() {
  # hint.wav: "ding" (E5) then "dong" (C5) 0.42 s later, cut to 1.5 s.
  note "$tmp/ding.wav" 659.26
  note "$tmp/dong.wav" 523.25
  sox -R "$tmp/dong.wav" "$tmp/dong_late.wav" pad 0.42 0
  sox -R -m -v 1 "$tmp/ding.wav" -v 1 "$tmp/dong_late.wav" "${fmt[@]}" "$tmp/chime.wav" \
    trim 0 1.5 gain -n -3 fade t 0 1.5 0.2
  check_wav "$tmp/chime.wav"
  mv -f "$tmp/chime.wav" "$out/hint.wav"

  # Mandarin numbers. The plain "cmn" voice reads several characters letter by letter,
  # so the pinyin voice is given tone-numbered pinyin.
  local -a pinyin=(ling2 yi1 er4 san1 si4 wu3 liu4 qi1 ba1 jiu3 shi2)
  local i name py
  for i in "${!pinyin[@]}" dian; do
    if [[ $i == dian ]]; then
      name=dian py=dian3
    else
      name=$i py=${pinyin[i]}
    fi
    espeak-ng -v cmn-latn-pinyin -s 130 -w "$tmp/raw.wav" "$py"
    # Trim silence at both ends, then normalise and round the edges off against clicks.
    sox -R "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse
    sox -R "$tmp/trim.wav" "${fmt[@]}" "$tmp/word.wav" gain -n -1 fade t 0.005 0 0.02
    check_wav "$tmp/word.wav"
    mv -f "$tmp/word.wav" "$out/$name.wav"
  done
  echo "sound: hint.wav, 0.wav … 10.wav, dian.wav"
}

((want_text)) && gen_text
((want_icon)) && gen_icon
((want_sound)) && gen_sound
exit 0
