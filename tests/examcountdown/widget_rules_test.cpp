/*
 * Checks the arithmetic behind the countdown widget with plain numbers, without a window, a timer
 * or a real clock. The scrolling, size and placement rules are free functions, so their tables
 * pair inputs with results. The colour cycle, the repeat schedule and the idle watch carry state
 * between calls, so there the order of calls is part of the test. Time and random numbers are
 * passed in, which lets a row sit exactly on a limit.
 */
#include "examcountdown/widget_rules.h"
#include "../common/scripted_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace {

using namespace examcountdown;

using Scripted = testing_util::ScriptedRandom;

TEST(Scrolling, IntervalAndStepsFollowSpeedAndFontSize) {
  struct Case {
    int speed, interval;
  };
  // The values fit 50 - 4 * speed with the speed held to 1..10: 3 gives 38, while 0 counts as 1
  // and 13 as 10.
  for (const Case c : {Case{1, 46}, Case{3, 38}, Case{10, 10}, Case{0, 46}, Case{13, 10}}) {
    EXPECT_EQ(scrollIntervalMs(c.speed), c.interval) << c.speed;
  }
  struct Step {
    int size, slogan, oneLine;
  };
  // 50/15 = 3.33 → 3; 50/30 = 1.67 → 2; 45/30 = 1.5 → 2 (even); 15/30 = 0.5 → 0 (even);
  // 45/15 = 3; 22/15 = 1.47 → 1; 75/30 = 2.5 → 2 (even).
  for (const Step s : {Step{50, 4, 3}, Step{45, 4, 3}, Step{15, 2, 1}, Step{22, 2, 2},
                       Step{75, 6, 3}, Step{8, 2, 1}, Step{100, 8, 4}}) {
    // Both steps add 1 to the rounded quotient, so even a tiny font moves: 8/30 = 0.27 → 0, plus
    // 1.
    EXPECT_EQ(sloganStep(s.size), s.slogan) << s.size;
    EXPECT_EQ(oneLineStep(s.size), s.oneLine) << s.size;
  }
}

TEST(Scrolling, TicksMoveLeftWrapToTheRightEdgeAndCentreWhatFits) {
  struct Case {
    int left, width, strip, step;
    ScrollTick expect;
  };
  // Text wraps only once it has left completely: at -996 with width 1000 a part still shows, so it
  // moves on to -1000 first. Text that fits ignores left and step: (300 - 200) / 2 = 50.
  const Case cases[] = {
      {300, 1000, 300, 4, {296, false, false}},
      {-996, 1000, 300, 4, {-1000, false, false}},
      {-1000, 1000, 300, 4, {300, true, false}},  // left the strip: back at its right edge
      {-1003, 1000, 300, 4, {300, true, false}},
      {17, 200, 300, 4, {50, false, true}},  // fits: centred
      {0, 300, 300, 4, {0, false, true}},
  };
  for (const Case& c : cases) {
    const ScrollTick t = scrollTick(c.left, c.width, c.strip, c.step);
    EXPECT_EQ(t.left, c.expect.left) << c.left << " " << c.width;
    EXPECT_EQ(t.wrapped, c.expect.wrapped) << c.left << " " << c.width;
    EXPECT_EQ(t.fits, c.expect.fits) << c.left << " " << c.width;
  }
  EXPECT_EQ(chosenSloganLeft(1000, 300), 300);
  EXPECT_EQ(chosenSloganLeft(100, 300), 100);
}

TEST(Scrolling, TimerIntervalOfMinutesNeverReachesZero) {
  struct Case {
    double minutes;
    int ms;
  };
  // Results are held to 1..2147483647: 1e9 minutes would be 6e13 ms, far beyond an int.
  for (const Case c : {Case{60, 3600000}, Case{0.1, 6000}, Case{1440, 86400000}, Case{0, 1},
                       Case{-5, 1}, Case{1e9, 2147483647}}) {
    EXPECT_EQ(minutesToMs(c.minutes), c.ms) << c.minutes;
  }
}

TEST(ColourCycle, ChannelsBounceAtBothEnds) {
  struct Case {
    int c, d;
    int after, dAfter;
  };
  // When a step would pass 0 or 255 its sign turns and the move starts from the old value, not
  // from the limit: 254 + 2 would be 256, so it becomes 254 - 2 = 252.
  const Case cases[] = {
      {100, 2, 102, 2}, {254, 2, 252, -2}, {255, 1, 254, -1}, {1, -3, 4, 3},
      {0, -1, 1, 1},    {2, -3, 5, 3},     {128, 0, 128, 0},  {253, -2, 251, -2},
  };
  for (const Case& c : cases) {
    ColourCycle cycle;
    cycle.r = c.c;
    cycle.dr = c.d;
    cycle.step();
    EXPECT_EQ(cycle.r, c.after) << c.c << " " << c.d;
    EXPECT_EQ(cycle.dr, c.dAfter) << c.c << " " << c.d;
  }
}

TEST(ColourCycle, ElementsTakeTheirChannelMix) {
  ColourCycle c;
  c.r = 10;
  c.g = 0;
  c.b = 200;
  EXPECT_EQ(c.sloganText(), common::makeColor(10, 0, 200));
  // Inverted channels are 256 - value cut to a byte: 10 gives 246, and 0 gives 256, which falls
  // back to 0.
  EXPECT_EQ(c.stripBackground(), common::makeColor(246, 0, 56));
  EXPECT_EQ(c.oneLineBackground(), common::makeColor(200, 10, 0));
  EXPECT_EQ(c.heading(), common::makeColor(200, 0, 10));
  EXPECT_EQ(c.unit(), common::makeColor(0, 246, 56));
  // Red is 180 plus a quarter of r without its fraction: 10 / 4 → 2 gives 182, 255 / 4 → 63 gives
  // 243.
  EXPECT_EQ(c.dayCount(), common::makeColor(182, 10, 0));
  c.r = 252;  // (63 + 180) mod 256
  EXPECT_EQ(common::colorRed(c.dayCount()), 243);
  c.r = 255;
  EXPECT_EQ(common::colorRed(c.dayCount()), 243);
}

TEST(ColourCycle, StartDrawsStepsThenChannels) {
  // The first three draws become the steps, each less 3 (0 → -3, 5 → 2, 3 → 0); the next three are
  // the channels as drawn.
  Scripted random({0, 5, 3, 254, 0, 100});
  ColourCycle c;
  c.start(random);
  EXPECT_EQ(c.dr, -3);
  EXPECT_EQ(c.dg, 2);
  EXPECT_EQ(c.db, 0);
  EXPECT_EQ(c.r, 254);
  EXPECT_EQ(c.g, 0);
  EXPECT_EQ(c.b, 100);
}

TEST(WidgetSizes, DayCountAndHeadingFollowTheSizeStep) {
  EXPECT_EQ(dayCountPoints(6), 200);
  EXPECT_EQ(headingPoints(6), 84);
  EXPECT_EQ(dayCountPoints(0), 20);
  EXPECT_EQ(headingPoints(2), 36);
}

TEST(WidgetPlace, StaysOnTheScreen) {
  struct Case {
    int left, top, w, h, sw, sh;
    int eLeft, eTop;
  };
  const Case cases[] = {
      {960, 540, 300, 200, 1920, 1080, 960, 540},
      {1800, 1000, 300, 200, 1920, 1080, 1620, 880},  // right and bottom pulled in
      {-50, -20, 300, 200, 1920, 1080, 0, 0},
      {1700, 900, 300, 200, 1024, 768, 724, 568},  // after a smaller resolution
      {100, 100, 2000, 1200, 1024, 768, 0, 0},     // larger than the screen: top left
  };
  for (const Case& c : cases) {
    // The left and top limits win over the right and bottom ones: 1024 - 2000 = -976 is raised to
    // 0.
    const Place p = keepInside(c.left, c.top, c.w, c.h, c.sw, c.sh);
    EXPECT_EQ(p.left, c.eLeft) << c.left;
    EXPECT_EQ(p.top, c.eTop) << c.top;
  }
}

TEST(RepeatSchedule, SettingUpAgainNeverPostponesARun) {
  // Times in minutes for reading; the schedule counts milliseconds.
  constexpr std::int64_t kMin = 60'000;
  RepeatSchedule slogan;
  EXPECT_EQ(slogan.arm(0, 90 * kMin), 90 * kMin);
  // The hourly refresh sets the slogan timer up again at 60 and 120 minutes: the change due
  // at 90 minutes stays there.
  EXPECT_EQ(slogan.arm(60 * kMin, 90 * kMin), 30 * kMin);
  EXPECT_EQ(slogan.ran(90 * kMin), 90 * kMin);
  EXPECT_EQ(slogan.arm(120 * kMin, 90 * kMin), 60 * kMin);

  struct Case {
    const char* what;
    std::int64_t armedAt, rearmedAt, newInterval, wait;
  };
  const Case cases[] = {
      {"the same interval keeps the time due", 0, 25, 60, 35},
      {"a shorter interval counts from the last run", 0, 25, 10, 0},
      {"a shorter one not yet due", 0, 5, 10, 5},
      {"a longer interval counts from the last run", 0, 25, 120, 95},
      {"a clock that went back counts from now", 50, 10, 60, 60},
  };
  for (const Case& c : cases) {
    RepeatSchedule s;
    s.arm(c.armedAt, 60);
    // The time due is the last start plus the new interval: 0 + 120 seen at 25 leaves 95, and 0 +
    // 10 is already past, so the wait is 0 rather than negative.
    EXPECT_EQ(s.arm(c.rearmedAt, c.newInterval), c.wait) << c.what;
  }
  // Stopped and set up again: a new start.
  RepeatSchedule s;
  s.arm(0, 60);
  s.stop();
  EXPECT_FALSE(s.armed());
  // Without the stop, the start at 0 would leave a wait of only 10.
  EXPECT_EQ(s.arm(50, 60), 60);
}

TEST(IdleWatch, AnotherProgramHoldingTheScreenKeepsTheShowAway) {
  constexpr std::int64_t kWait = 5 * 60'000;
  struct Step {
    std::int64_t now, idle;
    bool held, showStarts;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The idle time must exceed kWait; being equal is not enough. After a hold the wait begins
  // afresh: a screen found free at 10'000 lets the show start at kWait + 10'001, however long the
  // input has been idle.
  const Case cases[] = {
      {"idle long enough, nothing in front", {{0, kWait + 1, false, true}}},
      {"not idle long enough", {{0, kWait, false, false}}},
      {"a video in front", {{0, 20 * kWait, true, false}, {10'000, 20 * kWait, true, false}}},
      {"the video ended: the idle time counts from its end",
       {{0, 20 * kWait, true, false},
        {10'000, 20 * kWait, false, false},
        {kWait, 20 * kWait, false, false},
        {kWait + 10'001, 20 * kWait, false, true}}},
      {"held again before the idle time after the end",
       {{0, 20 * kWait, true, false},
        {10'000, 20 * kWait, false, false},
        {20'000, 20 * kWait, true, false},
        {30'000, 20 * kWait, false, false},
        {kWait + 20'000, 20 * kWait, false, false},
        {kWait + 30'001, 20 * kWait, false, true}}},
      {"input after the video: the input counts",
       {{0, 20 * kWait, true, false}, {kWait + 20'000, 1'000, false, false}}},
  };
  for (const Case& c : cases) {
    IdleWatch watch;
    for (const Step& s : c.steps) {
      EXPECT_EQ(watch.check(s.now, s.idle, s.held, kWait), s.showStarts) << c.what << " at " << s.now;
    }
  }
  // Starting the check again forgets an earlier hold.
  IdleWatch watch;
  watch.check(0, 20 * kWait, true, kWait);
  watch.reset();
  EXPECT_TRUE(watch.check(1'000, kWait + 1, false, kWait));
}

}  // namespace
