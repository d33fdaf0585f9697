/*
 * Reads and writes the countdown's ini section through one table of rows, which ties each key to a
 * field, a default and a range. Loading takes the whole table and then fills in what depends on
 * the machine: the position and the picture folder. Each save function hands the table a settings
 * object together with a list of keys, so the list decides what a save concerns. The dialog's save
 * checks its values first and opens the file only when they have passed.
 */
#include "examcountdown/countdown_settings.h"

#include <array>

#include "common/data_files.h"
#include "common/path_utf8.h"
#include "examcountdown/exam_calendar.h"

namespace examcountdown {
namespace {

using S = CountdownSettings;
using Row = common::KeyRow<S>;
using common::OutOfRange;

// After the field come the default and, for numbers, the lowest and highest value. The defaults of
// the texts exist only here: a plain CountdownSettings has an empty examname and dayfont, so code
// that needs real defaults takes them from kCountdownTable. The numeric defaults also stand in the
// struct and have to be changed in both places. left and top are given no bounds, as their default
// is the marker kScreenCentre.
constexpr Row kRows[] = {
    Row::integer("examyear", &S::examyear, 2020, 1900, 9999),
    Row::integer("exammon", &S::exammon, 6, 1, 12),
    Row::integer("examday", &S::examday, 15, 1, 31),
    Row::integer("examtype", &S::examtype, 1, 1, 3),
    Row::text("examname", &S::examname, "期末考试"),
    Row::integer("fontsize", &S::fontsize, 2, 0, 6),
    Row::text("dayfont", &S::dayfont, "MS Sans Serif"),
    Row::flag("fcountdown", &S::fcountdown, true),
    Row::flag("fsingleline", &S::fsingleline, false),
    Row::flag("fsec", &S::fsec, false),
    Row::flag("fslogan", &S::fslogan, true),
    Row::integer("slogantype", &S::slogantype, 1, 1, 6),
    Row::text("sloganfont", &S::sloganfont, "微软雅黑"),
    Row::integer("sloganfontsize", &S::sloganfontsize, 50, 8, 100, OutOfRange::Clamp),
    Row::integer("sloganlen", &S::sloganlen, 50, 50, 100000, OutOfRange::Clamp),
    // Above 10 the scroll timer's interval would reach 0 ms or below.
    Row::integer("speed", &S::speed, 3, 1, 10, OutOfRange::Clamp),
    Row::flag("fonebyone", &S::fonebyone, false),
    Row::flag("fautochange", &S::fautochange, true),
    // 0 or less would run the slogan and wallpaper timers without pause.
    Row::real("changeinterval", &S::changeinterval, 60, 0.1, 1e6),
    Row::flag("fautocolor", &S::fautocolor, false),
    Row::colour("fontcolor", &S::fontcolor, 255),
    Row::colour("backcolor", &S::backcolor, 0),
    Row::integer("transparentvalue", &S::transparentvalue, 200, 0, 255, OutOfRange::Clamp),
    Row::flag("ftransparent", &S::ftransparent, false),
    Row::flag("fcountdownwindow", &S::fcountdownwindow, false),
    Row::flag("fautowallpaper", &S::fautowallpaper, true),
    Row::integer("left", &S::left, kScreenCentre),
    Row::integer("top", &S::top, kScreenCentre),
    Row::flag("fsaveenergy", &S::fsaveenergy, true),
    Row::integer("waittime", &S::waittime, 5, 1, 1440),
    Row::flag("fdaojishi", &S::fdaojishi, true),
    Row::flag("fbiaoyu", &S::fbiaoyu, true),
    Row::flag("fkecheng", &S::fkecheng, true),
    Row::flag("fshijian", &S::fshijian, true),
    Row::flag("fzhouci", &S::fzhouci, true),
    Row::integer("startweek", &S::startweek, 1, 1, 53),
    Row::integer("sloganleft", &S::sloganleft, 10, 0, 50, OutOfRange::Clamp),
    Row::integer("sloganright", &S::sloganright, 10, 0, 50, OutOfRange::Clamp),
    Row::integer("sloganbottom", &S::sloganbottom, 10, 0, 80, OutOfRange::Clamp),
    Row::flag("fblackscreen", &S::fblackscreen, false),
    Row::flag("frandombackcolor", &S::frandombackcolor, true),
    Row::flag("nochangeoldwallpaper", &S::nochangeoldwallpaper, true),
    Row::text("picdir", &S::picdir, ""),
    Row::text("oldwallpaper", &S::oldwallpaper, ""),
    Row::text("oldwallpaperstyle", &S::oldwallpaperstyle, ""),
    Row::text("oldwallpapertile", &S::oldwallpapertile, ""),
};

constexpr std::string_view kSection = "countdown";

// The dialog's "确定", in its order: the date and the sliders and lists, the type and the
// slogan font, the switches, the week and the colours, then the two display switches.
constexpr std::array<std::string_view, 35> kDialogKeysWithName = {"examyear",
                                                                  "exammon",
                                                                  "examday",
                                                                  "waittime",
                                                                  "sloganfontsize",
                                                                  "sloganlen",
                                                                  "speed",
                                                                  "transparentvalue",
                                                                  "sloganleft",
                                                                  "sloganright",
                                                                  "sloganbottom",
                                                                  "dayfont",
                                                                  "examtype",
                                                                  "sloganfont",
                                                                  "examname",
                                                                  "fontsize",
                                                                  "fslogan",
                                                                  "fautocolor",
                                                                  "fdaojishi",
                                                                  "fbiaoyu",
                                                                  "fkecheng",
                                                                  "fshijian",
                                                                  "fzhouci",
                                                                  "fsaveenergy",
                                                                  "fblackscreen",
                                                                  "frandombackcolor",
                                                                  "ftransparent",
                                                                  "startweek",
                                                                  "changeinterval",
                                                                  "fontcolor",
                                                                  "backcolor",
                                                                  "slogantype",
                                                                  "nochangeoldwallpaper",
                                                                  "fcountdownwindow",
                                                                  "fautowallpaper"};

// Copies the dialog's keys in the same order, leaving out examname. The 34 is the 35 keys above
// less that one; a key added there means raising both sizes, or out[i++] would write past the end.
std::array<std::string_view, 34> withoutName() {
  std::array<std::string_view, 34> out{};
  size_t i = 0;
  for (std::string_view k : kDialogKeysWithName) {
    if (k != "examname") out[i++] = k;
  }
  return out;
}
// Kept for the whole run because dialogKeys hands out a span that points into it.
const std::array<std::string_view, 34> kDialogKeysWithoutName = withoutName();

common::IniFile iniOf(const std::filesystem::path& dataDir) {
  return common::IniFile(dataDir / common::pathFromUtf8(common::files::kCountdownSettings));
}

// Accepts both kinds on every platform, since a folder typed or stored by hand may use either.
bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

const common::KeyTable<CountdownSettings> kCountdownTable{kSection, kRows};

// For types 1 and 2 the name is not among the keys, so an empty name in the dialog is no reason to
// touch the one stored for type 3.
std::span<const std::string_view> dialogKeys(const CountdownSettings& s) {
  if (s.examtype == 3) return kDialogKeysWithName;
  return kDialogKeysWithoutName;
}

// Strips all separators at the end, then adds one of the platform's own: on Windows "D:/pics//"
// becomes "D:/pics\". Separators inside the path stay as they are. An empty folder comes out as a
// lone separator, so a caller to whom empty means "not set" has to test for that first.
std::string withTrailingSeparator(std::string folder) {
  while (!folder.empty() && isSeparator(folder.back())) folder.pop_back();
  // The cast is needed because the separator is a wide character on Windows.
  folder += static_cast<char>(std::filesystem::path::preferred_separator);
  return folder;
}

std::string defaultPicdir(const std::filesystem::path& dataDir) {
  return withTrailingSeparator(
      common::pathToUtf8(dataDir / common::pathFromUtf8(common::files::kPhotoFolder)));
}

CountdownSettings loadCountdownSettings(const std::filesystem::path& dataDir, int screenWidth,
                                        int screenHeight) {
  CountdownSettings s = kCountdownTable.read(iniOf(dataDir));
  // Must come before the two lines below, which overwrite the marker. With left stored as 100 and
  // top missing on a screen 1080 high, the place becomes 100, 540 and placeStored stays false.
  s.placeStored = s.left != kScreenCentre && s.top != kScreenCentre;
  if (s.left == kScreenCentre) s.left = screenWidth / 2;
  if (s.top == kScreenCentre) s.top = screenHeight / 2;
  // Tested before the separator is added, because afterwards the text is never empty.
  if (s.picdir.empty()) s.picdir = defaultPicdir(dataDir);
  s.picdir = withTrailingSeparator(s.picdir);
  return s;
}

common::IoResult saveDialogSettings(const std::filesystem::path& dataDir,
                                    const CountdownSettings& s) {
  // The rows check year, month and day one by one, so 31 April would pass them; only the three
  // together show that there is no such day.
  if (!isRealDay(s.examyear, s.exammon, s.examday)) {
    return common::IoResult::failure("考试日期无效：" + std::to_string(s.examyear) + "年" +
                                     std::to_string(s.exammon) + "月" + std::to_string(s.examday) +
                                     "日");
  }
  // The row's range is 0 to 6, but the steps in use are 0, 1, 2, 3 and 6, so the gap is checked
  // here.
  if (s.fontsize == 4 || s.fontsize == 5) {
    return common::IoResult::failure("倒计时天数字体大小无效。");
  }
  // Only type 3 puts the name into the heading; the other types may leave it empty.
  if (s.examtype == 3 && s.examname.empty()) {
    return common::IoResult::failure("请填写倒计时的名称。");
  }
  // A value in an ini file ends with its line, so a line break would cut the name and turn the
  // rest into a line of its own. This is checked for every examtype, even when the name is not
  // written.
  if (s.examname.find_first_of("\r\n") != std::string::npos) {
    return common::IoResult::failure("倒计时的名称不能分成几行。");
  }
  // Each margin alone may be up to 50, so the two could reach 100. 35 and 35 pass, 40 and 31 do
  // not.
  if (s.sloganleft + s.sloganright > 70) {
    return common::IoResult::failure("标语左右距边界之和不能超过70%。");
  }
  common::IniFile ini = iniOf(dataDir);
  return kCountdownTable.write(ini, s, dialogKeys(s));
}

common::IoResult savePosition(const std::filesystem::path& dataDir, int left, int top) {
  // Apart from the two fields set below, this object holds plain defaults, not the teacher's
  // settings. The key list must therefore name nothing but those two.
  CountdownSettings s;
  s.left = left;
  s.top = top;
  common::IniFile ini = iniOf(dataDir);
  constexpr std::string_view keys[] = {"top", "left"};
  return kCountdownTable.write(ini, s, keys);
}

common::IoResult savePicdir(const std::filesystem::path& dataDir, const std::string& picdir) {
  CountdownSettings s;
  // Stored in the same form that loadCountdownSettings gives the folder, so the value in the file
  // and the one in memory compare equal.
  s.picdir = withTrailingSeparator(picdir);
  common::IniFile ini = iniOf(dataDir);
  constexpr std::string_view keys[] = {"picdir"};
  return kCountdownTable.write(ini, s, keys);
}

// Picture, style and tiling are written together, as they describe one wallpaper and are of use
// only as a set. They come from the caller's s, which must already hold them.
common::IoResult saveOldWallpaper(const std::filesystem::path& dataDir,
                                  const CountdownSettings& s) {
  common::IniFile ini = iniOf(dataDir);
  constexpr std::string_view keys[] = {"oldwallpaper", "oldwallpaperstyle", "oldwallpapertile"};
  return kCountdownTable.write(ini, s, keys);
}

ShowSwitches readShowSwitches(const std::filesystem::path& dataDir) {
  // Reads the file afresh and skips loadCountdownSettings, as neither position nor folder matters
  // here.
  const CountdownSettings s = kCountdownTable.read(iniOf(dataDir));
  // The values are matched to ShowSwitches by position. All five are bool, so a changed order
  // would still compile and swap the switches.
  return {s.fshijian, s.fbiaoyu, s.fdaojishi, s.fzhouci, s.fkecheng};
}

// The margin just changed wins. 45 against 30 makes 75, so the other becomes 25; 30 against 20
// stays as it is, and so does a sum of exactly 70.
int otherMarginAfterChange(int changed, int other) {
  return changed + other > 70 ? 70 - changed : other;
}

}  // namespace examcountdown
