/*
 * Feeds a period tracker one chosen weekday, hour and minute at a time and checks what the tick
 * decides: status, bar text, visibility, board message, windows to open or close, bells and hourly
 * sounds. A TrackerRig gets lesson flags, subjects and period times, settings go in before the
 * ticks they affect, and the TickResult is compared with the expected values. The tracker
 * remembers its old status, hour, weekday, blink toggle and failure count between ticks, so the
 * order of ticks within a test matters. Later tests cover unreadable timetables, file loading and
 * the JSON line.
 */
#include "timetable/period_tracker.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tracker_support.h"

using timetable::BarSettings;
using timetable::BarVisibility;
using timetable::TickInputs;
using timetable::TickResult;
using tt_test::kSpring;
using tt_test::TrackerRig;

namespace {

const char* visibilityName(BarVisibility v) {
  switch (v) {
    case BarVisibility::Show: return "Show";
    case BarVisibility::Hide: return "Hide";
    case BarVisibility::Unchanged: return "Unchanged";
  }
  return "?";
}

// Keeps periods 1 to 4 and sets 5 to 8 to 00:00-00:00. With period 8 ending at 00:00, 9:00 already
// counts as after the day, while 7:59 and 8:30 are still settled by period 1.
std::vector<std::string> withLastPeriodsZero() {
  std::vector<std::string> p(kSpring.begin(), kSpring.begin() + 4);
  p.insert(p.end(), 4, "00:00-00:00");
  return p;
}

// One moment of a Monday, after `warm` earlier ticks at the same minute (eight of them leave
// the blink toggle off, so the clock shows instead of a status text).
struct MomentCase {
  // Status numbers in the rows: 1 is a running lesson, 10 a break or the time before the first
  // period, 11 a period without a lesson, 13 the time after the last period.
  const char* name;
  std::string mondayFlags;
  int hour, minute;
  int warm = 0;
  std::function<void(BarSettings&)> settings = nullptr;
  std::vector<std::string> periods = kSpring;
  // expected
  int status = 0, period = 0;
  // Each row must set this one: it is compared directly, without the nullptr check that classnow
  // and board get.
  const char* barText = nullptr;
  BarVisibility visibility = BarVisibility::Unchanged;
  bool forcedShown = false;
  const char* classnow = nullptr;  // nullptr: not set by this tick
  const char* board = nullptr;     // nullptr: not set by this tick
};

TEST(PeriodTracker, OneMoment) {
  const auto hide = [](BarSettings& s) { s.fhide = true; };
  // The minutes follow from the period times. Period 1 runs 08:00 to 08:45, so 7:50 gives 10 and
  // is shown despite auto-hide, 7:49 gives 11 and is not, and 8:22 leaves 23. The end minute 8:45
  // already belongs to the break before period 2. Period 8 with a lesson differs: 17:30 is still
  // status 1, with 0 minutes left.
  const MomentCase cases[] = {
      {.name = "ten minutes before a lesson, shown despite auto-hide",
       .mondayFlags = "10000000", .hour = 7, .minute = 50, .settings = hide,
       .status = 10, .period = 1, .barText = "－＞数学:10", .visibility = BarVisibility::Show,
       .forcedShown = true, .classnow = "数学",
       .board = "请准备上课，距第1节上课仅10分钟.下一节课：数学"},
      {.name = "the next subject stays when the blink is over",
       .mondayFlags = "10000000", .hour = 7, .minute = 50, .warm = 8, .settings = hide,
       .status = 10, .period = 1, .barText = "－＞数学:10", .visibility = BarVisibility::Show,
       .forcedShown = true, .classnow = "数学",
       .board = "请准备上课，距第1节上课仅10分钟.下一节课：数学"},
      {.name = "eleven minutes before, auto-hide, blink over: hidden",
       .mondayFlags = "10000000", .hour = 7, .minute = 49, .warm = 8, .settings = hide,
       .status = 10, .period = 1, .barText = "－＞数学:11", .visibility = BarVisibility::Hide,
       .classnow = "数学", .board = "请准备上课，距第1节上课仅11分钟.下一节课：数学"},
      {.name = "eleven minutes before, auto-hide, blinking: left as it is",
       .mondayFlags = "10000000", .hour = 7, .minute = 49, .settings = hide,
       .status = 10, .period = 1, .barText = "－＞数学:11",
       .visibility = BarVisibility::Unchanged, .classnow = "数学",
       .board = "请准备上课，距第1节上课仅11分钟.下一节课：数学"},
      {.name = "lesson start", .mondayFlags = "10000000", .hour = 8, .minute = 0,
       .status = 1, .period = 1, .barText = "45", .visibility = BarVisibility::Show,
       .classnow = "数学", .board = "现在是第1节课，距下课还有45分钟.    。"},
      {.name = "a lesson ignores auto-hide and the blink", .mondayFlags = "10000000",
       .hour = 8, .minute = 22, .warm = 8, .settings = hide, .status = 1, .period = 1,
       .barText = "23", .visibility = BarVisibility::Show, .classnow = "数学",
       .board = "现在是第1节课，距下课还有23分钟.    。"},
      {.name = "the end minute belongs to the break", .mondayFlags = "10000000", .hour = 8,
       .minute = 45, .status = 10, .period = 2, .barText = "第1节课下课",
       .visibility = BarVisibility::Show, .board = "现在是1节课下课，距下节课还有10分钟.   。"},
      {.name = "end minute of period 8 with a lesson", .mondayFlags = "00000001", .hour = 17,
       .minute = 30, .status = 1, .period = 8, .barText = "0", .visibility = BarVisibility::Show,
       .classnow = "班会", .board = "现在是第8节课，距下课还有0分钟.    。"},
      {.name = "after period 8, blinking", .mondayFlags = "00000001", .hour = 17, .minute = 31,
       .status = 13, .period = 8, .barText = "第8节课下课"},
      {.name = "after period 8, clock", .mondayFlags = "00000001", .hour = 17, .minute = 31,
       .warm = 8, .status = 13, .period = 8, .barText = "星河中学17:31",
       .visibility = BarVisibility::Show},
      {.name = "before the day, first lesson in period 3", .mondayFlags = "00100000", .hour = 7,
       .minute = 0, .status = 10, .period = 1, .barText = "第0节课下课",
       .visibility = BarVisibility::Show, .board = "现在是0节课下课，距下节课还有60分钟.   。"},
      {.name = "free period", .mondayFlags = "00000000", .hour = 9, .minute = 0, .status = 11,
       .period = 2, .barText = "第2节课上课", .visibility = BarVisibility::Show,
       .board = "现在是第2节课，距下课还有40分钟.    。"},
      {.name = "clock without the school name", .mondayFlags = "00000000", .hour = 9,
       .minute = 5, .warm = 8, .settings = [](BarSettings& s) { s.fschool = false; },
       .status = 11, .period = 2, .barText = "9:05", .visibility = BarVisibility::Show,
       .board = "现在是第2节课，距下课还有35分钟.    。"},
      {.name = "free period hidden by auto-hide", .mondayFlags = "00000000", .hour = 9,
       .minute = 5, .warm = 8, .settings = hide, .status = 11, .period = 2,
       .barText = "星河中学9:05", .visibility = BarVisibility::Hide,
       .board = "现在是第2节课，距下课还有35分钟.    。"},
      {.name = "00:00 last periods: after period 1 is after the day", .mondayFlags = "00000000",
       .hour = 9, .minute = 0, .periods = withLastPeriodsZero(), .status = 13, .period = 8,
       .barText = "第8节课下课"},
      {.name = "00:00 last periods: inside period 1", .mondayFlags = "00000000", .hour = 8,
       .minute = 30, .periods = withLastPeriodsZero(), .status = 11, .period = 1,
       .barText = "第1节课上课", .visibility = BarVisibility::Show,
       .board = "现在是第1节课，距下课还有15分钟.    。"},
      {.name = "00:00 last periods: before period 1", .mondayFlags = "00000000", .hour = 7,
       .minute = 59, .periods = withLastPeriodsZero(), .status = 10, .period = 1,
       .barText = "第0节课下课", .visibility = BarVisibility::Show,
       .board = "现在是0节课下课，距下节课还有1分钟.   。"},
  };
  for (const MomentCase& c : cases) {
    SCOPED_TRACE(c.name);
    TrackerRig rig({c.mondayFlags}, {{"11", "数学"}, {"18", "班会"}}, c.periods);
    BarSettings settings;
    if (c.settings) c.settings(settings);
    rig.tracker.setSettings(settings);
    for (int i = 0; i < c.warm; ++i) ASSERT_FALSE(rig.tick(1, c.hour, c.minute).failed);
    const TickResult r = rig.tick(1, c.hour, c.minute);
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_EQ(timetable::statusNumber(r.status), c.status);
    EXPECT_EQ(r.period, c.period);
    EXPECT_EQ(r.barText.value_or("<unset>"), c.barText);
    EXPECT_STREQ(visibilityName(r.barVisibility), visibilityName(c.visibility));
    EXPECT_EQ(r.barShownDespiteHide, c.forcedShown);
    EXPECT_EQ(r.classnow.value_or("<unset>"), c.classnow ? c.classnow : "<unset>");
    EXPECT_EQ(r.boardMessage.value_or("<unset>"), c.board ? c.board : "<unset>");
    // After a good tick the old status has caught up with the new one, so a later tick with the
    // same status sees no change.
    EXPECT_EQ(timetable::statusNumber(rig.tracker.newstatus()), c.status);
    EXPECT_EQ(timetable::statusNumber(rig.tracker.oldstatus()), c.status);
  }
}

TEST(PeriodTracker, DockedOpeningFiveMinutesBeforeTheLesson) {
  struct Case {
    // Minute within the hour from 7:00; with the lesson at 8:00, 54 leaves six minutes and 55
    // leaves five.
    int minute;
    int dianmin, jiaobian;
    // Window state reported to the tick; fform7 and pointerChecked set mean both are already open,
    // which holds back another opening.
    TickInputs in;
    bool rollCall, pointer;
  };
  const Case cases[] = {
      {54, 1, 1, {}, false, false},  // six minutes: not yet
      {55, 1, 1, {}, true, true},
      {59, 1, 1, {}, true, true},
      {55, 0, 2, {}, false, false},  // "never" and "at start" do not open around lessons
      {55, 1, 1, {.fform7 = true, .pointerChecked = true}, false, false},  // already open
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    TrackerRig rig({"10000000"});
    BarSettings s;
    s.dianmin = c.dianmin;
    s.jiaobian = c.jiaobian;
    rig.tracker.setSettings(s);
    const TickResult r = rig.tick(1, 7, c.minute, c.in);
    EXPECT_EQ(r.openRollCallDocked, c.rollCall);
    EXPECT_EQ(r.openPointerDocked, c.pointer);
    EXPECT_FALSE(r.rollCallOpacity80);  // only the lesson's start sets the panel's opacity
  }
}

// Status text and clock alternate for eight ticks after a status change, then the clock stays.
// With 11 ticks at 9:05 that is four pairs followed by three clocks. The clock carries the school
// name because fschool is left on.
TEST(PeriodTracker, StatusTextAndClockTakeTurnsForEightTicks) {
  TrackerRig rig({"00000000"});
  std::vector<std::string> texts;
  for (int i = 0; i < 11; ++i) texts.push_back(rig.tick(1, 9, 5).barText.value_or(""));
  const std::string t = "第2节课上课";
  const std::string c = "星河中学9:05";
  EXPECT_EQ(texts, (std::vector<std::string>{t, c, t, c, t, c, t, c, c, c, c}));
  // A change restarts it; the change tick itself shows what the toggle held, here the clock,
  // so the eight alternating ticks end on the status text.
  const std::string d = "第2节课下课";
  const std::string c40 = "星河中学9:40";
  texts.clear();
  // 9:40 is the end minute of period 2, so the status moves from 11 to 10 and the alternation
  // starts over.
  for (int i = 0; i < 10; ++i) texts.push_back(rig.tick(1, 9, 40).barText.value_or(""));
  EXPECT_EQ(texts, (std::vector<std::string>{c40, d, c40, d, c40, d, c40, d, c40, c40}));
}

// What fires on each kind of status change.
struct Effects {
  // All defaults are off, so a table row names the effects it expects and every other one must
  // stay absent.
  bool started = false, ended = false, popUp = false;
  int bells = 0;
  bool openRollCall = false, opacity80 = false, openPointer = false;
  bool closeRollCall = false, clearRollCallFlag = false, closePointer = false;
  bool leaveTopmost = false, colours = false;
  bool operator==(const Effects&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Effects.
// It makes a failed row readable; a new field has to be added here by hand.
void PrintTo(const Effects& e, std::ostream* os) {
  *os << "{started " << e.started << " ended " << e.ended << " popUp " << e.popUp << " bells "
      << e.bells << " openRollCall " << e.openRollCall << " opacity80 " << e.opacity80
      << " openPointer " << e.openPointer << " closeRollCall " << e.closeRollCall
      << " clearFlag " << e.clearRollCallFlag << " closePointer " << e.closePointer
      << " leaveTopmost " << e.leaveTopmost << " colours " << e.colours << "}";
}

// Fills Effects by position. The order must match the member declarations, because two swapped
// bools would still compile and compare the wrong things.
Effects effectsOf(const TickResult& r) {
  return {r.lessonStarted, r.lessonEnded,   r.boardPopUp,     r.bellStarts,
          r.openRollCallDocked, r.rollCallOpacity80, r.openPointerDocked, r.closeRollCall,
          r.clearRollCallFlag,  r.closePointer,      r.leaveTopmost,      r.newColourScheme};
}

TEST(PeriodTracker, ChangeEffects) {
  // Both windows open and still docked. The two Docked flags matter for closing: with them left
  // false, the 1 -> 10 row closes nothing and does not clear the roll call flag.
  const TickInputs dockedOpen{.fform7 = true, .pointerChecked = true, .rollcallDocked = true,
                              .pointerDocked = true};
  // Period 2 begins in the minute period 1 ends, so 8:44 to 8:45 goes from a free period straight
  // into a lesson.
  std::vector<std::string> adjacent = kSpring;
  adjacent[1] = "08:45-09:40";
  // A break of five minutes: at 8:45 the next lesson is already near enough to open the docked
  // windows, in the same tick that closes those of the lesson just ended.
  std::vector<std::string> shortBreak = kSpring;
  shortBreak[1] = "08:50-09:40";

  struct Case {
    const char* name;
    std::string flags;  // Monday
    // The two moments to tick, each as weekday, hour and minute; a different toDay lets a row
    // cross midnight.
    int fromDay, fromH, fromM, toDay, toH, toM;
    int fromStatus, toStatus;
    Effects expected;
    // Passed to both ticks, so the windows look the same before and after the change.
    TickInputs in = {};
    std::function<void(BarSettings&)> settings = nullptr;
    std::vector<std::string> periods = kSpring;
  };
  // Bells depend on the change and on what comes next. Going 11 -> 10 starts one, and a second
  // when a lesson follows and the board has not been dismissed. Going 1 -> 10 starts one under
  // that same condition and none otherwise, and entering a lesson starts none. Docked windows open
  // on entry to a lesson unless already open, and close on leaving it if they are still docked and
  // set to open around lessons.
  const Case cases[] = {
      {"10 -> 1", "10000000", 1, 7, 59, 1, 8, 0, 10, 1,
       {.started = true, .openRollCall = true, .opacity80 = true, .openPointer = true,
        .colours = true}},
      {"11 -> 1 (no break between)", "01000000", 1, 8, 44, 1, 8, 45, 11, 1,
       {.started = true, .openRollCall = true, .opacity80 = true, .openPointer = true,
        .colours = true}, {}, nullptr, adjacent},
      {"10 -> 1 with both already open", "10000000", 1, 7, 59, 1, 8, 0, 10, 1,
       {.started = true, .colours = true}, dockedOpen},
      {"1 -> 10, lesson next", "11000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .popUp = true, .bells = 1, .closeRollCall = true,
        .clearRollCallFlag = true, .closePointer = true, .colours = true}, dockedOpen},
      {"1 -> 10, lesson next, not on top", "11000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .popUp = true, .bells = 1, .closeRollCall = true,
        .clearRollCallFlag = true, .closePointer = true, .leaveTopmost = true,
        .colours = true}, dockedOpen, [](BarSettings& s) { s.fontop = false; }},
      {"1 -> 10, lesson next, board already dismissed", "11000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .closeRollCall = true, .clearRollCallFlag = true, .closePointer = true,
        .colours = true}, {.fhint = false, .fform7 = true, .pointerChecked = true,
                           .rollcallDocked = true, .pointerDocked = true}},
      {"1 -> 10, no lesson next", "10000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .closeRollCall = true, .clearRollCallFlag = true, .closePointer = true,
        .colours = true}, dockedOpen},
      {"1 -> 13", "00000001", 1, 17, 30, 1, 17, 31, 1, 13,
       {.ended = true, .closeRollCall = true, .clearRollCallFlag = true, .closePointer = true,
        .colours = true}, dockedOpen},
      {"1 -> 10, panel and toolbar moved off the edge", "10000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .colours = true}, {.fform7 = true, .pointerChecked = true}},
      {"1 -> 10, set to open at start only", "10000000", 1, 8, 44, 1, 8, 45, 1, 10,
       {.ended = true, .clearRollCallFlag = true, .colours = true}, dockedOpen,
       [](BarSettings& s) { s.dianmin = 2; s.jiaobian = 2; }},
      {"1 -> 10, five-minute break: opened and closed again", "11000000", 1, 8, 44, 1, 8, 45,
       1, 10,
       {.ended = true, .popUp = true, .bells = 1, .openRollCall = true, .openPointer = true,
        .closeRollCall = true, .clearRollCallFlag = true, .closePointer = true,
        .colours = true}, {}, nullptr, shortBreak},
      {"10 -> 11", "00000000", 1, 9, 59, 1, 10, 0, 10, 11,
       {.popUp = true, .bells = 1, .colours = true}},
      {"11 -> 10, no lesson next", "00000000", 1, 8, 44, 1, 8, 45, 11, 10,
       {.popUp = true, .bells = 1, .colours = true}},
      {"11 -> 10, lesson next: the bell starts twice", "01000000", 1, 8, 44, 1, 8, 45, 11, 10,
       {.popUp = true, .bells = 2, .colours = true}},
      {"11 -> 10, lesson next, board dismissed", "01000000", 1, 8, 44, 1, 8, 45, 11, 10,
       {.popUp = true, .bells = 1, .colours = true}, {.fhint = false}},
      {"11 -> 13", "00000000", 1, 17, 29, 1, 17, 30, 11, 13,
       {.popUp = true, .bells = 1, .colours = true}},
      {"10 -> 13", "00000000", 1, 7, 59, 1, 8, 45, 10, 13,
       {.popUp = true, .bells = 1, .colours = true}, {}, nullptr, withLastPeriodsZero()},
      {"13 -> 10 at midnight", "00000000", 1, 23, 59, 2, 0, 0, 13, 10,
       {.popUp = true, .bells = 1, .colours = true}},
      {"no bell without sound", "00000000", 1, 9, 59, 1, 10, 0, 10, 11,
       {.popUp = true, .colours = true}, {}, [](BarSettings& s) { s.fsound = false; }},
      {"no board when switched off", "01000000", 1, 8, 44, 1, 8, 45, 11, 10,
       {.colours = true}, {}, [](BarSettings& s) { s.fhintwindow = false; }},
      {"fixed colours", "00000000", 1, 9, 59, 1, 10, 0, 10, 11, {.popUp = true, .bells = 1},
       {}, [](BarSettings& s) { s.fautocolor = false; }},
      {"no change", "10000000", 1, 8, 1, 1, 8, 2, 1, 1, {}, dockedOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackerRig rig({c.flags}, {{"12", "语文"}}, c.periods);
    BarSettings s;
    if (c.settings) c.settings(s);
    rig.tracker.setSettings(s);
    // Puts the tracker in the starting status. Whatever this first tick triggers by itself is not
    // compared; the check after it makes sure the row really tests the change it names.
    const TickResult before = rig.tick(c.fromDay, c.fromH, c.fromM, c.in);
    ASSERT_EQ(timetable::statusNumber(before.status), c.fromStatus);
    const TickResult r = rig.tick(c.toDay, c.toH, c.toM, c.in);
    ASSERT_FALSE(r.failed) << r.error;
    EXPECT_EQ(timetable::statusNumber(r.status), c.toStatus);
    EXPECT_EQ(effectsOf(r), c.expected);
    if (c.expected.bells > 0) {
      EXPECT_EQ(r.bellFile, "hint.wav");
    }
  }
}

// The PC's clock changed under a running bar: set back during a lesson, forward over midnight,
// back over midnight, or on by days after a sleep. Each tick decides from the new time alone:
// the lesson ends and begins again with its docked windows, and a new day brings its own
// lessons.
TEST(PeriodTracker, ClockChangesWhileRunning) {
  // Monday has lessons in periods 1 and 2, Tuesday in period 1 alone, so the subject of period 2
  // tells the two days apart.
  TrackerRig rig({"11000000", "10000000"});
  BarSettings s;
  s.dianmin = 1;
  s.jiaobian = 1;
  rig.tracker.setSettings(s);
  const TickInputs docked{.fform7 = true, .pointerChecked = true, .rollcallDocked = true,
                          .pointerDocked = true};

  // The first tick falls in the middle of period 1, with 25 minutes left, and still counts as a
  // lesson start.
  TickResult r = rig.tick(1, 8, 20);
  ASSERT_TRUE(r.lessonStarted);
  EXPECT_TRUE(r.openRollCallDocked && r.openPointerDocked);

  // Set back by an hour during the lesson: it is over, and the docked windows go.
  r = rig.tick(1, 7, 20, docked);
  ASSERT_FALSE(r.failed) << r.error;
  EXPECT_TRUE(r.lessonEnded);
  EXPECT_TRUE(r.closeRollCall && r.clearRollCallFlag && r.closePointer);
  EXPECT_EQ(rig.tracker.period(), 1);
  // When the clock reaches the lesson again it begins again, with its windows.
  r = rig.tick(1, 8, 0);
  EXPECT_TRUE(r.lessonStarted);
  EXPECT_TRUE(r.openRollCallDocked && r.openPointerDocked);

  // Forward over midnight from the evening: Tuesday's lessons, not Monday's.
  rig.tick(1, 20, 0);
  r = rig.tick(2, 7, 30);
  ASSERT_FALSE(r.failed) << r.error;
  EXPECT_EQ(rig.tracker.rememberedWeekday(), 2);
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->heading, "今日课程:(1703)");
  EXPECT_EQ(r.hint->body.find("语文"), std::string::npos) << r.hint->body;  // Monday's period 2

  // Back over midnight: Monday again, and its second lesson counts.
  r = rig.tick(1, 9, 0);
  ASSERT_FALSE(r.failed) << r.error;
  EXPECT_EQ(rig.tracker.rememberedWeekday(), 1);
  // 9:00 lies inside period 2, which runs 08:55 to 09:40 and is a lesson on Monday but not on
  // Tuesday.
  EXPECT_TRUE(r.lessonStarted);
  EXPECT_EQ(rig.tracker.classnow(), "语文");

  // A week later, woken in the middle of a lesson: it is running, with its windows.
  rig.tick(1, 12, 0);
  // The rig is given weekday and time but no date, so a week's sleep looks like noon jumping back
  // to 8:30. The bar then shows 15, the minutes from 8:30 to 8:45.
  r = rig.tick(1, 8, 30);
  EXPECT_TRUE(r.lessonStarted);
  EXPECT_EQ(rig.tracker.classnow(), "数学");
  EXPECT_EQ(r.barText, std::optional<std::string>("15"));
}

TEST(PeriodTracker, HourlyReport) {
  struct Case {
    const char* name;
    std::string flags;
    std::vector<std::pair<int, int>> ticks;  // hour, minute; the last one is checked
    std::vector<std::string> sounds;
    bool report = true;
  };
  // Later hours are built from several sounds: 14 is 10 then 4, 20 is 2 then 10, 21 is 2, 10, 1. A
  // tick at a new hour uses that hour up even when it stays silent, so after 8:00 inside a lesson
  // the tick at 8:45 reports nothing.
  const Case cases[] = {
      {"14:00", "00000000", {{14, 0}}, {"hint.wav", "10.wav", "4.wav", "dian.wav"}},
      {"20:00", "00000000", {{20, 0}}, {"hint.wav", "2.wav", "10.wav", "dian.wav"}},
      {"21:00", "00000000", {{21, 0}}, {"hint.wav", "2.wav", "10.wav", "1.wav", "dian.wav"}},
      {"10:00", "00000000", {{10, 0}}, {"hint.wav", "10.wav", "dian.wav"}},
      {"00:00", "00000000", {{0, 0}}, {"hint.wav", "0.wav", "dian.wav"}},
      {"once an hour", "00000000", {{14, 0}, {14, 0}}, {}},
      {"not inside a lesson", "10000000", {{8, 0}}, {}},
      {"nor later in that hour", "10000000", {{8, 0}, {8, 0}, {8, 45}}, {}},
      {"at the lesson's end minute (status 10)", "10000000", {{7, 0}, {8, 0}}, {}},
      {"01:00 right after start: oldt starts at 1", "00000000", {{1, 0}}, {}},
      {"switched off", "00000000", {{14, 0}}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TrackerRig rig({c.flags});
    BarSettings s;
    s.freporttime = c.report;
    rig.tracker.setSettings(s);
    TickResult r;
    for (const auto& [h, m] : c.ticks) r = rig.tick(1, h, m);
    EXPECT_EQ(r.reportSounds, c.sounds);
    // The hour is remembered whether or not a report was made, also with reporting switched off.
    EXPECT_EQ(rig.tracker.oldt(), c.ticks.back().first);
  }
  for (int h = 11; h <= 19; ++h) {
    EXPECT_EQ(timetable::hourlyReportSounds(h),
              (std::vector<std::string>{"hint.wav", "10.wav", std::to_string(h - 10) + ".wav",
                                        "dian.wav"}));
  }
}

// The rig's settings have the shutdown on at 21:40. The countdown is asked for in that minute and
// not in its neighbours 21:39 and 21:41.
TEST(PeriodTracker, TimedShutdown) {
  TrackerRig rig({"00000000"});
  EXPECT_FALSE(rig.tick(1, 21, 39).openShutdownCountdown);
  const TickResult r = rig.tick(1, 21, 40);
  EXPECT_TRUE(r.openShutdownCountdown);
  EXPECT_EQ(r.status, timetable::Status::AfterLast);  // the rest of the tick is decided as usual
  EXPECT_TRUE(r.barText.has_value());
  // Closed with the close box: the next tick of the same minute opens it again.
  EXPECT_TRUE(rig.tick(1, 21, 40).openShutdownCountdown);
  EXPECT_FALSE(rig.tick(1, 21, 41).openShutdownCountdown);

  BarSettings off;
  off.fautopoweroff = false;
  rig.tracker.setSettings(off);
  EXPECT_FALSE(rig.tick(1, 21, 40).openShutdownCountdown);
}

TEST(PeriodTracker, HintWindowFollowsTheDay) {
  TrackerRig rig({"01000000", "00100000"}, {{"12", "数学"}, {"23", "英语"}});
  TickResult r = rig.tick(1, 7, 0);
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->heading, "今日课程:(1703)");
  EXPECT_EQ(r.hint->body, "第2节　数学      )\r");
  EXPECT_EQ(r.lessonstr, "未设置 数学 未设置 未设置  ★★ 未设置 未设置 未设置 未设置 ");
  // The switch to tomorrow needs the time to be past the last lesson's end, 9:40; equal is not
  // enough.
  EXPECT_FALSE(rig.tick(1, 9, 40).hint.has_value());  // the end minute of the last lesson
  r = rig.tick(1, 9, 41);
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->heading, "明日课程(2)        ");
  EXPECT_EQ(r.hint->body, "第3节　英语        )\r");
  EXPECT_FALSE(rig.tick(1, 9, 42).hint.has_value());  // told once
  // lessonstr comes with the daily rebuild, which this Monday has already had.
  EXPECT_FALSE(rig.tick(1, 9, 42).lessonstr.has_value());

  // A day without lessons keeps the last lesson period of the day before (here 3, from
  // Tuesday), so Wednesday switches to tomorrow after 10:45.
  rig.tick(2, 7, 0);
  r = rig.tick(3, 7, 0);
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->body, "今天休息，没课           ");
  EXPECT_EQ(rig.tracker.daily().lastLessonPeriod, 3);
  EXPECT_FALSE(rig.tick(3, 10, 45).hint.has_value());
  r = rig.tick(3, 10, 46);
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->heading, "明日课程(4)        ");
  EXPECT_EQ(r.hint->body, "明天没课，休息        \r ");

  // `init` makes the next tick rebuild today's lists.
  rig.tracker.reset();
  EXPECT_EQ(rig.tracker.daily().lastLessonPeriod, 1);
  // The weekday has not changed since the last tick, so the rebuild seen here comes from the
  // reset.
  r = rig.tick(3, 10, 47);
  EXPECT_TRUE(r.lessonstr.has_value());
  EXPECT_EQ(rig.tracker.rememberedWeekday(), 3);
}

TEST(PeriodTracker, DayWithoutLessonsNeverCountsDown) {
  TrackerRig rig({"00000000"});
  // Steps of seven minutes visit 206 moments from 0:00 to 23:55, with minutes that shift from hour
  // to hour, so breaks, free periods and the evening are all met.
  for (int t = 0; t < 24 * 60; t += 7) {
    const TickResult r = rig.tick(1, t / 60, t % 60);
    ASSERT_FALSE(r.failed);
    EXPECT_NE(r.status, timetable::Status::Lesson);
    // value() throws when nothing is set, so the test also demands a bar text on each tick.
    const std::string& text = r.barText.value();
    // Two forms are allowed, the status text beginning with 第 and the clock beginning with the
    // school name; a countdown would begin with a digit or an arrow.
    EXPECT_TRUE(text.starts_with("第") || text.starts_with("星河中学")) << text;
    EXPECT_FALSE(r.classnow.has_value());
  }
}

TEST(PeriodTracker, ReshowTimer) {
  TrackerRig rig({"10000000"});
  struct Case {
    int weekday, hour, minute;
    bool reshow;
  };
  // Period 1 ends at 8:45. The answer is yes from 8:38 to 8:44, that is with seven down to one
  // minute left.
  const Case cases[] = {
      {1, 8, 37, false},  // eight minutes left
      {1, 8, 38, true},  {1, 8, 44, true},
      {1, 8, 45, false},  // the end minute itself is excluded
      {1, 8, 0, false},  {2, 8, 40, false},  // no lesson on Tuesday
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rig.tracker.reshowCheck(tt_test::at(c.weekday, c.hour, c.minute)), c.reshow)
        << c.weekday << " " << c.hour << ":" << c.minute;
  }
  // With an empty timetable the check answers no, whereas a tick would fail.
  rig.tracker.setTimetable(timetable::Timetable{});
  EXPECT_FALSE(rig.tracker.reshowCheck(tt_test::at(1, 8, 40)));
}

TEST(PeriodTrackerFailure, LettersInATimeFailTheTicksThatReachThem) {
  const auto load = timetable::loadTimetable(tt_test::testData("letters_in_time"));
  ASSERT_TRUE(load.result.ok);
  TrackerRig rig({"00000000"});
  // Replaces the rig's own times with a file whose period 3 end time holds letters. Loading
  // accepts it; the trouble shows when a tick needs that time as a number.
  rig.tracker.setTimetable(load.timetable);

  const TickResult early = rig.tick(1, 7, 30);  // period 1's pass does not read period 3's end
  EXPECT_FALSE(early.failed);
  EXPECT_EQ(early.status, timetable::Status::Break);

  // 8:50 is past period 1, so the tick looks at further periods and meets the bad text.
  const TickResult r = rig.tick(1, 8, 50);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.failedStep, 5);
  EXPECT_NE(r.error.find("第3节"), std::string::npos) << r.error;
  EXPECT_TRUE(r.slideBoardUp);  // decided before the failure: still applied
  // A failed tick delivers no status and no bar text, while the tracker keeps the hour and old
  // status of the last good tick, as checked below.
  EXPECT_EQ(r.status, timetable::Status::Undecided);
  EXPECT_FALSE(r.barText.has_value());
  EXPECT_FALSE(r.quit);
  EXPECT_EQ(rig.tracker.oldt(), 7);  // not updated by the failed tick
  EXPECT_EQ(rig.tracker.oldstatus(), timetable::Status::Break);
  EXPECT_EQ(rig.tracker.errorCount(), 1);
}

TEST(PeriodTrackerFailure, FourthFailedTickOfTheRunEndsTheProgram) {
  const auto load = timetable::loadTimetable(tt_test::testData("letters_in_time"));
  TrackerRig rig({"00000000"});
  rig.tracker.setTimetable(load.timetable);

  EXPECT_FALSE(rig.tick(1, 8, 50).quit);
  EXPECT_FALSE(rig.tick(1, 7, 30).failed);  // good ticks in between do not reset the count
  EXPECT_FALSE(rig.tick(1, 11, 50).quit);
  rig.tracker.reset();  // nor does `init`
  EXPECT_FALSE(rig.tick(1, 15, 0).quit);
  // Three failures so far and no quit; the count runs over the whole life of the tracker, and the
  // fourth reaches the limit.
  EXPECT_EQ(rig.tracker.errorCount(), 3);
  const TickResult fourth = rig.tick(2, 9, 0);
  EXPECT_TRUE(fourth.failed);
  EXPECT_TRUE(fourth.quit);
  EXPECT_EQ(fourth.quitMessage,
            "软件遇到不明错误，需要退出，请重新启动本软件！\r如问题仍未解决，请联系软件开发者。");
}

TEST(PeriodTrackerFailure, TheDailyRebuildStaysDoneWhenTheTickFails) {
  TrackerRig rig({"10000000"});
  rig.tracker.setTimetable(timetable::Timetable{});  // what a missing or empty file leaves
  // The lists are rebuilt before the times are read, so hint and lessonstr are delivered even
  // though the tick fails at step 4.
  const TickResult r = rig.tick(1, 7, 30);
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.failedStep, 4);  // the end of the last lesson period is not a number
  ASSERT_TRUE(r.hint.has_value());
  EXPECT_EQ(r.hint->body, "第1节　数学      )\r");
  EXPECT_TRUE(r.lessonstr.has_value());
  EXPECT_EQ(rig.tracker.rememberedWeekday(), 1);
  // The weekday was remembered by the failed tick, so the next one does not rebuild the lists.
  EXPECT_FALSE(rig.tick(1, 7, 31).lessonstr.has_value());
}

TEST(PeriodTrackerFailure, MalformedFiles) {
  struct Case {
    const char* file;
    int hour, minute;
    bool fails;
    int status, period;
  };
  // With slots 2 and 3 swapped, 9:00 is before the start now in slot 2, giving a break before
  // period 2, and 10:00 lies inside that slot. At 10:50 the times in slot 3 are already over, so
  // the next is period 4.
  const Case cases[] = {
      // Periods 2 and 3 swapped: the first rule that holds decides; the tick never fails.
      {"out_of_order", 9, 0, false, 10, 2},
      {"out_of_order", 10, 0, false, 11, 2},
      {"out_of_order", 10, 50, false, 10, 4},
      {"out_of_order", 18, 0, false, 13, 8},
      // Five lines: the morning's first passes work, a pass that reaches period 5 fails.
      {"five_lines", 7, 30, false, 10, 1},
      {"five_lines", 8, 20, false, 11, 1},
      {"five_lines", 12, 0, true, 0, 0},
      {"empty", 7, 30, true, 0, 0},
      {"gbk_fullwidth_colons", 10, 50, false, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.hour) + ":" +
                 std::to_string(c.minute));
    TrackerRig rig({"00000000"});
    rig.tracker.setTimetable(timetable::loadTimetable(tt_test::testData(c.file)).timetable);
    const TickResult r = rig.tick(1, c.hour, c.minute);
    EXPECT_EQ(r.failed, c.fails) << r.error;
    EXPECT_EQ(timetable::statusNumber(r.status), c.status);
    EXPECT_EQ(r.period, c.period);
  }
}

TEST(LoadTrackerFiles, FlagsFirstThenTheTimetable) {
  // The directory starts empty, so both files are missing and the error shows which one is read
  // first.
  testing_util::TempDir dir;
  auto files = timetable::loadTrackerFiles(dir.path(), "春季时间表");
  EXPECT_FALSE(files.result.ok);
  EXPECT_NE(files.result.error.find("我的课程.txt"), std::string::npos) << files.result.error;

  testing_util::writeBytes(dir / "我的课程.txt", "10000000\r\n");
  files = timetable::loadTrackerFiles(dir.path(), "春季时间表");
  EXPECT_FALSE(files.result.ok);
  EXPECT_NE(files.result.error.find("春季时间表"), std::string::npos) << files.result.error;
  // The flags already read are still handed back when the timetable fails.
  EXPECT_TRUE(files.flags.lesson(1, 1));

  files = timetable::loadTrackerFiles(JT_SHIPPED_DATA_DIR, "夏季时间表");
  ASSERT_TRUE(files.result.ok) << files.result.error;
  EXPECT_EQ(files.timetable.periods[0].startMinute, "50");
}

TEST(StatusJson, OneLineOfJson) {
  TrackerRig rig({"00100000"}, {{"13", "数学"}});
  const TickResult r = rig.tick(1, 10, 22);
  EXPECT_EQ(timetable::statusJson(r, rig.tracker),
            "{\"status\":1,\"period\":3,\"bartext\":\"23\",\"barshown\":true,"
            "\"board\":\"现在是第3节课，距下课还有23分钟.    。\",\"classnow\":\"数学\"}");

  // Status 13 while blinking leaves visibility, board and classnow as they were.
  TrackerRig after({"00000000"});
  const TickResult late = after.tick(1, 18, 0);
  // The last argument gives the bar's current visibility, which this tick does not change, so
  // barshown is false. Board and class come from the tracker's own values.
  EXPECT_EQ(timetable::statusJson(late, after.tracker, false),
            "{\"status\":13,\"period\":8,\"bartext\":\"第8节课下课\",\"barshown\":false,"
            "\"board\":\"没有消息\",\"classnow\":\"\"}");

  TrackerRig broken({"00000000"});
  broken.tracker.setTimetable(timetable::Timetable{});
  // Values a failed tick did not decide become null, and an error entry is added that names the
  // period.
  const std::string failed = timetable::statusJson(broken.tick(1, 8, 0), broken.tracker);
  EXPECT_TRUE(failed.starts_with("{\"status\":null,\"period\":null,\"bartext\":null,"))
      << failed;
  EXPECT_NE(failed.find(",\"error\":\"时间表第1节"), std::string::npos) << failed;

  EXPECT_EQ(timetable::jsonString("a\"b\\c\r\n\t\x01汉"), "\"a\\\"b\\\\c\\r\\n\\t\\u0001汉\"");
  // The message contains a carriage return, which would break the one-line output if it were
  // copied raw.
  EXPECT_EQ(timetable::jsonString(timetable::kFatalTickMessage).find('\r'), std::string::npos);
}

}  // namespace
