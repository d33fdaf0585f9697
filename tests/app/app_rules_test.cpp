// The bar's plain rules: settings and their defaults, colours, positions, click or drag,
// command line, update decision.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/bar_rules.h"
#include "app/main_settings.h"
#include "app/settings_form.h"
#include "app/update_rule.h"
#include "common/text_codec.h"
#include "session/edge_dock.h"
#include "timetable/timetable_file.h"
#include "../common/scripted_random.h"
#include "../common/temp_dir.h"

namespace {

using testing_util::ScriptedRandom;

using testing_util::TempDir;

// Binary mode keeps the \r\n line ends as they stand in the file, so a test can compare exact
// bytes.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder as shipped has no lessontimer.ini: what the program reads then must name the
// class, the timetable and the bell the folder holds, and be values the settings dialog shows
// and saves as they are.
TEST(MainSettings, MissingFileGivesSettingsTheShippedFolderServes) {
  // Works on a copy, so that nothing the test does can alter the shipped folder.
  TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
    std::filesystem::copy(e.path(), dir / e.path().filename().string(),
                          std::filesystem::copy_options::recursive);
  }
  ASSERT_FALSE(std::filesystem::exists(dir / "lessontimer.ini"));
  // With no file to read, every value in `s` is a default.
  const auto s = common::loadMainSettings(common::IniFile(dir / "lessontimer.ini"));
  EXPECT_FALSE(std::filesystem::exists(dir / "lessontimer.ini"));  // reading creates nothing
  EXPECT_TRUE(common::IniFile(dir / "class.ini").sectionExists(s.classname)) << s.classname;
  EXPECT_TRUE(timetable::loadTimetable(timetable::timetablePath(dir.path(), s.timetable)).result.ok)
      << s.timetable;
  EXPECT_TRUE(std::filesystem::exists(dir / s.soundfile)) << s.soundfile;
  EXPECT_EQ(common::kMainSettingsTable.firstOutOfRange(s), std::nullopt);
  // Takes the defaults through the dialog and back: settings to draft, draft checked without an
  // error message, draft to settings. The loop then compares each dialog key in its written form,
  // so a default that the dialog would alter on saving shows up by its key.
  const app::SettingsDraft draft = app::draftFromSettings(s);
  EXPECT_EQ(app::checkSettingsDraft(draft), "");
  const common::MainSettings saved = app::settingsToSave(draft);
  for (const std::string_view key : common::kSettingsDialogKeys) {
    const common::MainKey& row = common::kMainSettingsTable.row(key);
    EXPECT_EQ(row.format(saved), row.format(s)) << key;
  }
}

// Each line spoils or stretches one value. Text where a number belongs (fontsize, poweroffhour)
// and a number out of range (trandparentvalue=300) fall back to the default; $FF00 is read as
// hexadecimal, and fhide=2 counts as true. The file is written through toLegacy() because the
// class name is not plain ASCII.
TEST(MainSettings, GarbageValuesGiveWorkingDefaults) {
  TempDir dir;
  const auto file = dir / "lessontimer.ini";
  std::ofstream(file, std::ios::binary)
      << common::toLegacy("[info]\r\nfontsize=abc\r\ntrandparentvalue=300\r\nfontcolor=$FF00\r\n"
                          "fhide=2\r\nclassname=初二(5)\r\npoweroffhour=x\r\ntop=-99999\r\n");
  const auto s = common::loadMainSettings(common::IniFile(file));
  EXPECT_EQ(s.fontsize, 22);
  EXPECT_EQ(s.trandparentvalue, 90);
  EXPECT_EQ(s.fontcolor, 0xFF00u);
  EXPECT_TRUE(s.fhide);
  EXPECT_EQ(s.classname, "初二(5)");
  EXPECT_EQ(s.poweroffhour, 21);
  EXPECT_EQ(s.top, -99999);  // kept; the window brings the bar back on screen
  // Font sizes the settings dialog cannot show are not taken either.
  for (const char* size : {"0", "4", "61", "300"}) {
    // The temporary stream is closed at the end of this statement, so the whole file is on disk
    // before the next line loads it.
    std::ofstream(file, std::ios::binary) << "[info]\r\nfontsize=" << size << "\r\n";
    EXPECT_EQ(common::loadMainSettings(common::IniFile(file)).fontsize, 22) << size;
  }
  // Both ends of the range are allowed: 5 and 60 are taken, while their neighbours 4 and 61 above
  // give 22.
  for (const char* size : {"5", "60"}) {
    std::ofstream(file, std::ios::binary) << "[info]\r\nfontsize=" << size << "\r\n";
    EXPECT_EQ(common::loadMainSettings(common::IniFile(file)).fontsize, std::stoi(size)) << size;
  }
}

// The bell's offset: seconds within −300 … 300; anything else, or a missing key, is 0.
TEST(MainSettings, BellOffsetOutsideItsRangeOrNotANumberIsZero) {
  TempDir dir;
  const auto file = dir / "lessontimer.ini";
  // The limits themselves count as valid and one step beyond gives 0, not the nearest limit.
  // Blanks around a number are ignored, but any other trailing text spoils the whole value: 30秒
  // gives 0, not 30. The eleven-digit case does not fit in 32 bits and must not wrap into the
  // range.
  const struct {
    const char* line;
    int expected;
  } cases[] = {
      {"", 0},
      {"belloffset=45\r\n", 45},
      {"belloffset=-300\r\n", -300},
      {"belloffset=300\r\n", 300},
      {"belloffset= -12 \r\n", -12},
      {"belloffset=301\r\n", 0},
      {"belloffset=-301\r\n", 0},
      {"belloffset=99999999999\r\n", 0},
      {"belloffset=1.5\r\n", 0},
      {"belloffset=abc\r\n", 0},
      {"belloffset=30秒\r\n", 0},
      {"belloffset=\r\n", 0},
  };
  for (const auto& c : cases) {
    std::ofstream(file, std::ios::binary) << common::toLegacy(std::string("[info]\r\n") + c.line);
    EXPECT_EQ(common::loadMainSettings(common::IniFile(file)).belloffset, c.expected) << c.line;
  }
}

// Saving with a key list must change the file in place. The key top goes from 5 to 120, left and
// fontname are added, and the rest has to survive: username, the [autotime] section and the
// comment on the first line.
TEST(MainSettings, ClosingWritesItsKeysAndKeepsTheRest) {
  TempDir dir;
  const auto file = dir / "lessontimer.ini";
  std::ofstream(file, std::ios::binary)
      << "; teacher's notes\r\n[info]\r\nusername=a\r\ntop=5\r\n[autotime]\r\n7=2\r\n";
  common::IniFile ini(file);
  common::MainSettings st = common::loadMainSettings(ini);
  st.fontname = "宋体";
  st.top = 120;
  st.left = 640;
  st.classname = "1703";
  st.schoolname = "星河中学";
  ASSERT_TRUE(common::saveMainSettings(ini, st, common::kClosingKeys).ok);
  EXPECT_EQ(ini.readInteger("info", "top", 0), 120);
  EXPECT_EQ(ini.readInteger("info", "left", 0), 640);
  EXPECT_EQ(ini.readString("info", "fontname", ""), "宋体");
  EXPECT_EQ(ini.readString("info", "username", ""), "a");
  EXPECT_EQ(ini.readInteger("autotime", "7", 0), 2);
  // rfind() with position 0 can match only at the start, so this checks that the file still begins
  // with these lines.
  EXPECT_EQ(readAll(file).rfind("; teacher's notes\r\n[info]\r\n", 0), 0u);
}

TEST(BarRules, OpacityFromTransparency) {
  const std::pair<int, int> cases[] = {{0, 255}, {50, 127}, {90, 25}, {10, 229}, {1, 252}};
  for (const auto& [percent, opacity] : cases) {
    EXPECT_EQ(app::opacityFromTransparency(percent), opacity) << percent;
  }
}

TEST(BarRules, RandomSchemeWrapsEachChannel) {
  // The first three draws are the text's red, green and blue, the last three are for the border.
  // The values 200 and 250 are high enough for the added offsets to run past 255.
  ScriptedRandom rnd({200, 10, 250, 1, 2, 3});
  const auto opaque = app::randomScheme(false, rnd);
  EXPECT_EQ(rnd.reseeds, 1);
  EXPECT_EQ(rnd.lastN, 255);  // the border's channels last, each from 0 … 254
  EXPECT_EQ(opaque.colors.text, common::makeColor(200, 10, 250));
  EXPECT_EQ(opaque.fontcolor, opaque.colors.text);
  // Red is 200 + 38 and green 10 + 76, neither of which wraps; blue is 250 + 154 = 404, which
  // wraps to 148.
  EXPECT_EQ(opaque.colors.shadow, common::makeColor(238, 86, (250 + 154) % 256));
  EXPECT_EQ(common::colorRed(opaque.colors.back), 71);  // (200 + 127) mod 256
  EXPECT_EQ(*opaque.backcolor, opaque.colors.back);
  // The frame takes green and blue both from b.
  EXPECT_EQ(opaque.colors.panel, common::makeColor(200 + 64, 250 + 64, 250 + 64));
  EXPECT_EQ(opaque.bordercolor, opaque.colors.panel);
  EXPECT_EQ(opaque.colors.bar, common::makeColor(200 + 128, 10, 250 + 88));

  // The same draws in transparent mode: the background is black, no background colour is handed
  // back for storing, and the border takes its own draws 1, 2, 3 instead of the panel colour.
  ScriptedRandom rnd2({200, 10, 250, 1, 2, 3});
  const auto see = app::randomScheme(true, rnd2);
  EXPECT_EQ(see.colors.back, common::kBlack);
  EXPECT_FALSE(see.backcolor.has_value());
  EXPECT_EQ(see.bordercolor, common::makeColor(1, 2, 3));
}

TEST(BarRules, AppearanceInTransparentModeKeepsTextVisible) {
  ScriptedRandom rnd({7, 8, 9});
  // The text colour passed in, 255, gives way to the three drawn channels.
  const auto c = app::appearanceColors(true, true, 255, 16777215, 12823, rnd);
  EXPECT_EQ(c.back, common::kBlack);
  EXPECT_EQ(c.text, common::makeColor(7, 8, 9));
  // An empty script: the opaque case uses the colours passed in and needs no random number.
  ScriptedRandom none({});
  const auto opaque = app::appearanceColors(false, true, 255, 16777215, 12823, none);
  EXPECT_EQ(opaque.text, 255u);
  EXPECT_EQ(opaque.back, 16777215u);
  EXPECT_EQ(opaque.panel, 12823u);
  EXPECT_EQ(opaque.shadow, app::kShadowGrey);
  // "白黑" never uses black text, the see-through key colour.
  EXPECT_EQ(app::fixedScheme(app::FixedScheme::WhiteBlack).text, 1u);
  EXPECT_EQ(app::fixedScheme(app::FixedScheme::BlackWhite).text, 16777215u);
  EXPECT_EQ(app::fixedScheme(app::FixedScheme::RedBlack).text, 255u);
}

// Right is 1920 - 300 = 1620 and centre is half of that, 810. Halves go to the even neighbour, so
// 809.5 rises while 808.5 falls. A click may drift up to 9 pixels on each axis in either
// direction; 10 on a single axis already makes it a drag.
TEST(BarRules, PositionsAndClicks) {
  EXPECT_EQ(app::barLeftFor(app::BarPosition::RightTop, 1920, 300), 1620);
  EXPECT_EQ(app::barLeftFor(app::BarPosition::LeftTop, 1920, 300), 0);
  EXPECT_EQ(app::barLeftFor(app::BarPosition::CentreTop, 1920, 300), 810);
  EXPECT_EQ(app::barLeftFor(app::BarPosition::CentreTop, 1920, 301), 810);  // 809.5 → 810
  EXPECT_EQ(app::barLeftFor(app::BarPosition::CentreTop, 1920, 303), 808);  // 808.5 → 808
  EXPECT_TRUE(session::isClick({100, 100}, {109, 109}, app::kClickSlop));
  EXPECT_TRUE(session::isClick({100, 100}, {91, 91}, app::kClickSlop));
  EXPECT_FALSE(session::isClick({100, 100}, {110, 100}, app::kClickSlop));
  EXPECT_FALSE(session::isClick({100, 100}, {100, 90}, app::kClickSlop));
}

TEST(AppOptions, CommandLine) {
  // The first entry is the program's name, as in argv, and is not read as an option.
  auto o = app::parseOptions({"classbell", "--data-dir", "/srv/jt", "--now", "2026-09-01 07:55",
                              "--print-status"});
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(o.dataDir, "/srv/jt");
  EXPECT_EQ(*o.now, "2026-09-01 07:55");
  EXPECT_TRUE(o.printStatus);
  // Refused are days and months that do not exist, a time without a date, hour 24, minute 60 and
  // trailing text. Each must also surface as an error of the whole command line, not just as an
  // empty moment.
  for (const char* bad : {"2026-02-30 08:00", "2026-13-01 08:00", "08:00", "2026-01-01 24:00",
                          "2026-01-01 08:60", "2026-01-01 08:00x"}) {
    EXPECT_FALSE(app::parseMoment(bad).has_value()) << bad;
    EXPECT_FALSE(app::parseOptions({"classbell", "--now", bad}).error.empty()) << bad;
  }
  // 2028 is a leap year, so 29 February exists; seconds may be given or left out.
  EXPECT_TRUE(app::parseMoment("2028-02-29 23:59:59").has_value());
  // An option that lacks its value is an error, just like an unknown option on the next line.
  EXPECT_FALSE(app::parseOptions({"classbell", "--data-dir"}).error.empty());
  EXPECT_FALSE(app::parseOptions({"classbell", "--bogus"}).error.empty());
  for (const char* help : {"--help", "-h", "/?"}) {
    const auto h = app::parseOptions({"classbell", help});
    EXPECT_TRUE(h.help && h.error.empty()) << help;
  }
  EXPECT_EQ(app::parseOptions({"classbell", "--simulate-days", "30"}).simulateDays, 30);
  for (const char* bad : {"0", "-1", "367", "x", ""}) {
    EXPECT_FALSE(app::parseOptions({"classbell", "--simulate-days", bad}).error.empty()) << bad;
  }
}

// The two numbers are compared as times: the updater starts when the first is ahead of the second
// by more than the rounding allowance, so a lead of 50 counts and a lead of 1 does not. A missing
// first time means nothing to install; a missing second time means anything found is newer. The
// last argument matters only once an update is due.
TEST(UpdateRule, Decisions) {
  using app::UpdateDecision;
  EXPECT_EQ(app::decideUpdate("", 100, 50, true), UpdateDecision::NoDisk);
  EXPECT_EQ(app::decideUpdate("E:\\", 100, 50, true), UpdateDecision::StartUpdater);
  EXPECT_EQ(app::decideUpdate("E:\\", 100, 50, false), UpdateDecision::NoUpdater);
  EXPECT_EQ(app::decideUpdate("E:\\", 50, 100, true), UpdateDecision::UpToDate);
  EXPECT_EQ(app::decideUpdate("E:\\", std::nullopt, 100, true), UpdateDecision::UpToDate);
  EXPECT_EQ(app::decideUpdate("E:\\", 100, std::nullopt, true), UpdateDecision::StartUpdater);
  EXPECT_EQ(app::decideUpdate("E:\\", 101, 100, true), UpdateDecision::UpToDate);  // FAT rounding
  EXPECT_EQ(app::updateMessage(UpdateDecision::NoDisk), "  没有找到升级文件！");
  EXPECT_EQ(app::updateMessage(UpdateDecision::UpToDate), "2 已是最新版本，无须升级！");
}

}  // namespace
