#!/usr/bin/env bash
# wine-fonts.sh: gives the Wine prefix in $WINEPREFIX the Chinese fonts a classroom PC has, by
# name: Windows' Chinese font names (宋体, 微软雅黑, …) are replaced by WenQuanYi Micro Hei
# (Debian's fonts-wqy-microhei), which Wine finds among the system's fonts. Run once per prefix.
set -euo pipefail
font="WenQuanYi Micro Hei"
for name in 宋体 SimSun 新宋体 NSimSun 黑体 SimHei 微软雅黑 "Microsoft YaHei" "Microsoft YaHei UI" \
            楷体 KaiTi 仿宋 FangSong "MS Shell Dlg" "MS Shell Dlg 2" Tahoma "Segoe UI"; do
  wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" /d "$font" /f >/dev/null 2>&1
done
