/*
 * Checks how a per-weekday flags file becomes yes/no answers for periods 1 to 8, and how those
 * flags are joined with the subjects of an ini file to give the texts for today, tomorrow and the
 * bar. The flags decide which periods appear in the lists, while the ini supplies the names. A
 * DailyLessons is kept and rebuilt from day to day, so some expectations depend on which day was
 * built before.
 */
#include "timetable/lesson_plan.h"

#include <gtest/gtest.h>

#include "common/path_utf8.h"
#include "tracker_support.h"

using testing_util::TempDir;
using testing_util::writeBytes;
using timetable::LessonFlags;

namespace {

// Puts a day's eight answers in one string, period 1 first, so one comparison covers the whole day
// and a mismatch shows which period is wrong.
std::string flagRow(const LessonFlags& f, int weekday) {
  std::string row;
  for (int p = 1; p <= 8; ++p) row += f.lesson(weekday, p) ? '1' : '0';
  return row;
}

TEST(LessonFlags, ShortAndOddFiles) {
  struct Case {
    const char* file;
    std::vector<std::string> rows;  // Monday … Sunday
  };
  const Case cases[] = {
      // "01", "", "1", "0000000011" (extra characters ignored), "0x0"; two lines missing.
      {"flags_short_lines.txt",
       {"01000000", "00000000", "10000000", "00000000", "01000000", "00000000", "00000000"}},
      {"flags_seven_blank_lines.txt",
       {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000000"}},
      // GBK, with a Chinese character marking a lesson: one character, one period.
      {"flags_gbk_marks.txt",
       {"01000000", "00000000", "00000000", "00000000", "00000000", "00000000", "00000001"}},
  };
  for (const Case& c : cases) {
    const auto load = timetable::loadLessonFlags(tt_test::testData(c.file));
    // Short or odd content still counts as a successful load; in the first file the x of "0x0"
    // marks period 2 as a lesson, giving 01000000 for Friday.
    ASSERT_TRUE(load.result.ok) << c.file << load.result.error;
    for (int w = 1; w <= 7; ++w) {
      EXPECT_EQ(flagRow(load.flags, w), c.rows[static_cast<size_t>(w - 1)])
          << c.file << " weekday " << w;
    }
  }
}

TEST(LessonFlags, ShippedPlanAndMissingFile) {
  const auto shipped = timetable::loadLessonFlags(
      common::pathFromUtf8(std::string(JT_SHIPPED_DATA_DIR) + "/我的课程.txt"));
  ASSERT_TRUE(shipped.result.ok);
  EXPECT_EQ(flagRow(shipped.flags, 1), "01000001");
  EXPECT_EQ(flagRow(shipped.flags, 7), "00000000");

  TempDir dir;
  const auto missing = timetable::loadLessonFlags(dir / "我的课程.txt");
  EXPECT_FALSE(missing.result.ok);
  EXPECT_NE(missing.result.error.find("我的课程.txt"), std::string::npos);
  // A failed load leaves flags that can still be asked and that answer no lesson.
  EXPECT_FALSE(missing.flags.lesson(1, 1));
  // Out-of-range questions are answered, not crashed on.
  EXPECT_FALSE(shipped.flags.lesson(0, 2));
  EXPECT_FALSE(shipped.flags.lesson(1, 9));
  EXPECT_FALSE(shipped.flags.lesson(9, 1));
}

class LessonPlanTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keys are the weekday digit followed by the period digit, so 23 is Tuesday's period 3.
    writeBytes(dir / "mylesson.ini",
               common::toLegacy("[lessons]\r\n11=语文\r\n12=数学\r\n14=物理\r\n22=数学\r\n"
                                "23=英语\r\n25=体育\r\n61=自习\r\n71=自习\r\n78=班会\r\n"));
    // The flags cover fewer periods than the ini: 25 has a subject but no flag, so it shows in the
    // subject line and not in the day's list.
    flags.set(2, 2, true);
    flags.set(2, 3, true);
    flags.set(7, 1, true);
    flags.set(7, 8, true);
    flags.set(1, 4, true);  // Monday: period 4, 物理
  }
  TempDir dir;
  LessonFlags flags;
  // Needs dir declared above it. It is constructed before SetUp writes the file, so these tests
  // rely on the lookups reading the file later.
  common::IniFile ini{dir / "mylesson.ini"};
};

TEST_F(LessonPlanTexts, SubjectLineListsAllEightPeriods) {
  EXPECT_EQ(timetable::todaySubjectLine(ini, 1),
            "语文 数学 未设置 物理  ★★ 未设置 未设置 未设置 未设置 ");
  EXPECT_EQ(timetable::initBarText(ini, 2, "1703"),
            "今天是星期2 今日课程：(1703)未设置 数学 英语 未设置  ★★ 体育 未设置 未设置 未设置 ");
}

TEST_F(LessonPlanTexts, TuesdayAndMonday) {
  timetable::DailyLessons tue;
  timetable::rebuildDailyLessons(tue, flags, ini, 2);
  EXPECT_EQ(tue.todayList, "第2节　数学      )\r第3节　英语      )\r");
  EXPECT_EQ(tue.lastLessonPeriod, 3);
  EXPECT_EQ(tue.subject(2), "数学");
  EXPECT_EQ(tue.subject(3), "英语");
  EXPECT_EQ(tue.lessonstr, "未设置 数学 英语 未设置  ★★ 体育 未设置 未设置 未设置 ");
  EXPECT_EQ(tue.tomorrowList, timetable::kNoLessonsTomorrow);  // Wednesday: nothing

  timetable::DailyLessons mon;
  timetable::rebuildDailyLessons(mon, flags, ini, 1);
  EXPECT_EQ(mon.todayList, "第4节　物理      )\r");
  EXPECT_EQ(mon.tomorrowList, "第2节　数学        )\r第3节　英语        )\r");
}

TEST_F(LessonPlanTexts, DaysWithoutLessonsAndTheWeekend) {
  timetable::DailyLessons d;
  timetable::rebuildDailyLessons(d, flags, ini, 2);
  // Pins the value that the Wednesday rebuild below must carry over.
  ASSERT_EQ(d.lastLessonPeriod, 3);

  // Wednesday: no lessons. The last lesson period and earlier subjects stay as they were.
  timetable::rebuildDailyLessons(d, flags, ini, 3);
  EXPECT_EQ(d.todayList, "今天休息，没课           ");
  EXPECT_EQ(d.tomorrowList, "明天没课，休息        \r ");
  EXPECT_EQ(d.lastLessonPeriod, 3);
  EXPECT_EQ(d.subject(2), "数学");

  // Saturday looks at Sunday's flags; a missing key gives an empty subject in the lists.
  timetable::rebuildDailyLessons(d, flags, ini, 6);
  EXPECT_EQ(d.tomorrowList, "第1节　自习        )\r第8节　班会        )\r");
  flags.set(7, 3, true);
  timetable::rebuildDailyLessons(d, flags, ini, 6);
  EXPECT_EQ(d.tomorrowList, "第1节　自习        )\r第3节　        )\r第8节　班会        )\r");

  // Sunday: tomorrow is never built, even though Monday has a lesson.
  timetable::rebuildDailyLessons(d, flags, ini, 7);
  EXPECT_EQ(d.todayList, "第1节　自习      )\r第3节　      )\r第8节　班会      )\r");
  EXPECT_EQ(d.tomorrowList, timetable::kNoLessonsTomorrow);
  EXPECT_EQ(d.lastLessonPeriod, 8);
  // The number is the weekday plus one with no wrap, so Sunday gives 8.
  EXPECT_EQ(timetable::tomorrowHintHeading(7), "明日课程(8)        ");
  EXPECT_EQ(timetable::todayHintHeading("1703"), "今日课程:(1703)");
}

// A missing ini is no error here: the flagged period keeps its row with an empty name, while the
// eight-period line shows 未设置 for each period.
TEST(LessonPlan, MissingSubjectsFile) {
  TempDir dir;
  const common::IniFile ini(dir / "mylesson.ini");
  LessonFlags flags;
  flags.set(1, 1, true);
  timetable::DailyLessons d;
  timetable::rebuildDailyLessons(d, flags, ini, 1);
  EXPECT_EQ(d.todayList, "第1节　      )\r");
  EXPECT_EQ(d.lessonstr,
            "未设置 未设置 未设置 未设置  ★★ 未设置 未设置 未设置 未设置 ");
}

}  // namespace
