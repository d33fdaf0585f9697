#pragma once
// countdown.ini, section "countdown": every setting of the exam countdown, read through one key
// table. The widget copies them into its fields when it is shown; the settings dialog writes
// its keys in one atomic replacement of the file after checking every value.
#include <climits>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/color.h"
#include "common/ini_file.h"
#include "common/key_table.h"

namespace examcountdown {

// `left` and `top` missing from the file: the widget starts at the screen's centre.
inline constexpr int kScreenCentre = INT_MIN;

struct CountdownSettings {
  int examyear = 2020, exammon = 6, examday = 15;
  int examtype = 1;  // 1 中考, 2 高考, 3 examname
  std::string examname;
  int fontsize = 2;  // size step of the day count: 0, 1, 2, 3 or 6
  std::string dayfont;
  bool fcountdown = true;
  bool fsingleline = false;
  bool fsec = false;
  bool fslogan = true;
  int slogantype = 1;  // 1 … 6: slogan1.txt … slogan6.txt
  std::string sloganfont;
  int sloganfontsize = 50;
  int sloganlen = 50;
  int speed = 3;
  bool fonebyone = false;
  bool fautochange = true;
  double changeinterval = 60;  // minutes
  bool fautocolor = false;
  common::Color fontcolor = 255;
  common::Color backcolor = 0;
  int transparentvalue = 200;
  bool ftransparent = false;
  bool fcountdownwindow = false;
  bool fautowallpaper = true;
  int left = kScreenCentre, top = kScreenCentre;
  // Not a key: `left` and `top` were both stored (the widget was placed by a teacher before).
  bool placeStored = false;
  bool fsaveenergy = true;
  int waittime = 5;  // idle minutes before the full-screen show
  bool fdaojishi = true, fbiaoyu = true, fkecheng = true, fshijian = true, fzhouci = true;
  int startweek = 1;
  int sloganleft = 10, sloganright = 10, sloganbottom = 10;
  bool fblackscreen = false;
  bool frandombackcolor = true;
  bool nochangeoldwallpaper = true;
  std::string picdir;  // always ends in a path separator
  // The teacher's own wallpaper, with the style and tiling it had, given back on restore.
  std::string oldwallpaper;
  std::string oldwallpaperstyle;
  std::string oldwallpapertile;
};

extern const common::KeyTable<CountdownSettings> kCountdownTable;

// The keys that the settings dialog's "确定" writes, in its order (examname only when
// examtype is 3, see dialogKeys()).
std::span<const std::string_view> dialogKeys(const CountdownSettings& s);

// Every key; a missing, unparsable or out-of-range value gives the row's rule. The position
// and the picture folder that depend on the machine are filled in here: `left`/`top` missing
// give half the screen, `picdir` missing or empty gives the data folder's "wallpaper" folder.
CountdownSettings loadCountdownSettings(const std::filesystem::path& dataDir, int screenWidth,
                                        int screenHeight);

// The default picture folder: the data folder + "wallpaper" + separator.
std::string defaultPicdir(const std::filesystem::path& dataDir);
// `folder` with exactly one trailing separator.
std::string withTrailingSeparator(std::string folder);

// Checks every value the dialog writes before anything is written; the first bad one gives a
// Chinese message and the file stays as it was.
common::IoResult saveDialogSettings(const std::filesystem::path& dataDir,
                                    const CountdownSettings& s);
common::IoResult savePosition(const std::filesystem::path& dataDir, int left, int top);
common::IoResult savePicdir(const std::filesystem::path& dataDir, const std::string& picdir);
common::IoResult saveOldWallpaper(const std::filesystem::path& dataDir, const CountdownSettings& s);

// The five display switches of the full-screen show as stored (default on): the "OFF" switch
// puts these back, not the values in memory.
struct ShowSwitches {
  bool fshijian = true, fbiaoyu = true, fdaojishi = true, fzhouci = true, fkecheng = true;
};
ShowSwitches readShowSwitches(const std::filesystem::path& dataDir);

// The margins left and right of the slogan may take 70 % together: when a change of one makes
// the sum larger, the other becomes 70 minus the changed one.
int otherMarginAfterChange(int changed, int other);

}  // namespace examcountdown
