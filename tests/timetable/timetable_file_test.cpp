/*
 * Checks how a timetable is chosen by month or by fixed name, how a period line is cut into four
 * texts, and how whole files are loaded. The choice depends on lessontimer.ini, which each case
 * writes into a fresh folder, while loading runs on sample files, the shipped season files and
 * paths where no file exists. Times stay text through splitting and loading, and timeTextValue is
 * the separate step that turns them into numbers. A load can therefore succeed with a time that is
 * no number, and a failed load still hands back the periods it had read.
 */
#include "timetable/timetable_file.h"

#include <gtest/gtest.h>

#include "tracker_support.h"

using testing_util::TempDir;
using testing_util::writeBytes;
using timetable::PeriodText;

namespace {

// Joins the four texts with a plain colon and dash before comparing, so a file written with
// full-width colons must give the same result as one with ASCII colons.
void expectSpring(const timetable::Timetable& t) {
  for (size_t i = 0; i < tt_test::kSpring.size(); ++i) {
    const std::string& line = tt_test::kSpring[i];
    const PeriodText& p = t.periods[i];
    EXPECT_EQ(p.startHour + ":" + p.startMinute + "-" + p.endHour + ":" + p.endMinute, line)
        << "period " << i + 1;
  }
}

TEST(TimetableChoice, ByMonthOrByName) {
  struct Case {
    const char* ini;  // lessontimer.ini content (UTF-8; written as GBK)
    int month;
    const char* current;
    const char* expected;
  };
  // Seasons are numbered 1 spring, 2 summer, 3 autumn, 4 winter. With the automatic choice off and
  // no "timetable" key, the result is spring and not the current name, unlike a month whose number
  // is no season.
  const Case cases[] = {
      {"", 7, "", "春季时间表"},  // no file: automatic, every month spring
      {"[autotime]\r\n7=2\r\n", 7, "", "夏季时间表"},
      {"[autotime]\r\n7=2\r\n", 8, "", "春季时间表"},
      {"[autotime]\r\n11=4\r\n12=3\r\n", 11, "", "冬季时间表"},
      {"[autotime]\r\n12=3\r\n", 12, "", "秋季时间表"},
      // Not a season: the name stays as it was.
      {"[autotime]\r\n7=5\r\n", 7, "冬季时间表", "冬季时间表"},
      {"[autotime]\r\n7=0\r\n", 7, "夏季时间表", "夏季时间表"},
      {"[autotime]\r\n7=abc\r\n", 7, "夏季时间表", "春季时间表"},  // unparsable reads as 1
      // Automatic choice off: key "timetable", whatever the month and the autotime section.
      {"[info]\r\nautotimetable=0\r\ntimetable=夏季时间表\r\n[autotime]\r\n1=4\r\n", 1, "",
       "夏季时间表"},
      {"[info]\r\nautotimetable=0\r\n", 1, "冬季时间表", "春季时间表"},
      {"[info]\r\nautotimetable=0\r\ntimetable=我校作息\r\n", 5, "", "我校作息"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // An empty ini text writes no file, so that case opens a path where nothing exists.
    if (*c.ini) writeBytes(dir / "lessontimer.ini", common::toLegacy(c.ini));
    const common::IniFile ini(dir / "lessontimer.ini");
    EXPECT_EQ(timetable::chooseTimetableName(ini, c.month, c.current), c.expected)
        << c.ini << " month " << c.month;
  }
}

TEST(TimetableFile, PeriodLineKeepsCharactersAsText) {
  struct Case {
    std::string line;
    PeriodText expected;
  };
  // The texts are taken from character positions 0-1, 3-4, 6-7 and 9-10. In "8:00-8:45" those hold
  // "8:", "0-" and ":4", and the line ends before position 9, which leaves the last text empty.
  const Case cases[] = {
      {"08:00-08:45", {"08", "00", "08", "45"}},
      {"08.00~08.45 extra", {"08", "00", "08", "45"}},  // separators are not looked at
      {"8:00-8:45", {"8:", "0-", ":4", ""}},  // no leading zeros: garbage texts
      {"0８：00-0８：45", {"0８", "00", "0８", "45"}},  // wide characters count as one
      {"08:00", {"08", "00", "", ""}},
      {"", {"", "", "", ""}},
  };
  for (const Case& c : cases) {
    const PeriodText p = timetable::splitPeriodLine(c.line);
    EXPECT_EQ(p.startHour, c.expected.startHour) << c.line;
    EXPECT_EQ(p.startMinute, c.expected.startMinute) << c.line;
    EXPECT_EQ(p.endHour, c.expected.endHour) << c.line;
    EXPECT_EQ(p.endMinute, c.expected.endMinute) << c.line;
  }
  EXPECT_EQ(timetable::timeTextValue("08"), 8);
  EXPECT_EQ(timetable::timeTextValue("00"), 0);
  // The second character is the letter O. Text with anything but ASCII digits has no value, and
  // neither has empty text.
  EXPECT_FALSE(timetable::timeTextValue("1O"));
  EXPECT_FALSE(timetable::timeTextValue("8:"));
  EXPECT_FALSE(timetable::timeTextValue(""));
  EXPECT_FALSE(timetable::timeTextValue("0８"));
}

TEST(TimetableFile, LoadsEveryEncoding) {
  // The full-width colon files only load right when characters, not bytes, are counted.
  for (const char* name : {"gbk_fullwidth_colons", "utf8_fullwidth_colons", "utf8_bom",
                           "utf16le_bom"}) {
    SCOPED_TRACE(name);
    const auto load = timetable::loadTimetable(tt_test::testData(name));
    ASSERT_TRUE(load.result.ok) << load.result.error;
    // Nine lines are the heading and the eight periods.
    EXPECT_EQ(load.lineCount, 9);
    expectSpring(load.timetable);
  }
}

TEST(TimetableFile, ShippedTimetablesLoad) {
  for (const std::string_view name : timetable::kSeasonFileNames) {
    const auto load = timetable::loadTimetable(
        timetable::timetablePath(JT_SHIPPED_DATA_DIR, name));
    ASSERT_TRUE(load.result.ok) << load.result.error;
    // The start hour and the end minute are the outermost texts of a line. A missing leading zero
    // shows in both: "8:" is no number, and the end minute moves out of its place.
    for (const PeriodText& p : load.timetable.periods) {
      EXPECT_TRUE(timetable::timeTextValue(p.startHour) && timetable::timeTextValue(p.endMinute))
          << name;
    }
  }
}

TEST(TimetableFile, BadTimesLoadAndAreLeftToTheTick) {
  const auto load = timetable::loadTimetable(tt_test::testData("letters_in_time"));
  ASSERT_TRUE(load.result.ok);
  // Index 2 is period 3. The letter O survives loading unchanged, since a successful load says
  // nothing about the times being numbers.
  EXPECT_EQ(load.timetable.periods[2].startHour, "1O");
}

TEST(TimetableFile, ShortMissingAndEmptyFilesFailWithTheirName) {
  struct Case {
    const char* file;
    const char* mustContain;
    // How many periods, counted from the first, are filled in although the load fails. Five lines
    // are the heading and four periods, so 4.
    int periodsKept;
  };
  const Case cases[] = {
      {"five_lines", "只有5行", 4},
      {"empty", "文件是空的", 0},
      {"no_such_timetable", "no_such_timetable", 0},
  };
  for (const Case& c : cases) {
    const auto load = timetable::loadTimetable(tt_test::testData(c.file));
    EXPECT_FALSE(load.result.ok) << c.file;
    EXPECT_NE(load.result.error.find(c.file), std::string::npos) << load.result.error;
    EXPECT_NE(load.result.error.find(c.mustContain), std::string::npos) << load.result.error;
    for (int p = 0; p < timetable::kPeriods; ++p) {
      // Checks both directions: periods before periodsKept must have text and the later ones must
      // be empty, so no partial row slips in.
      EXPECT_EQ(load.timetable.periods[static_cast<size_t>(p)].startHour.empty(),
                p >= c.periodsKept)
          << c.file << " period " << p + 1;
    }
  }
}

TEST(TimetableFile, MissingFileIsNamedInChinese) {
  TempDir dir;
  // The name is one of the shipped seasons, but the fresh folder holds no files, so the load has
  // nothing to read.
  const auto load = timetable::loadTimetable(timetable::timetablePath(dir.path(), "夏季时间表"));
  EXPECT_FALSE(load.result.ok);
  EXPECT_NE(load.result.error.find("无法读取时间表文件“夏季时间表”"), std::string::npos)
      << load.result.error;
}

}  // namespace
