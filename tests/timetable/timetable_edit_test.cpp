// The timetable editor's rules: the check of the eight rows, the file it writes, the typed
// name, the month rules and the month-to-season map.
#include "timetable/timetable_edit.h"

#include <gtest/gtest.h>

#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "tracker_support.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

// Puts one row into an otherwise valid spring timetable, so a refusal comes from that row itself
// or from how it meets its neighbours. The period counts from 1, so period 8 replaces index 7; it
// must be 1 to 8, because the index is unchecked.
std::vector<std::string> springWith(int period, const std::string& row) {
  std::vector<std::string> rows = tt_test::kSpring;
  rows[static_cast<size_t>(period - 1)] = row;
  return rows;
}

TEST(TimetableCheck, RowsThatAreRefusedAndThePeriodNamed) {
  struct Case {
    int period;
    std::string row;
    int badPeriod;           // 0: accepted
    const char* reasonPart;  // part of the reason shown to the teacher
  };
  // Overlap is judged against the spring neighbours: period 3 ends at 10:45, so a period 4
  // starting at 10:40 is refused, while a period 8 from 17:40 to 24:30 starts after period 7's end
  // at 16:35 and passes.
  const Case cases[] = {
      {1, "08:00-08:45", 0, ""},
      {1, "8:00-08:45", 1, "11个字符"},                 // ten characters
      {3, "08:60-09:00", 3, "分钟不能大于59"},
      {8, "24:00-25:00", 8, "小时不能大于24"},
      {8, "17:40-24:30", 0, ""},                         // hours up to 24 are accepted
      {2, "ab:cd-ef:gh", 2, "必须是数字"},               // not a conversion error
      {2, "０８:５５-０９:４０", 2, "全角"},             // full-width digits
      {2, "08：55-09：40", 2, "全角"},                   // full-width colons
      {2, "08.55-09.40", 2, "格式应为"},
      {2, "08:55 09:40", 2, "格式应为"},
      {2, "", 2, "没有填写"},
      {2, " 08:55-09:40", 2, "11个字符"},
      {4, "10:40-11:40", 4, "不能重叠"},                 // starts before period 3 ends
      {4, "11:40-10:55", 4, "晚于上课时间"},             // ends before it starts
      {4, "10:55-10:55", 4, "晚于上课时间"},
      {4, "00:00-00:00", 4, "晚于上课时间"},             // an empty period between real ones
      {5, "10:45-11:00", 5, "不能重叠"},                 // before period 4: out of order
  };
  for (const Case& c : cases) {
    const timetable::TimetableCheck check = timetable::checkPeriodRows(springWith(c.period, c.row));
    EXPECT_EQ(check.badPeriod, c.badPeriod) << c.row;
    // An accepted row has an empty reasonPart, which find locates at position 0 in any string, so
    // this line tests only refused rows.
    EXPECT_NE(check.reason.find(c.reasonPart), std::string::npos) << c.row << " → " << check.reason;
    if (c.badPeriod != 0) {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with the fixed text.
      EXPECT_EQ(check.message().rfind(timetable::kInvalidTimetableMessage, 0), 0u);
      EXPECT_NE(check.message().find("第" + std::to_string(c.badPeriod) + "节"), std::string::npos);
    }
  }
}

TEST(TimetableCheck, FirstBadRowDecidesAndTrailingEmptyPeriodsAreAllowed) {
  // Two bad rows: the first is named.
  std::vector<std::string> rows = springWith(3, "8:00-08:45");
  // Index 5 is period 6. It breaks both the hour and the minute limit, yet the milder fault in
  // period 3 must be the one named.
  rows[5] = "99:99-99:99";
  EXPECT_EQ(timetable::checkPeriodRows(rows).badPeriod, 3);
  // A school with six periods leaves the last two as 00:00-00:00.
  rows = tt_test::kSpring;
  rows[6] = rows[7] = "00:00-00:00";
  EXPECT_TRUE(timetable::checkPeriodRows(rows).ok());
  // Only five rows: period 6 is missing.
  rows.resize(5);
  // The cut also removed the two empty periods, and the five rows left are valid, so the first
  // thing wrong is the absent sixth.
  EXPECT_EQ(timetable::checkPeriodRows(rows).badPeriod, 6);
  // Eight empty periods are no timetable.
  EXPECT_EQ(timetable::checkPeriodRows(std::vector<std::string>(8, "00:00-00:00")).badPeriod, 1);
}

// Whatever the check accepts, the bar's tracker can classify every minute of the day.
TEST(TimetableCheck, AcceptedTimetablesNeverMakeTheTrackerFail) {
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 gen(7);
  // The upper end is 1499, which the helper below writes as 24:59, so the accepted hour 24 is
  // drawn too.
  std::uniform_int_distribution<int> minute(0, 24 * 60 + 59);
  auto text = [](int m) {
    const int h = m / 60, mm = m % 60;
    return std::string{char('0' + h / 10), char('0' + h % 10), ':', char('0' + mm / 10),
                       char('0' + mm % 10)};
  };
  int accepted = 0, refused = 0;
  for (int round = 0; round < 160; ++round) {
    // Mostly ordered times with some disorder, overlap and empty periods.
    std::vector<int> marks(16);
    for (int& m : marks) m = minute(gen);
    // Sorted marks give rows that neither run backwards nor overlap, though two equal marks can
    // still make an empty period. Odd rounds keep the random order, which the check almost always
    // refuses.
    if (round % 2 == 0) std::sort(marks.begin(), marks.end());
    std::vector<std::string> rows;
    for (int p = 0; p < 8; ++p) {
      rows.push_back(text(marks[static_cast<size_t>(2 * p)]) + "-" + text(marks[static_cast<size_t>(2 * p + 1)]));
    }
    if (round % 5 == 0) rows[7] = rows[6] = "00:00-00:00";
    const bool ok = timetable::checkPeriodRows(rows).ok();
    (ok ? accepted : refused)++;
    if (!ok) continue;
    // Seven lines of eight ones mark every period of every weekday as a lesson, so the ticks also
    // run through the lesson handling. The subject list is empty.
    tt_test::TrackerRig rig({"11111111", "11111111", "11111111", "11111111", "11111111",
                             "11111111", "11111111"},
                            {}, rows);
    // One tracker gets all 1440 minutes in order, so the changes from one state to the next are
    // exercised as well as the single minutes.
    for (int m = 0; m < 24 * 60; m += 1) {
      const auto r = rig.tick(2, m / 60, m % 60);
      ASSERT_FALSE(r.failed) << "minute " << m << " rows " << rows[0] << " … " << rows[7] << ": "
                             << r.error;
    }
  }
  // Without these two bounds the test would pass even if the check refused every timetable and no
  // tracker ever ran.
  EXPECT_GT(accepted, 10);
  EXPECT_GT(refused, 10);
}

TEST(TimetableSave, WritesGbkCrLfWithTheHeading) {
  TempDir dir;
  std::vector<std::string> rows = tt_test::kSpring;
  // This differs from the spring row, so the start minute "50" read back below can come only from
  // the rows passed in.
  rows[0] = "07:50-08:35";
  ASSERT_TRUE(timetable::saveTimetable(dir.path(), "考试时间表", rows).ok);
  std::string expected = common::toLegacy("时间") + "\r\n";
  // The last row ends with CR LF too; the comparison is byte for byte.
  for (const auto& r : rows) expected += r + "\r\n";
  EXPECT_EQ(readBytes(dir / "考试时间表"), expected);
  // The bar's loader reads back what was written.
  const auto load = timetable::loadTimetable(dir / "考试时间表");
  ASSERT_TRUE(load.result.ok);
  EXPECT_EQ(load.timetable.periods[0].startMinute, "50");
}

TEST(TimetableSave, ABadRowOrNameWritesNothing) {
  TempDir dir;
  // The old content shows whether a refused save has already emptied or replaced the file.
  writeBytes(dir / "春季时间表", "old");
  EXPECT_FALSE(timetable::saveTimetable(dir.path(), "春季时间表", springWith(2, "08:60-09:00")).ok);
  EXPECT_EQ(readBytes(dir / "春季时间表"), "old");
  // The rows are valid here, so the name alone causes the refusal. The list covers an empty name,
  // parent folders, both path separators, a colon, a wildcard, a trailing dot and a leading space.
  for (const char* name : {"", "..", "../春季时间表", "a/b", "a\\b", "c:x", "a?", "时间表.", " 春"}) {
    const auto r = timetable::saveTimetable(dir.path(), name, tt_test::kSpring);
    EXPECT_FALSE(r.ok) << name;
    EXPECT_FALSE(r.error.empty());
  }
  // This is where "../春季时间表" would have landed, beside the temporary folder.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "春季时间表"));
}

TEST(TimetableSave, AFolderThatCannotBeWrittenReports) {
  TempDir dir;
  // A plain file in the folder's place stops the save for every user, root included, which a
  // permission bit would not.
  writeBytes(dir / "not_a_folder", "x");
  const auto r = timetable::saveTimetable(dir / "not_a_folder", "春季时间表", tt_test::kSpring);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("无法保存时间表“春季时间表”"), std::string::npos);
  EXPECT_EQ(readBytes(dir / "not_a_folder"), "x");
}

#ifndef _WIN32
// Only the folder loses its write permission; the old file keeps its own. Overwriting that file in
// place would still be allowed, so the expected failure relies on a save that has to create a new
// entry in the folder.
TEST(TimetableSave, AReadOnlyFolderReportsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  writeBytes(dir / "春季时间表", "old");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  const auto r = timetable::saveTimetable(dir.path(), "春季时间表", tt_test::kSpring);
  // Write permission returns before the checks, because the entries of a read-only folder cannot
  // be removed.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("春季时间表"), std::string::npos);
  EXPECT_EQ(readBytes(dir / "春季时间表"), "old");
}

#endif

TEST(SeasonRules, EditorMonthRule) {
  const char* expected[] = {"冬季时间表", "冬季时间表", "冬季时间表", "春季时间表",
                            "夏季时间表", "夏季时间表", "夏季时间表", "夏季时间表",
                            "夏季时间表", "秋季时间表", "冬季时间表", "冬季时间表"};
  // April alone is spring and October alone is autumn; May to September are summer and November to
  // March winter. Month m sits at index m - 1.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(timetable::editorSeasonForMonth(m), expected[m - 1]) << m;
}

TEST(SeasonRules, MapReadsDefaultsAndWritesTwelveKeysTheBarUses) {
  TempDir dir;
  writeBytes(dir / "lessontimer.ini",
             common::toLegacy("[info]\r\nusername=王老师\r\n[autotime]\r\n1=4\r\n2=9\r\n3=x\r\n"));
  common::IniFile ini(dir / "lessontimer.ini");
  // Index 0 is January, key "1". Entries that cannot be used become 1, the number for spring.
  std::array<int, 12> map = common::readSeasonMap(ini);
  EXPECT_EQ(map[0], 4);
  EXPECT_EQ(map[1], 1);  // out of range
  EXPECT_EQ(map[2], 1);  // not a number
  EXPECT_EQ(map[6], 1);  // missing
  map[6] = 2;            // 七月 → 夏季
  ASSERT_TRUE(common::writeSeasonMap(ini, map).ok);
  const std::string bytes = readBytes(dir / "lessontimer.ini");
  // The line break in front ties the match to a whole line, so a longer key ending in 7 could not
  // satisfy it.
  EXPECT_NE(bytes.find("\r\n7=2\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(common::toLegacy("username=王老师")), std::string::npos);
  // The same ini object answers without being opened again, so the written map must be visible
  // through it.
  EXPECT_EQ(timetable::chooseTimetableName(ini, 7, ""), "夏季时间表");
  EXPECT_EQ(timetable::chooseTimetableName(ini, 1, ""), "冬季时间表");
}

}  // namespace
