// The lesson plan editors' rules: the subject list, the check of the week's grid, what a save
// writes, and the class timetable view's exports.
#include "timetable/lesson_plan_edit.h"

#include <gtest/gtest.h>

#include "timetable/lesson_plan.h"
#include "tracker_support.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

TEST(SubjectList, MissingFileIsCreatedWithTheSixteenDefaultsInGbk) {
  TempDir dir;
  const auto load = timetable::loadOrCreateSubjectList(dir.path());
  ASSERT_TRUE(load.result.ok);
  ASSERT_EQ(load.subjects.size(), 16u);
  EXPECT_EQ(load.subjects.front(), "语文");
  EXPECT_EQ(load.subjects.back(), "信息");
  // Built from the default list itself, so the comparison checks the encoding and the CRLF after
  // each subject; the count and the two end entries above check the list.
  std::string expected;
  for (auto s : timetable::kDefaultSubjects) expected += common::toLegacy(s) + "\r\n";
  EXPECT_EQ(readBytes(dir / "subject.txt"), expected);
}

TEST(SubjectList, ExistingFileIsReadAsItIsAndCleaned) {
  TempDir dir;
  // Of five lines three survive, in the order first seen: 数学 loses its spaces, and the empty line
  // and the second 语文 go.
  writeBytes(dir / "subject.txt", common::toLegacy("语文\r\n  数学 \r\n\r\n语文\r\n科学\r\n"));
  const auto load = timetable::loadOrCreateSubjectList(dir.path());
  EXPECT_EQ(load.subjects, (std::vector<std::string>{"语文", "数学", "科学"}));
  // Edited text: blanks, empty lines and repeats go; "=" and "[" are ordinary characters of a
  // subject (they stand in INI values, not in names).
  EXPECT_EQ(timetable::cleanSubjectList("语文\n\n 数学\u3000\r\n语文\nC++=1\n[选修]\n"),
            (std::vector<std::string>{"语文", "数学", "C++=1", "[选修]"}));
}

struct PlanFixture : ::testing::Test {
  TempDir dir;
  // The last choice holds "[", "]" and "=", which have a meaning in INI syntax, so a save and a
  // read must carry them through unchanged as a value.
  std::vector<std::string> choices{"语文", "数学", "英语", "[选修]=A"};
  void SetUp() override {
    // One line per weekday from Monday, one digit per period: only Monday's first period is
    // ticked.
    writeBytes(dir / "我的课程.txt", "10000000\r\n00000000\r\n00000000\r\n00000000\r\n00000000\r\n"
                                      "00000000\r\n00000000\r\n");
    // A key is the weekday digit followed by the period digit, so 12 is Monday's second period.
    // Its 物理 is neither ticked nor among the choices.
    writeBytes(dir / "mylesson.ini", common::toLegacy("[lessons]\r\n11=数学\r\n12=物理\r\n"));
  }
};

TEST_F(PlanFixture, LoadsFlagsAndSubjects) {
  const auto load = timetable::loadPlanGrid(dir.path());
  ASSERT_TRUE(load.result.ok);
  // The grid counts from 0, so [0][0] is weekday 1, period 1, the key 11.
  EXPECT_TRUE(load.grid[0][0].lesson);
  EXPECT_EQ(load.grid[0][0].subject, "数学");
  EXPECT_FALSE(load.grid[0][1].lesson);
  EXPECT_EQ(load.grid[0][1].subject, "物理");  // kept though unticked
  EXPECT_EQ(load.grid[1][0].subject, "");
}

TEST_F(PlanFixture, MissingFlagsFileIsReportedWithAnEmptyWeek) {
  std::filesystem::remove(dir / "我的课程.txt");
  const auto load = timetable::loadPlanGrid(dir.path());
  EXPECT_FALSE(load.result.ok);
  // The message must name the file, so that the user can tell which one is missing.
  EXPECT_NE(load.result.error.find("我的课程.txt"), std::string::npos);
  EXPECT_FALSE(load.grid[0][0].lesson);
}

TEST_F(PlanFixture, CheckFindsTheFirstOffendingCellDayByDay) {
  struct Case {
    std::vector<std::tuple<int, int, std::string>> ticked;  // weekday, period, subject
    timetable::PlanProblem problem;
    int weekday, period;
  };
  using P = timetable::PlanProblem;
  const Case cases[] = {
      {{{1, 1, "数学"}, {3, 5, "英语"}}, P::None, 0, 0},
      {{{1, 1, "数学"}, {3, 5, ""}}, P::EmptySubject, 3, 5},
      {{{1, 1, "化学"}, {3, 5, ""}}, P::NotInList, 1, 1},     // the first cell decides
      {{{2, 8, ""}, {2, 3, "化学"}}, P::NotInList, 2, 3},      // period order within a day
      {{{1, 2, "数学 "}}, P::NotInList, 1, 2},                 // exact text only
      {{{7, 8, "[选修]=A"}}, P::None, 0, 0},
  };
  for (const Case& c : cases) {
    timetable::PlanGrid grid;
    for (const auto& [d, p, s] : c.ticked) {
      // Cases count weekdays and periods from 1, the grid from 0: {2, 8} goes to [1][7]. It is set
      // before {2, 3}, yet period 3 must be reported, so the order of entry plays no part.
      grid[static_cast<size_t>(d - 1)][static_cast<size_t>(p - 1)] = {true, s};
    }
    const auto check = timetable::checkPlanGrid(grid, choices);
    EXPECT_EQ(check.problem, c.problem);
    // With no problem both numbers are 0, which no real cell has, since days and periods count
    // from 1.
    EXPECT_EQ(check.weekday, c.weekday);
    EXPECT_EQ(check.period, c.period);
  }
}

TEST_F(PlanFixture, SaveWritesFlagsAndTickedSubjectsAndKeepsUntickedKeys) {
  timetable::PlanGrid grid = timetable::loadPlanGrid(dir.path()).grid;
  grid[0][0].lesson = false;                 // Monday 1 unticked: 数学 stays in the file
  grid[1][2] = {true, "英语"};               // Tuesday 3
  grid[6][7] = {true, "[选修]=A"};           // Sunday 8
  ASSERT_TRUE(timetable::savePlanGrid(dir.path(), grid, choices).ok);
  EXPECT_EQ(readBytes(dir / "我的课程.txt"),
            "00000000\r\n00100000\r\n00000000\r\n00000000\r\n00000000\r\n00000000\r\n00000001\r\n");
  const std::string ini = readBytes(dir / "mylesson.ini");
  // Key 11 is still there although its cell was unticked, so ticking it again can bring the
  // subject back.
  EXPECT_NE(ini.find(common::toLegacy("11=数学\r\n")), std::string::npos);
  EXPECT_NE(ini.find(common::toLegacy("23=英语\r\n")), std::string::npos);
  const common::IniFile mylesson(dir / "mylesson.ini");
  // Read back through IniFile to show that the value is not cut at its own "=" or taken for a
  // section heading.
  EXPECT_EQ(timetable::subjectOf(mylesson, 7, 8, ""), "[选修]=A");
  // The bar's own reader sees the new plan.
  const auto flags = timetable::loadLessonFlags(dir / "我的课程.txt");
  // lesson() takes weekday and period from 1, so (2, 3) is the cell set above as [1][2].
  EXPECT_TRUE(flags.flags.lesson(2, 3));
  EXPECT_FALSE(flags.flags.lesson(1, 1));
}

TEST_F(PlanFixture, ARefusedSaveWritesNeitherFile) {
  const std::string flagsBefore = readBytes(dir / "我的课程.txt");
  const std::string iniBefore = readBytes(dir / "mylesson.ini");
  timetable::PlanGrid grid;
  // This cell is valid and comes before the bad one. A save that wrote while it was still checking
  // would already have changed a file, which the byte comparisons below would show.
  grid[0][0] = {true, "英语"};   // would be written first
  grid[4][4] = {true, ""};       // stops the save
  const auto r = timetable::savePlanGrid(dir.path(), grid, choices);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, timetable::kEmptySubjectMessage);
  EXPECT_EQ(readBytes(dir / "我的课程.txt"), flagsBefore);
  EXPECT_EQ(readBytes(dir / "mylesson.ini"), iniBefore);
}

TEST_F(PlanFixture, WeekGridAndItsSevenExports) {
  // Here the rows are periods and the columns weekdays, the other way round from the plan grid:
  // [2][1] is Monday's second period. Row 0 and column 0 hold the headings.
  const timetable::WeekGrid g = timetable::weekGrid(common::IniFile(dir / "mylesson.ini"));
  EXPECT_EQ(g[0][0], "星期");
  EXPECT_EQ(g[0][7], "星期日");
  EXPECT_EQ(g[7][0], "第七节");
  EXPECT_EQ(g[1][1], "数学");
  EXPECT_EQ(g[2][1], "物理");
  ASSERT_TRUE(timetable::exportWeekFiles(dir.path(), g).ok);
  // Each file covers one period, not one day: its heading, then seven lines from Monday to Sunday.
  // Only Monday has a subject here, so six empty lines follow it.
  EXPECT_EQ(readBytes(dir / "week1.txt"),
            common::toLegacy("第一节\r\n数学\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
  EXPECT_EQ(readBytes(dir / "week2.txt"), common::toLegacy("第二节\r\n物理\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
  EXPECT_TRUE(std::filesystem::exists(dir / "week7.txt"));
  // The plan has eight periods, but the eighth gets no file.
  EXPECT_FALSE(std::filesystem::exists(dir / "week8.txt"));
}

}  // namespace
