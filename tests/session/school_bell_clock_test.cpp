// The school bell's offset moves the program's clock: the period tracker, fed from that clock,
// changes period when the school's bell says so, not when the PC's clock does.
#include <gtest/gtest.h>

#include <QDateTime>

#include "../timetable/tracker_support.h"
#include "session/clock.h"
#include "session/session_state.h"

namespace {

// 2025-03-03 is a Monday; period 1 (08:00-08:45) holds 数学 on Mondays.
QDateTime pcTime(int day, int hour, int minute, int second) {
  return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second));
}

session::Clock clockAt(const QDateTime& pc, int bellOffset) {
  session::Clock clock(pc);
  clock.setBellOffset(bellOffset);
  return clock;
}

TEST(SchoolBellClock, TheTrackerFollowsTheBellAcrossThePeriodStart) {
  struct Case {
    int hour, minute, second, offset;
    int status;
    const char* barText;
  };
  const Case cases[] = {
      {7, 59, 0, 0, 10, "－＞数学:1"},
      {7, 59, 0, 60, 1, "45"},       // the bell is a minute ahead: the lesson has begun
      {7, 59, 30, 29, 10, "－＞数学:1"},  // 07:59:59 by the bell
      {7, 59, 30, 30, 1, "45"},      // 08:00:00 by the bell
      {8, 0, 0, 0, 1, "45"},
      {8, 0, 0, -1, 10, "－＞数学:1"},  // the bell is a second behind
      {7, 55, 0, 300, 1, "45"},
      {8, 4, 59, -300, 10, "－＞数学:1"},
      {8, 5, 0, -300, 1, "45"},
      {8, 44, 40, 20, 10, "第1节课下课"},  // 08:45:00 by the bell: the lesson is over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second << " "
                                    << c.offset << " s");
    tt_test::TrackerRig rig({"10000000"}, {{"11", "数学"}});
    const session::Clock clock = clockAt(pcTime(3, c.hour, c.minute, c.second), c.offset);
    const timetable::TickResult r = rig.tracker.tick(clock.now(), {});
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_EQ(timetable::statusNumber(r.status), c.status);
    EXPECT_EQ(r.barText.value_or("<unset>"), c.barText);
  }
}

// Ticks every five seconds of the PC's clock: the lesson's start effects, and the bell at its
// end, come on the tick where the school's bell passes the period's start or end.
TEST(SchoolBellClock, TheChangeEffectsComeWhenTheBellPassesTheMinute) {
  struct Case {
    int offset;
    int fromH, fromM, fromS;  // PC time of the first tick
    int changeH, changeM, changeS;  // PC time of the tick that must see the change
    bool lessonStart;  // else the lesson's end with the bell for the next one
  };
  const Case cases[] = {
      {75, 7, 58, 0, 7, 58, 45, true},
      {-90, 8, 1, 0, 8, 1, 30, true},
      {0, 7, 59, 30, 8, 0, 0, true},
      {-42, 8, 45, 0, 8, 45, 45, false},  // ticks at :40 (08:44:58) and :45 (08:45:03)
      {120, 8, 42, 30, 8, 43, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset);
    tt_test::TrackerRig rig({"11000000"}, {{"11", "数学"}, {"12", "语文"}});
    const QDateTime change = pcTime(3, c.changeH, c.changeM, c.changeS);
    for (QDateTime pc = pcTime(3, c.fromH, c.fromM, c.fromS); pc <= change.addSecs(15);
         pc = pc.addSecs(5)) {
      const timetable::TickResult r = rig.tracker.tick(clockAt(pc, c.offset).now(), {});
      ASSERT_FALSE(r.failed) << r.error;
      const bool fired = c.lessonStart ? r.lessonStarted : (r.lessonEnded && r.bellStarts > 0);
      EXPECT_EQ(fired, pc == change) << pc.toString("HH:mm:ss").toStdString();
    }
  }
}

TEST(SchoolBellClock, AnOffsetOverMidnightMovesTheDateAndTheWeekday) {
  const session::Clock clock = clockAt(pcTime(2, 23, 58, 30), 120);  // Sunday, PC's clock
  const common::DateTime t = clock.now();
  EXPECT_EQ(t.day, 3);
  EXPECT_EQ(t.weekday, 1);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 30);
}

TEST(SchoolBellClock, TheClockFollowsTheSettingsInUse) {
  common::MainSettings s;
  s.belloffset = 40;
  session::SessionState state(s);
  session::Clock clock(pcTime(3, 8, 0, 0));
  session::keepClockOnSchoolBell(clock, state);
  EXPECT_EQ(clock.bellOffset(), 40);
  s.belloffset = -75;
  state.setSettings(s);
  EXPECT_EQ(clock.bellOffset(), -75);
  EXPECT_EQ(clock.now().minute, 58);
  state.setForm7Top(300);  // other changes leave it alone
  EXPECT_EQ(clock.bellOffset(), -75);
}

}  // namespace
