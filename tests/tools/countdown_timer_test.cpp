// The countdown timer's rules: minute steps and their rounding, the label text, the count to
// "时间到！" and the bell, pause and blink, font steps, colours, and the overtime count.
#include "tools/countdown_timer.h"
#include "../common/scripted_random.h"

#include <gtest/gtest.h>

#include <deque>

using tools::CountdownTimer;
using Ink = tools::CountdownTimer::Ink;

namespace {

using testing_util::ScriptedRandom;

// Ticks until the label shows `text`; fails after an hour of ticks.
void tickUntil(CountdownTimer& t, const std::string& text) {
  // No tick runs if the label already shows the text. The bound ends a wait for a text that never
  // comes, and the assertion then reports the label. A fatal assertion here leaves only this
  // helper, so the calling test goes on to its next line.
  for (int i = 0; i < 3600 && t.text() != text; ++i) t.tick();
  ASSERT_EQ(t.text(), text);
}

// The results fit minutes as a fraction plus the step, rounded to whole minutes, held at 999,
// times 60, plus one second. For 330: 5.5 + 1 = 6.5, the tie goes to the even 6, and 6 * 60 + 1 =
// 361. The next tick takes the extra second, so the label lands on 6:00 and not on 5:59.
TEST(CountdownSteps, AddingRoundsToWholeMinutesWithTiesToEven) {
  struct Case {
    int before, minutes, after;
  };
  const Case cases[] = {
      {330, 1, 361},    // 5.5 + 1 = 6.5 → 6
      {331, 1, 421},    // 6.52 → 7
      {90, 1, 121},     // 1.5 + 1 = 2.5 → 2
      {150, 1, 241},    // 2.5 + 1 = 3.5 → 4
      {0, 1, 61},
      {-7, 1, 61},      // a time below zero counts as none
      {299, 10, 901},   // 4.98 + 10 → 15
      {330, 10, 961},   // 15.5 → 16 (even)
      {998 * 60 + 30, 1, 999 * 60 + 1},  // 999.5 rounds to 1000: held at 999
      {999 * 60 + 1, 10, 999 * 60 + 1},  // ten more past 999 minutes
      {995 * 60, 10, 999 * 60 + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::addMinutes(c.before, c.minutes), c.after) << c.before << " +" << c.minutes;
  }
}

// Here the part minute is dropped before the step: 299 is 4 whole minutes, less 1 is 3, so 3 * 60
// + 1 = 181. Exactly zero minutes left still gets the extra second (60 less one minute is 1, 659
// less ten is 1), while a result below zero gives 0 (599 is 9 whole minutes, less ten).
TEST(CountdownSteps, SubtractingKeepsWholeMinutesAndStopsAtZero) {
  struct Case {
    int before, minutes, after;
  };
  const Case cases[] = {
      {299, 1, 181},  // 4:59 → 3:00 at the next tick
      {30, 1, 0},     // 0:30 → 0
      {0, 1, 0},  {60, 1, 1}, {659, 10, 1}, {599, 10, 0}, {3601, 10, 3001},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::subtractMinutes(c.before, c.minutes), c.after) << c.before << " -" << c.minutes;
  }
}

TEST(CountdownText, MinutesAndTwoDigitSeconds) {
  struct Case {
    int seconds;
    bool showSeconds;
    const char* text;
  };
  // Without seconds the label drops to minutes alone, 299 giving "4", but under a minute it
  // returns to the full form, so 45 reads "0:45" and not "0". Minutes never roll over into hours:
  // 59999 is 999 * 60 + 59.
  const Case cases[] = {
      {299, true, "4:59"}, {299, false, "4"},  {45, false, "0:45"}, {360, true, "6:00"},
      {65, true, "1:05"},  {0, true, "0:00"},  {0, false, "0:00"},  {59999, true, "999:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::timerText(c.seconds, c.showSeconds), c.text) << c.seconds;
  }
}

TEST(CountdownTimer, StepsShowWholeMinutesAtTheNextTick) {
  CountdownTimer t;
  t.open();
  t.addMinutes(1);  // 5:00 → 6:00
  t.tick();
  EXPECT_EQ(t.text(), "6:00");
  // 5:30 is the tie case: 330 becomes 361 and not 421, so after the tick the label reads 6:00
  // again.
  tickUntil(t, "5:30");
  t.addMinutes(1);
  EXPECT_EQ(t.timeremain(), 361);
  t.tick();
  EXPECT_EQ(t.text(), "6:00");
  tickUntil(t, "4:59");
  t.subtractMinutes(1);
  t.tick();
  EXPECT_EQ(t.text(), "3:00");
  tickUntil(t, "0:30");
  t.subtractMinutes(1);
  // Half a minute less one minute is 0, and a tick that finds 0 rings at once instead of counting
  // down.
  EXPECT_TRUE(t.tick());
  EXPECT_EQ(t.text(), "时间到！");
}

TEST(CountdownTimer, NobodyOpenedItSoItStandsAtItsFullTimeAndNeverRings) {
  CountdownTimer t;
  EXPECT_FALSE(t.started());
  EXPECT_FALSE(t.counting());
  EXPECT_FALSE(t.blinking());
  EXPECT_EQ(t.text(), "5:00");
  // A whole lesson of seconds offered to a timer nobody opened: no count and no bell.
  for (int i = 0; i < 45 * 60; ++i) ASSERT_FALSE(t.tick()) << i;
  EXPECT_EQ(t.timeremain(), tools::kTimerStartSeconds);
  EXPECT_EQ(t.text(), "5:00");
}

TEST(CountdownTimer, TheFirstOpeningCountsFiveMinutesFromThenRingsOnceAndBlinks) {
  CountdownTimer t;
  // These ticks come before the opening and must leave no trace; otherwise the count would start
  // short or already be over.
  for (int i = 0; i < 600; ++i) t.tick();  // the program has run ten minutes
  EXPECT_TRUE(t.open());
  EXPECT_TRUE(t.counting());
  EXPECT_EQ(t.text(), "5:00");
  int rings = 0;
  // The 300 ticks bring 300 seconds down to 0 and reach "0:00" in silence. The bell belongs to the
  // tick after that, the 301st since the opening.
  for (int i = 0; i < 300; ++i) rings += t.tick() ? 1 : 0;
  EXPECT_EQ(t.text(), "0:00");
  EXPECT_EQ(rings, 0);
  EXPECT_TRUE(t.tick());
  EXPECT_EQ(t.text(), "时间到！");
  EXPECT_FALSE(t.counting());  // the count timer stops: the bell rings once
  EXPECT_TRUE(t.blinking());
  EXPECT_EQ(t.ink(), Ink::Normal);
  t.blinkTick();
  EXPECT_EQ(t.ink(), Ink::Grey);
  t.blinkTick();
  EXPECT_EQ(t.ink(), Ink::Normal);
  // Opened again later: the timer is as it was left, the count is not started anew.
  EXPECT_FALSE(t.open());
  EXPECT_FALSE(t.counting());
  EXPECT_EQ(t.text(), "时间到！");
}

TEST(CountdownTimer, LaterOpeningsLeaveAPausedOrClosedTimerAlone) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; one that
    // captured would not convert.
    void (*before)(CountdownTimer&);
    bool counting;
  };
  const Case cases[] = {
      {"paused", [](CountdownTimer& t) { t.togglePause(); }, false},
      {"closed", [](CountdownTimer& t) { t.stop(); }, false},
      {"counting", [](CountdownTimer&) {}, true},
  };
  for (const Case& c : cases) {
    CountdownTimer t;
    t.open();
    // One tick before the change makes the last check meaningful: a reopening that restarted the
    // count would show 300, while an untouched timer stays at 299.
    t.tick();
    c.before(t);
    EXPECT_FALSE(t.open()) << c.what;
    EXPECT_EQ(t.counting(), c.counting) << c.what;
    EXPECT_EQ(t.timeremain(), 299) << c.what;
  }
}

TEST(CountdownTimer, PauseBlinksAndResumingTakesTheNormalColour) {
  CountdownTimer t;
  t.open();
  t.tick();
  t.togglePause();
  EXPECT_FALSE(t.counting());
  EXPECT_TRUE(t.blinking());
  // The blink is left in its grey half on purpose, so that the normal colour after resuming proves
  // a reset and not a lucky phase.
  t.blinkTick();
  EXPECT_EQ(t.ink(), Ink::Grey);
  t.togglePause();
  EXPECT_TRUE(t.counting());
  EXPECT_FALSE(t.blinking());
  EXPECT_EQ(t.ink(), Ink::Normal);
  // Adding time after "时间到！" starts the count again in the normal colour.
  tickUntil(t, "时间到！");
  t.blinkTick();
  t.addMinutes(1);
  EXPECT_TRUE(t.counting());
  EXPECT_FALSE(t.blinking());
  EXPECT_EQ(t.ink(), Ink::Normal);
  EXPECT_EQ(t.timeremain(), 61);
}

TEST(CountdownTimer, SubtractingLeavesThePauseAlone) {
  CountdownTimer t;
  t.open();
  t.togglePause();
  // Unlike adding, which starts a stopped count again, subtracting changes only the time: 300 is 5
  // minutes, less 1 is 4, so 241.
  t.subtractMinutes(1);
  EXPECT_FALSE(t.counting());
  EXPECT_TRUE(t.blinking());
  EXPECT_EQ(t.timeremain(), 241);
}

TEST(CountdownTimer, ClosingStopsBothTimers) {
  CountdownTimer t;
  t.open();
  t.stop();
  EXPECT_FALSE(t.counting());
  EXPECT_FALSE(t.blinking());
  // Closing keeps the remaining time and stops the count without blinking, and the same toggle
  // that ends a pause sets it going again.
  t.togglePause();  // a click later resumes the count
  EXPECT_TRUE(t.counting());
}

TEST(CountdownOvertime, CountsUpInRedWhileTheBellRingsUntilAClick) {
  CountdownTimer t;
  t.open();
  t.setCountOvertime(true);
  // Stopping at 0:01 lets the next two ticks be checked apart: the first reaches 0:00 silently,
  // the second is time up and rings.
  tickUntil(t, "0:01");
  EXPECT_FALSE(t.tick());
  EXPECT_EQ(t.text(), "0:00");
  EXPECT_TRUE(t.tick());
  EXPECT_EQ(t.text(), "时间到！");
  // With overtime on, the count timer must keep running past zero, so the blink that marks a
  // stopped count stays off.
  EXPECT_TRUE(t.counting());
  EXPECT_FALSE(t.blinking());
  EXPECT_EQ(t.ink(), Ink::Overtime);
  EXPECT_TRUE(t.tick());  // the bell goes on
  EXPECT_EQ(t.text(), "+0:01");
  EXPECT_TRUE(t.stopBell());
  EXPECT_FALSE(t.stopBell());  // a second click is an ordinary click
  // The label stood at +0:01, so 70 more ticks give 71 seconds, +1:11. Each of them must be
  // silent, as the stopped bell may not start again within the same overtime.
  for (int i = 0; i < 70; ++i) EXPECT_FALSE(t.tick());
  EXPECT_EQ(t.text(), "+1:11");
  EXPECT_EQ(t.ink(), Ink::Overtime);
  // Overtime counts as no time left: the step starts from 0 and gives 61, not 60 less the 71
  // seconds already over.
  t.addMinutes(1);
  EXPECT_EQ(t.ink(), Ink::Normal);
  t.tick();
  EXPECT_EQ(t.text(), "1:00");
}

TEST(CountdownOvertime, TheBellStopsByItselfAfterAMinute) {
  CountdownTimer t;
  t.open();
  t.setCountOvertime(true);
  tickUntil(t, "时间到！");
  int rings = 0;
  for (int i = 0; i < 120; ++i) rings += t.tick() ? 1 : 0;
  // The ring at time up was used inside tickUntil and is not in this sum, hence one less than the
  // constant. The count itself outlasts the bell: 120 ticks reach +2:00.
  EXPECT_EQ(rings, tools::kOvertimeBellSeconds - 1);
  EXPECT_FALSE(t.ringing());
  EXPECT_EQ(t.text(), "+2:00");
}

TEST(CountdownOvertime, SwitchedOffDuringTheOvertimeGivesThePlainTimeUp) {
  CountdownTimer t;
  t.open();
  t.setCountOvertime(true);
  tickUntil(t, "+0:05");
  // The switch must act at once, without waiting for a tick: it ends the count and the bell and
  // leaves the state that an ordinary time up would have reached.
  t.setCountOvertime(false);
  EXPECT_EQ(t.text(), "时间到！");
  EXPECT_FALSE(t.counting());
  EXPECT_TRUE(t.blinking());
  EXPECT_FALSE(t.ringing());
  EXPECT_EQ(t.ink(), Ink::Normal);
}

TEST(CountdownFont, StepsRoundHalvesToEvenWithinTheirLimits) {
  struct Case {
    int size, grown, shrunk;
  };
  // Growing fits a factor of 1.2 rounded to the nearest size: 48 gives 57.6, so 58. Shrinking is
  // not simply division by 1.2 with rounding, since 500 would then give 417 and not 416. The steps
  // do not clamp: 239 grows to 287, past 240, because the limits look at the size before the step.
  const Case cases[] = {{48, 58, 40}, {10, 12, 8}, {12, 14, 10}, {239, 287, 199}, {500, 600, 416}};
  for (const Case& c : cases) {
    EXPECT_EQ(tools::growFont(c.size), c.grown) << c.size;
    EXPECT_EQ(tools::shrinkFont(c.size), c.shrunk) << c.size;
  }
  EXPECT_TRUE(tools::canGrowFont(239));
  EXPECT_FALSE(tools::canGrowFont(240));
  EXPECT_TRUE(tools::canShrinkFont(11));
  EXPECT_FALSE(tools::canShrinkFont(10));
}

TEST(CountdownFont, FullScreenTakesTheFirstSizeTallerThanAThirdOfTheScreen) {
  const auto twice = [](int size) { return size * 2; };
  EXPECT_EQ(tools::fullScreenFontSize(twice, 2160), 361);  // 722 > 720
  EXPECT_EQ(tools::fullScreenFontSize(twice, 1440), 241);
  EXPECT_EQ(tools::fullScreenFontSize(twice, 30), 21);     // never below 21
  // A measure that never grows stops at a finite size.
  EXPECT_GT(tools::fullScreenFontSize([](int) { return 0; }, 1080), 21);
}

TEST(CountdownClick, LessThanFiveAcrossAndSixDown) {
  struct Case {
    int dx, dy;
    bool click;
  };
  // Both limits are exclusive and work on the distance without its sign: 4 across and 5 down still
  // clicks, while 5 across or 6 down alone makes it a drag.
  const Case cases[] = {{0, 0, true},  {4, 5, true},   {-4, -5, true},
                        {5, 0, false}, {-5, 0, false}, {0, 6, false}, {0, -6, false}};
  for (const Case& c : cases) EXPECT_EQ(tools::isTimerClick(c.dx, c.dy), c.click) << c.dx << "," << c.dy;
}

TEST(CountdownColours, LabelColoursAreDrawnTextFirst) {
  // Six different values show the order of the draws. C++ leaves the evaluation order of function
  // arguments open, so drawing inside one call's argument list could mix up the channels.
  ScriptedRandom random({1, 2, 3, 250, 251, 252});
  const auto c = tools::randomLabelColours(random);
  EXPECT_EQ(random.lastN, 256);
  EXPECT_EQ(c.text, common::makeColor(1, 2, 3));
  EXPECT_EQ(c.back, common::makeColor(250, 251, 252));
}

TEST(CountdownColours, WindowTakesTheComplementModulo256) {
  // Each channel is 256 less the text's, modulo 256: 10 gives 246, 255 gives 1, and 0 wraps round
  // to 0. A complement to 255 would give 245, 0 and 255 instead.
  ScriptedRandom random({0, 10, 255});
  const auto c = tools::randomContrastColours(random);
  EXPECT_EQ(random.lastN, 256);
  EXPECT_EQ(c.text, common::makeColor(0, 10, 255));
  EXPECT_EQ(c.back, common::makeColor(0, 246, 1));
}

}  // namespace
