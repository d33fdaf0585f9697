// The exam countdown's session without its windows: the day count it keeps for the widget, the
// show and the wallpaper, and the wallpaper's renewal and composing.
#include "examcountdown/countdown_session.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using examcountdown::CountdownSession;
using examcountdown::Day;

// The second argument runs each task handed to it at once, on the calling thread, so these tests
// need no event loop and no waiting.
CountdownSession makeSession() {
  return CountdownSession(common::systemFolderAccess(), [](std::function<void()> task) { task(); });
}

// The count is of whole days up to midnight at the start of the exam day, with the fraction
// dropped. From 5 March 7:30 to 15 June is 102 calendar days less 7.5 hours, hence 101. At 18:00
// on the exam day that midnight is 18 hours past, yet the count is 0 and the year stays. A day
// later the exam is moved to 2027: 364 days less 8 hours gives 363.
TEST(CountdownSessionTest, TheDayCountIsKeptAndAPassedExamMovesToNextYear) {
  struct Case {
    const char* what;
    common::DateTime now;
    int datenum;
    int examyear;
    Day examdate;
  } cases[] = {
      {"months before", {2026, 3, 5, 7, 30, 0, 4}, 101, 2026, {2026, 6, 15}},
      {"on the exam day", {2026, 6, 15, 18, 0, 0, 1}, 0, 2026, {2026, 6, 15}},
      {"the day after", {2026, 6, 16, 8, 0, 0, 2}, 363, 2027, {2027, 6, 15}},
  };
  for (const Case& c : cases) {
    // A fresh session for each case, because countDays() writes the moved year into the settings
    // and would carry it into the next case.
    CountdownSession session = makeSession();
    session.settings().examyear = 2026;
    session.settings().exammon = 6;
    session.settings().examday = 15;
    // countDays() has to come first: datenum(), examyear and examdate() below read what it has
    // stored.
    EXPECT_EQ(session.countDays(c.now), c.datenum) << c.what;
    EXPECT_EQ(session.datenum(), c.datenum) << c.what;
    EXPECT_EQ(session.settings().examyear, c.examyear) << c.what;
    EXPECT_EQ(session.examdate(), c.examdate) << c.what;
  }
}

// Each row after the first changes one condition from the row where all hold, so a wrong answer
// points to the condition that was missed.
TEST(CountdownSessionTest, RenewalIsWantedOnlyWithEmbeddingSwitchOnAndNoPauseOrEnd) {
  struct Case {
    const char* what;
    bool embedded, countdownSwitch, paused, closed;
    bool wanted;
  } cases[] = {
      {"all on", true, true, false, false, true},
      {"not embedded", false, true, false, false, false},
      {"the bar's switch off", true, false, false, false, false},
      {"paused by 恢复桌面壁纸", true, true, true, false, false},
      {"the program ending", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    CountdownSession session = makeSession();
    session.settings().fautowallpaper = c.embedded;
    if (c.paused) session.pauseRenewal();
    if (c.closed) session.closeDown();
    EXPECT_EQ(session.renewalWanted(c.countdownSwitch), c.wanted) << c.what;
  }
}

// resumeRenewal() tells whether it ended a pause, which lets a caller arm the timer only when it
// had been stopped.
TEST(CountdownSessionTest, AskingForTheWallpaperEndsAPauseOnce) {
  CountdownSession session = makeSession();
  session.settings().fautowallpaper = true;
  EXPECT_FALSE(session.resumeRenewal());  // nothing was paused: the timer is not armed again
  session.pauseRenewal();
  EXPECT_TRUE(session.renewalPaused());
  EXPECT_TRUE(session.resumeRenewal());
  EXPECT_FALSE(session.renewalPaused());
  EXPECT_TRUE(session.renewalWanted(true));
}

TEST(CountdownSessionTest, APictureAskedForWhileComposingFollowsWithAnySloganDrawWanted) {
  CountdownSession session = makeSession();
  ASSERT_TRUE(session.startComposing(false));
  // The number is read after the start, since finishComposing() is told by it which run has ended.
  const int running = session.generation();
  session.setCutting(true);
  EXPECT_FALSE(session.startComposing(true));  // waits for the running one
  // The later request without a draw must not wipe out the earlier one with it: the two merge into
  // one waiting picture, and againDraws stays true.
  EXPECT_FALSE(session.startComposing(false));
  const CountdownSession::Composed done = session.finishComposing(running);
  EXPECT_TRUE(done.wanted);
  EXPECT_TRUE(done.again);
  EXPECT_TRUE(done.againDraws);
  EXPECT_FALSE(session.composing());
  // finishComposing() also clears the cutting flag that was set during the run.
  EXPECT_FALSE(session.cutting());

  // A second run with nothing asked meanwhile shows that the waiting request was used up by the
  // first finish and does not repeat itself.
  ASSERT_TRUE(session.startComposing(false));
  const CountdownSession::Composed alone = session.finishComposing(session.generation());
  EXPECT_TRUE(alone.wanted);
  EXPECT_FALSE(alone.again);
}

TEST(CountdownSessionTest, AFinishedPictureIsNotSetAfterThePauseOrTheEnd) {
  const std::function<void(CountdownSession&)> interruptions[] = {
      [](CountdownSession& s) { s.pauseRenewal(); },
      [](CountdownSession& s) { s.dropPending(); },
      [](CountdownSession& s) { EXPECT_TRUE(s.closeDown()); },
  };
  for (const auto& interrupt : interruptions) {
    CountdownSession session = makeSession();
    ASSERT_TRUE(session.startComposing(false));
    // Taken before the interruption, so the finish below reports a run that was started under the
    // old state.
    const int running = session.generation();
    EXPECT_FALSE(session.startComposing(true));  // a second one waits
    interrupt(session);
    const CountdownSession::Composed done = session.finishComposing(running);
    EXPECT_FALSE(done.wanted);
    EXPECT_FALSE(done.again);  // the waiting one was dropped too
  }
}

TEST(CountdownSessionTest, AfterTheEndNothingIsComposedAndTheEndComesOnce) {
  CountdownSession session = makeSession();
  EXPECT_TRUE(session.closeDown());
  EXPECT_FALSE(session.closeDown());
  EXPECT_FALSE(session.startComposing(true));
  EXPECT_FALSE(session.composing());
}

// Both calls answer true once and change the state by being asked: firstProblem() needs no setting
// beforehand, while takeWidgetHiddenByIdle() reads the flag and clears it, so a second caller does
// not show the widget again.
TEST(CountdownSessionTest, TheFirstWallpaperProblemIsToldAndTheIdleHiddenWidgetComesBackOnce) {
  CountdownSession session = makeSession();
  EXPECT_TRUE(session.firstProblem());
  EXPECT_FALSE(session.firstProblem());

  EXPECT_FALSE(session.takeWidgetHiddenByIdle());
  session.setWidgetHiddenByIdle(true);
  EXPECT_TRUE(session.takeWidgetHiddenByIdle());
  EXPECT_FALSE(session.takeWidgetHiddenByIdle());
}

}  // namespace
