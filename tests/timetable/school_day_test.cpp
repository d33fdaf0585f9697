// A whole Monday and the start of Tuesday, one tick every five seconds, with the shipped
// lesson plan and spring timetable, and a stand-in for the windows that applies each result
// the way the bar does.
#include <gtest/gtest.h>

#include <map>

#include "timetable/period_tracker.h"
#include "tracker_support.h"

using timetable::TickInputs;
using timetable::TickResult;

namespace {

// The windows' side of the tracker, as far as the tracker sees it.
struct Windows {
  bool fform7 = false;
  bool rollcallDocked = false;
  bool pointerChecked = false;
  bool pointerDocked = false;
  bool barShown = true;
  std::string barText;

  TickInputs inputs() const {
    return {.fhint = true, .fform7 = fform7, .pointerChecked = pointerChecked,
            .rollcallDocked = rollcallDocked, .pointerDocked = pointerDocked};
  }
  void apply(const TickResult& r) {
    if (r.barText) barText = *r.barText;
    if (r.barVisibility != timetable::BarVisibility::Unchanged) {
      barShown = r.barVisibility == timetable::BarVisibility::Show;
    }
    if (r.openRollCallDocked) fform7 = rollcallDocked = true;
    if (r.openPointerDocked) pointerChecked = pointerDocked = true;
    if (r.closeRollCall) rollcallDocked = false;
    if (r.clearRollCallFlag) fform7 = false;
    if (r.closePointer) pointerChecked = pointerDocked = false;
  }
};

TEST(SchoolDay, ShippedPlanMondayTickByTick) {
  const std::filesystem::path data = JT_SHIPPED_DATA_DIR;
  const auto files = timetable::loadTrackerFiles(data, "春季时间表");
  ASSERT_TRUE(files.result.ok) << files.result.error;

  timetable::PeriodTracker tracker;
  tracker.setTimetable(files.timetable);
  tracker.setLessonFlags(files.flags);  // Monday: 2 数学, 8 班会; Tuesday: 1 and 8
  tracker.setSubjects(common::IniFile(data / "mylesson.ini"));
  Windows win;

  struct Run {
    int status;
    int from;  // minute of the day of its first tick
  };
  std::vector<Run> runs;
  std::map<std::string, int> changeKinds;
  std::vector<int> reportHours;
  int shutdownTicks = 0;
  std::vector<std::string> countdownTexts;

  int prev = 0;
  for (int second = 0; second < 24 * 3600 + 120; second += 5) {
    const int day = second < 24 * 3600 ? 1 : 2;
    const int s = second % (24 * 3600);
    const common::DateTime now = tt_test::at(day, s / 3600, s / 60 % 60, s % 60);
    const TickResult r = tracker.tick(now, win.inputs());
    ASSERT_FALSE(r.failed) << r.error << " at " << s / 60;
    const int status = timetable::statusNumber(r.status);
    const bool lessonNext = status == 10 && files.flags.lesson(day, r.period);
    if (runs.empty() || runs.back().status != status) {
      runs.push_back({status, (day - 1) * 1440 + s / 60});
      if (prev != 0) {
        // Every change against the table of what fires on each kind of change.
        const std::string kind = std::to_string(prev) + "->" + std::to_string(status);
        ++changeKinds[kind];
        SCOPED_TRACE(kind + " at minute " + std::to_string(s / 60));
        EXPECT_TRUE(r.newColourScheme);
        EXPECT_EQ(tracker.blinkCounter(), 1);
        if (status == 1) {
          EXPECT_TRUE(r.lessonStarted);
          EXPECT_FALSE(r.boardPopUp);
          EXPECT_TRUE(r.openRollCallDocked || win.fform7);
        } else if (prev == 1) {
          EXPECT_TRUE(r.lessonEnded);
          EXPECT_TRUE(r.clearRollCallFlag);
          EXPECT_TRUE(r.closeRollCall);
          EXPECT_TRUE(r.closePointer);
          EXPECT_EQ(r.boardPopUp, lessonNext);
          EXPECT_EQ(r.bellStarts, lessonNext ? 1 : 0);
        } else {
          EXPECT_TRUE(r.boardPopUp);
          EXPECT_EQ(r.bellStarts, lessonNext ? 2 : 1);
        }
      }
    } else {
      EXPECT_FALSE(r.newColourScheme || r.boardPopUp || r.lessonStarted || r.lessonEnded);
    }
    prev = status;
    if (!r.reportSounds.empty()) reportHours.push_back(now.hour);
    if (r.openShutdownCountdown) ++shutdownTicks;
    win.apply(r);
    if (status == 1 && s % 60 == 0 && s / 60 % 15 == 0) countdownTexts.push_back(win.barText);
    // The panel and toolbar are open exactly around lessons (opened at most five minutes
    // before one, closed as it ends).
    if (status == 1) {
      EXPECT_TRUE(win.fform7 && win.pointerChecked) << s / 60;
    }
    if (status == 13 || (status == 10 && !lessonNext)) {
      EXPECT_FALSE(win.fform7) << s / 60;
    }
  }

  auto hm = [](int h, int m) { return h * 60 + m; };
  // Tuesday's 00:00 is a break before its first lesson; the simulation stops two minutes in.
  const std::vector<std::pair<int, int>> expected = {
      {10, 0},          {11, hm(8, 0)},   {10, hm(8, 45)},  {1, hm(8, 55)},  {10, hm(9, 40)},
      {11, hm(10, 0)},  {10, hm(10, 45)}, {11, hm(10, 55)}, {10, hm(11, 40)}, {11, hm(14, 0)},
      {10, hm(14, 45)}, {11, hm(14, 55)}, {10, hm(15, 40)}, {11, hm(15, 50)}, {10, hm(16, 35)},
      {1, hm(16, 45)},  {13, hm(17, 31)}, {10, 1440}};
  std::vector<std::pair<int, int>> got;
  for (const Run& run : runs) got.emplace_back(run.status, run.from);
  EXPECT_EQ(got, expected);

  EXPECT_EQ(changeKinds["10->1"], 2);
  EXPECT_EQ(changeKinds["1->10"], 1);
  EXPECT_EQ(changeKinds["1->13"], 1);
  EXPECT_EQ(changeKinds["13->10"], 1);

  // Full hours outside lessons: every hour but 09:00 and 17:00, and midnight of both days.
  std::vector<int> hours;
  for (int h = 0; h < 24; ++h) {
    if (h != 9 && h != 17) hours.push_back(h);
  }
  hours.push_back(0);
  EXPECT_EQ(reportHours, hours);
  EXPECT_EQ(shutdownTicks, 12);  // every tick of 21:40 while the countdown is closed unanswered
  EXPECT_EQ(countdownTexts, (std::vector<std::string>{"40", "25", "10", "45", "30", "15", "0"}));
  // Rebuilt at Tuesday's midnight: tomorrow is Wednesday (period 5, 数学).
  EXPECT_EQ(tracker.daily().tomorrowList, "第5节　数学        )\r");
}

}  // namespace
