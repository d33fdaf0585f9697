/*
 * Exercises loading and saving of countdown.ini against real files in temporary folders. Loading
 * takes the folder and a screen size, and puts a default or a corrected value where the file gives
 * nothing usable. The savers write their own groups of keys into the same file, so the tests call
 * a saver or write raw bytes first, then load again and compare fields. Text on disk is in the
 * legacy code page, which is why Chinese values pass through toLegacy and fromLegacy.
 */
#include <gtest/gtest.h>

#include "../common/temp_dir.h"
#include "common/text_codec.h"
#include "examcountdown/countdown_settings.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

using namespace examcountdown;

TEST(CountdownSettings, NoFileGivesTheDefaultsAndTheScreenCentre) {
  TempDir dir;
  const CountdownSettings s = loadCountdownSettings(dir.path(), 1920, 1080);
  EXPECT_EQ(s.examyear, 2020);
  EXPECT_EQ(s.exammon, 6);
  EXPECT_EQ(s.examday, 15);
  EXPECT_EQ(s.examtype, 1);
  EXPECT_EQ(s.examname, "期末考试");
  EXPECT_EQ(s.slogantype, 1);
  EXPECT_EQ(s.sloganfont, "微软雅黑");
  EXPECT_EQ(s.dayfont, "MS Sans Serif");
  EXPECT_FALSE(s.fcountdownwindow);
  EXPECT_TRUE(s.fautowallpaper);
  EXPECT_DOUBLE_EQ(s.changeinterval, 60);
  EXPECT_EQ(s.fontcolor, 255u);
  EXPECT_EQ(s.backcolor, 0u);
  // Without a stored position the window goes to half the screen size passed in: 1920 / 2 = 960
  // and 1080 / 2 = 540.
  EXPECT_EQ(s.left, 960);
  EXPECT_EQ(s.top, 540);
  EXPECT_EQ(s.picdir, defaultPicdir(dir.path()));
  // picdir is kept with the platform's separator at its end, and the default folder follows the
  // same rule.
  EXPECT_EQ(s.picdir.back(), static_cast<char>(std::filesystem::path::preferred_separator));
  EXPECT_TRUE(s.oldwallpaper.empty());
}

// Two rules are at work. speed, sloganfontsize and transparentvalue are pulled to the nearest end
// when the number is out of range: speed=13 gives 10 and speed=0 gives 1, while speed=fast gives
// the default 3. waittime, examtype, slogantype and changeinterval go back to their default in
// both situations, so examtype=4 gives 1 and not 3.
TEST(CountdownSettings, LettersAndOutOfRangeValuesGiveEachKeysRule) {
  struct Case {
    const char* what;
    const char* file;
    int speed, sloganfontsize, transparentvalue, waittime, examtype, slogantype;
    double changeinterval;
  };
  const Case cases[] = {
      {"letters",
       "speed=fast\r\nsloganfontsize=big\r\ntransparentvalue=x\r\nwaittime=five\r\n"
       "examtype=a\r\nslogantype=b\r\nchangeinterval=often\r\n",
       3, 50, 200, 5, 1, 1, 60},
      {"beyond the ends",
       "speed=13\r\nsloganfontsize=500\r\ntransparentvalue=-4\r\nwaittime=0\r\n"
       "examtype=4\r\nslogantype=7\r\nchangeinterval=0\r\n",
       10, 100, 0, 5, 1, 1, 60},
      {"negative interval", "speed=0\r\nsloganfontsize=2\r\nchangeinterval=-3\r\n", 1, 8, 200, 5, 1,
       1, 60},
      {"good values",
       "speed=7\r\nsloganfontsize=30\r\ntransparentvalue=128\r\nwaittime=20\r\n"
       "examtype=3\r\nslogantype=6\r\nchangeinterval=0.5\r\n",
       7, 30, 128, 20, 3, 6, 0.5},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The section header is added here, so a table row holds just its key lines. Keys a row leaves
    // out must come back as defaults.
    writeBytes(dir / "countdown.ini", std::string("[countdown]\r\n") + c.file);
    const CountdownSettings s = loadCountdownSettings(dir.path(), 1024, 768);
    EXPECT_EQ(s.speed, c.speed) << c.what;
    EXPECT_EQ(s.sloganfontsize, c.sloganfontsize) << c.what;
    EXPECT_EQ(s.transparentvalue, c.transparentvalue) << c.what;
    EXPECT_EQ(s.waittime, c.waittime) << c.what;
    EXPECT_EQ(s.examtype, c.examtype) << c.what;
    EXPECT_EQ(s.slogantype, c.slogantype) << c.what;
    EXPECT_DOUBLE_EQ(s.changeinterval, c.changeinterval) << c.what;
  }
}

TEST(CountdownSettings, ReadsAGbkFileWrittenByHand) {
  TempDir dir;
  writeBytes(dir / "countdown.ini",
             common::toLegacy("[countdown]\r\nexamtype=3\r\nexamname=学业水平考试\r\nleft=12\r\n"
                              "top=34\r\npicdir=D:\\照片\r\nfontcolor=$FF00\r\n"));
  const CountdownSettings s = loadCountdownSettings(dir.path(), 1920, 1080);
  EXPECT_EQ(s.examname, "学业水平考试");
  EXPECT_EQ(s.left, 12);
  EXPECT_EQ(s.top, 34);
  // The $ marks a hexadecimal number, so $FF00 is read as 0xFF00.
  EXPECT_EQ(s.fontcolor, 0xFF00u);
  // Lengths are in UTF-8 bytes: "D:\" takes 3 and the two Chinese characters 3 each, which makes
  // 9. The loaded value has one byte more, the separator added at the end.
  EXPECT_EQ(s.picdir.substr(0, 9), "D:\\照片");
  EXPECT_EQ(s.picdir.size(), std::string("D:\\照片").size() + 1);
}

TEST(CountdownSettings, DialogWritesItsKeysInOrderAndTheNameOnlyForAnotherEvent) {
  TempDir dir;
  CountdownSettings s = loadCountdownSettings(dir.path(), 1920, 1080);
  s.examyear = 2027;
  s.fontsize = 6;  // "超大"
  s.examname = "月考";
  // examtype is still the default 1 here, so the changed examname must not reach the file.
  ASSERT_TRUE(saveDialogSettings(dir.path(), s).ok);
  std::string text = common::fromLegacy(readBytes(dir / "countdown.ini"));
  EXPECT_EQ(text.find("examname"), std::string::npos);
  EXPECT_NE(text.find("fontsize=6\r\n"), std::string::npos);
  EXPECT_NE(text.find("examyear=2027\r\n"), std::string::npos);
  // Positions in the text are compared, which pins the order in which the dialog writes its keys.
  EXPECT_LT(text.find("examyear="), text.find("waittime="));
  EXPECT_LT(text.find("dayfont="), text.find("examtype="));
  EXPECT_LT(text.find("ftransparent="), text.find("startweek="));
  EXPECT_LT(text.find("nochangeoldwallpaper="), text.find("fcountdownwindow="));
  // Keys the dialog never writes stay out of the file.
  EXPECT_EQ(text.find("fsingleline"), std::string::npos);
  EXPECT_EQ(text.find("picdir"), std::string::npos);

  // Type 3 is the event that carries a name of its own. The second save goes over the file the
  // first one made, and the load below shows that the earlier values are still there.
  s.examtype = 3;
  ASSERT_TRUE(saveDialogSettings(dir.path(), s).ok);
  text = common::fromLegacy(readBytes(dir / "countdown.ini"));
  EXPECT_NE(text.find("examname=月考\r\n"), std::string::npos);
  const CountdownSettings back = loadCountdownSettings(dir.path(), 1920, 1080);
  EXPECT_EQ(back.examtype, 3);
  EXPECT_EQ(back.fontsize, 6);
  EXPECT_EQ(back.examyear, 2027);
}

// Loading corrects a bad value, but saving refuses it: speed 0 is read as 1 from a file, yet makes
// the whole save fail. All checks must come before the first write, or a half-updated file would
// stay behind.
TEST(CountdownSettings, ABadValueWritesNothingAtAll) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*spoil)(CountdownSettings&);
  };
  const Case cases[] = {
      {"31 April", [](CountdownSettings& s) { s.exammon = 4, s.examday = 31; }},
      {"29 February of a common year",
       [](CountdownSettings& s) { s.examyear = 2027, s.exammon = 2, s.examday = 29; }},
      {"empty event name", [](CountdownSettings& s) { s.examtype = 3, s.examname = ""; }},
      {"name over two lines",
       [](CountdownSettings& s) { s.examtype = 3, s.examname = "月考\r\n[x]"; }},
      {"speed 0", [](CountdownSettings& s) { s.speed = 0; }},
      {"interval 0", [](CountdownSettings& s) { s.changeinterval = 0; }},
      {"margins over 70", [](CountdownSettings& s) { s.sloganleft = 40, s.sloganright = 40; }},
      {"size step 4", [](CountdownSettings& s) { s.fontsize = 4; }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The file holds a single key, so even one default written by a refused save would show up in
    // the byte comparison.
    const std::string before = "[countdown]\r\nexamyear=2026\r\n";
    writeBytes(dir / "countdown.ini", before);
    CountdownSettings s = loadCountdownSettings(dir.path(), 1920, 1080);
    c.spoil(s);
    const common::IoResult r = saveDialogSettings(dir.path(), s);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
    EXPECT_EQ(readBytes(dir / "countdown.ini"), before) << c.what;
  }
}

TEST(CountdownSettings, PositionFolderAndOwnWallpaperAreWrittenAlone) {
  TempDir dir;
  ASSERT_TRUE(savePosition(dir.path(), 100, 200).ok);
  ASSERT_TRUE(savePicdir(dir.path(), "/home/t/照片").ok);
  // Apart from the three wallpaper fields this object holds whatever a new CountdownSettings
  // starts with. The position and folder saved before must survive, so saveOldWallpaper may not
  // write the rest of it.
  CountdownSettings own;
  own.oldwallpaper = "/home/t/bg.png";
  own.oldwallpaperstyle = "10";
  own.oldwallpapertile = "0";
  ASSERT_TRUE(saveOldWallpaper(dir.path(), own).ok);
  const CountdownSettings s = loadCountdownSettings(dir.path(), 1920, 1080);
  EXPECT_EQ(s.left, 100);
  EXPECT_EQ(s.top, 200);
  // The folder was saved without a separator at the end and comes back with one.
  EXPECT_EQ(s.picdir, withTrailingSeparator("/home/t/照片"));
  EXPECT_EQ(s.oldwallpaper, "/home/t/bg.png");
  EXPECT_EQ(s.oldwallpaperstyle, "10");
  EXPECT_EQ(s.examyear, 2020);
}

TEST(CountdownSettings, ShowSwitchesComeFromTheFileWithOnAsDefault) {
  TempDir dir;
  // There is no countdown.ini yet, and a missing file counts as switched on.
  EXPECT_TRUE(readShowSwitches(dir.path()).fbiaoyu);
  writeBytes(dir / "countdown.ini", "[countdown]\r\nfbiaoyu=0\r\nfshijian=0\r\n");
  const ShowSwitches sw = readShowSwitches(dir.path());
  EXPECT_FALSE(sw.fbiaoyu);
  EXPECT_FALSE(sw.fshijian);
  // A key that is absent from an existing file also means on, so only an explicit 0 switches a
  // part off.
  EXPECT_TRUE(sw.fdaojishi);
  EXPECT_TRUE(sw.fzhouci);
  EXPECT_TRUE(sw.fkecheng);
}

// The margin just changed keeps its value and the other one gives way, down to what is left of 70.
// With 50 and 30 the other becomes 70 - 50 = 20; with 0 and 50 it stays at 50 because the sum
// already fits.
TEST(CountdownSettings, SloganMarginsTakeAtMostSeventyTogether) {
  struct Case {
    int changed, other, expect;
  };
  for (const Case c :
       {Case{50, 30, 20}, Case{10, 10, 10}, Case{35, 35, 35}, Case{0, 50, 50}, Case{50, 50, 20}}) {
    EXPECT_EQ(otherMarginAfterChange(c.changed, c.other), c.expect) << c.changed << " " << c.other;
  }
}

}  // namespace
