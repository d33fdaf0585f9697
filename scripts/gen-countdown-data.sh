#!/usr/bin/env bash
# Regenerates the exam countdown's files shipped in data/:
#   slogans   slogan1.txt … slogan6.txt (UTF-8 source kept below, written as GBK with CR LF)
#   pictures  data/wallpaper/*.jpg: three background pictures drawn from shapes and gradients
#
# Usage: scripts/gen-countdown-data.sh [slogans] [pictures]      (no argument: both)
#
# Needs iconv (slogans) and ImageMagick's convert (pictures). It installs nothing; on
# Debian/Ubuntu:  apt-get install imagemagick
# The pictures use no randomness: running it again gives the same files with the same tools.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$root/data"

want_slogans=0 want_pictures=0
(($# == 0)) && want_slogans=1 want_pictures=1
for arg in "$@"; do
  case "$arg" in
    slogans) want_slogans=1 ;;
    pictures) want_pictures=1 ;;
    *)
      echo "gen-countdown-data.sh: unknown part '$arg' (expected: slogans, pictures)" >&2
      exit 2
      ;;
  esac
done
for tool in iconv convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "gen-countdown-data.sh: missing program $tool (apt-get install libc-bin imagemagick)" >&2
    exit 1
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# write_gbk NAME: UTF-8 lines on stdin -> data/NAME in GB18030 with CR LF; every character must
# also exist in GBK (code page 936).
write_gbk() {
  local name=$1
  sed 's/$/\r/' >"$tmp/text.utf8"
  iconv -f UTF-8 -t GB18030 "$tmp/text.utf8" >"$tmp/text.gbk"
  if ! iconv -f GBK -t UTF-8 "$tmp/text.gbk" >/dev/null 2>&1; then
    echo "gen-countdown-data.sh: $name holds characters outside GBK" >&2
    exit 1
  fi
  local lines
  lines=$(wc -l <"$tmp/text.utf8")
  if ((lines < 20)); then
    echo "gen-countdown-data.sh: $name has only $lines lines" >&2
    exit 1
  fi
  mv -f "$tmp/text.gbk" "$out/$name"
}

gen_slogans() {
  # 1 中考高考: written for this program.
  write_gbk slogan1.txt <<'EOF'
百日冲刺争分夺秒；一心一意决胜中考。
今日多流一滴汗，考场少流一滴泪。
每天进步一点点，六月绽放笑容甜。
静心备考，细心答题，信心满满迎中考！
拼搏百日无怨无悔#奋斗今朝志在必得
把握今天的每一分钟，成就明天的每一份梦想。
基础扎实步步稳，方法得当题题清。
不比智力比努力，不比起点比进步。
错题是宝贵的财富，订正一道就前进一步！
早睡早起身体好；劳逸结合效率高。
课堂专心听讲，课后及时复习，考前从容应战。
三年磨一剑，六月试锋芒！
全班同心，其利断金；人人争先，共创辉煌！
相信自己，我能行！相信同伴，我们一起行！
多想一步思路宽，多查一遍分数全。
认真审题不慌张，规范答题拿高分。
现在的每一份努力，都是在为未来的自己铺路。
高考不是终点，而是新的起点；全力以赴，不留遗憾。
梦想在前方，脚步不停歇#青春无悔，金榜题名
今天比昨天多会一道题，明天比今天多一分把握。
不怕题难，就怕心乱；沉着冷静，稳中求胜。
用汗水浇灌希望，用行动兑现承诺。
最后一百天，每一天都算数！
书写工整一笔一画，答题规范一步一分。
EOF
  # 2 励志名言: classical sayings.
  write_gbk slogan2.txt <<'EOF'
天行健，君子以自强不息。——《周易》
锲而舍之，朽木不折；锲而不舍，金石可镂。——荀子
不积跬步，无以至千里；不积小流，无以成江海。——荀子
学而不思则罔，思而不学则殆。——《论语》
三人行，必有我师焉。——《论语》
知之者不如好之者，好之者不如乐之者。——《论语》
士不可以不弘毅，任重而道远。——《论语》
敏而好学，不耻下问。——《论语》
千里之行，始于足下。——《老子》
合抱之木，生于毫末；九层之台，起于累土。——《老子》
天将降大任于是人也，必先苦其心志，劳其筋骨。——孟子
富贵不能淫，贫贱不能移，威武不能屈。——孟子
少壮不努力，老大徒伤悲。——汉乐府《长歌行》
业精于勤，荒于嬉；行成于思，毁于随。——韩愈
路漫漫其修远兮，吾将上下而求索。——屈原
读书破万卷，下笔如有神。——杜甫
纸上得来终觉浅，绝知此事要躬行。——陆游
黑发不知勤学早，白首方悔读书迟。——颜真卿
有志者，事竟成。——《后汉书》
精诚所至，金石为开。——《后汉书》
博学之，审问之，慎思之，明辨之，笃行之。——《中庸》
一年之计，莫如树谷；十年之计，莫如树木。——《管子》
EOF
  # 3 心灵鸡汤: written for this program.
  write_gbk slogan3.txt <<'EOF'
阳光总在风雨后，努力总有收获时。
慢慢来，比较快；一步一个脚印，走得最稳。
你今天的坚持，终会变成明天的底气。
别怕走得慢，只怕停下来。
心里有光，脚下就有路。
把小事做好，就是了不起的大事。
微笑面对每一天，好运自然会来敲门。
成长不是一下子的事，而是每天多一点点。
失败不可怕，可怕的是不再尝试。
相信时间的力量，它会奖励每一个认真的人。
心态好了，一切都会好起来。
与其羡慕别人，不如做好自己。
努力的意义，是让自己有更多的选择。
善待身边的人，也善待自己。
遇到困难时，先深呼吸，再想办法。
每一次跌倒，都是为了更好地站起来。
保持好奇心，世界永远新鲜。
今天的汗水，是明天的花开。
感恩父母的付出，用行动回报他们的期望。
不要和别人比，要和昨天的自己比。
耐心是一种力量，专注是一种智慧。
EOF
  # 4 其它: proverbs and sayings.
  write_gbk slogan4.txt <<'EOF'
一寸光阴一寸金，寸金难买寸光阴。
少年易老学难成，一寸光阴不可轻。
笨鸟先飞早入林。
只要功夫深，铁杵磨成针。
冰冻三尺，非一日之寒。
滴水穿石，非一日之功。
一分耕耘，一分收获。
良药苦口利于病，忠言逆耳利于行。
失败是成功之母。
勤能补拙是良训，一分辛苦一分才。
读书百遍，其义自见。
熟能生巧，业精于勤。
千里之堤，溃于蚁穴。
众人拾柴火焰高。
一日之计在于晨，一年之计在于春。
磨刀不误砍柴工。
不怕慢，就怕站。
好记性不如烂笔头。
机会总是留给有准备的人。
莫等闲，白了少年头，空悲切。
活到老，学到老。
EOF
  # 5 诗词精选: lines of classical poems.
  write_gbk slogan5.txt <<'EOF'
会当凌绝顶，一览众山小。——杜甫《望岳》
欲穷千里目，更上一层楼。——王之涣《登鹳雀楼》
长风破浪会有时，直挂云帆济沧海。——李白《行路难》
天生我材必有用，千金散尽还复来。——李白《将进酒》
大鹏一日同风起，扶摇直上九万里。——李白《上李邕》
两岸猿声啼不住，轻舟已过万重山。——李白《早发白帝城》
春眠不觉晓，处处闻啼鸟。——孟浩然《春晓》
海内存知己，天涯若比邻。——王勃《送杜少府之任蜀州》
莫愁前路无知己，天下谁人不识君。——高适《别董大》
春风得意马蹄疾，一日看尽长安花。——孟郊《登科后》
晴川历历汉阳树，芳草萋萋鹦鹉洲。——崔颢《黄鹤楼》
沉舟侧畔千帆过，病树前头万木春。——刘禹锡《酬乐天扬州初逢席上见赠》
山重水复疑无路，柳暗花明又一村。——陆游《游山西村》
问渠那得清如许？为有源头活水来。——朱熹《观书有感》
等闲识得东风面，万紫千红总是春。——朱熹《春日》
不畏浮云遮望眼，自缘身在最高层。——王安石《登飞来峰》
横看成岭侧成峰，远近高低各不同。——苏轼《题西林壁》
但愿人长久，千里共婵娟。——苏轼《水调歌头》
接天莲叶无穷碧，映日荷花别样红。——杨万里《晓出净慈寺送林子方》
人生自古谁无死，留取丹心照汗青。——文天祥《过零丁洋》
青山遮不住，毕竟东流去。——辛弃疾《菩萨蛮》
盛年不重来，一日难再晨。及时当勉励，岁月不待人。——陶渊明《杂诗》
EOF
  # 6 英语名言: English proverbs and sayings.
  write_gbk slogan6.txt <<'EOF'
Where there is a will, there is a way.
Practice makes perfect.
Knowledge is power. - Francis Bacon
Rome was not built in a day.
Well begun is half done.
Actions speak louder than words.
No pains, no gains.
Slow and steady wins the race.
Every cloud has a silver lining.
Time and tide wait for no man.
Failure is the mother of success.
The early bird catches the worm.
A journey of a thousand miles begins with a single step.
Never put off till tomorrow what you can do today.
Little strokes fell great oaks.
It is never too late to learn.
Diligence is the mother of good luck. - Benjamin Franklin
An investment in knowledge pays the best interest. - Benjamin Franklin
Energy and persistence conquer all things. - Benjamin Franklin
Genius is one percent inspiration and ninety-nine percent perspiration. - Thomas Edison
Constant dropping wears away the stone.
Nothing is impossible to a willing heart.
EOF
}

gen_pictures() {
  local dir="$out/wallpaper" size=1920x1080
  mkdir -p "$dir"
  # Morning: a pale sky over green hills, a low sun.
  convert -size $size gradient:'#7fb8e8-#fdf3d0' \
    -fill '#fff6c0' -draw 'circle 1420,330 1420,400' \
    -fill '#ffffffa0' -draw 'ellipse 400,220 220,40 0,360' -draw 'ellipse 620,260 160,30 0,360' \
    -fill '#7fb069' -draw 'path "M 0,760 C 400,600 800,700 1200,660 C 1500,630 1750,700 1920,640 L 1920,1080 L 0,1080 Z"' \
    -fill '#4f8a4b' -draw 'path "M 0,880 C 300,780 700,860 1000,820 C 1400,770 1700,880 1920,820 L 1920,1080 L 0,1080 Z"' \
    -fill '#2f6b3a' -draw 'path "M 0,1000 C 500,920 900,990 1300,950 C 1600,925 1800,980 1920,960 L 1920,1080 L 0,1080 Z"' \
    -blur 0x1.5 -strip -quality 88 "$dir/morning.jpg"
  # Dusk: layered mountains under an orange and violet sky, mirrored in a lake.
  convert -size $size gradient:'#3b2a66-#f29e4c' \
    -fill '#ffd98a' -draw 'circle 1120,330 1120,385' \
    -fill '#5b4a7a' -draw 'polygon 0,640 260,420 520,600 780,380 1040,590 1300,410 1600,600 1920,460 1920,700 0,700' \
    -fill '#3d3358' -draw 'polygon 0,700 200,560 460,690 720,520 1000,700 1280,540 1560,690 1920,560 1920,720 0,720' \
    -fill '#2c3e63' -draw 'rectangle 0,720 1920,1080' \
    -fill '#f29e4c60' -draw 'rectangle 760,740 1160,752' -draw 'rectangle 820,780 1100,790' \
    -draw 'rectangle 880,820 1040,828' -draw 'rectangle 920,860 1000,866' \
    -blur 0x1.2 -strip -quality 88 "$dir/dusk.jpg"
  # Night lights: soft circles of light over a deep blue-green gradient.
  local draw=() i x y r
  for i in $(seq 0 35); do
    x=$(((i * i * 151 + i * 577 + 131) % 1920))
    y=$(((i * i * 97 + i * 313 + 97) % 1080))
    r=$((30 + (i * 37) % 110))
    draw+=(-fill "$( ((i % 3 == 0)) && echo '#ffe6a030' || { ((i % 3 == 1)) && echo '#9ee7ff30' || echo '#ffffff22'; })")
    draw+=(-draw "circle $x,$y $((x + r)),$y")
  done
  convert -size $size gradient:'#0b2545-#13505b' "${draw[@]}" -blur 0x6 -strip -quality 88 \
    "$dir/lights.jpg"
}

((want_slogans)) && gen_slogans
((want_pictures)) && gen_pictures
exit 0
