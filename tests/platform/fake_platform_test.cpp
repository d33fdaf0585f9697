// The recording fake keeps the interface's promise about sounds: an end is never reported from
// inside playSound, a replaced sound never reports, and each sound of a sequence ends once.
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::FakePlatform;

// Plays `files` one after another, each started from the end of the one before (as the hourly
// time report does), and records the ends.
struct Sequence {
  platform::Sound& sound;
  std::vector<std::string> files;
  std::vector<std::string> ended;
  void playFrom(size_t i) {
    if (i == files.size()) return;
    sound.playSound(files[i], [this, i] {
      ended.push_back(files[i]);
      playFrom(i + 1);
    });
  }
};

TEST(FakeSound, EndsOnlyWhenTheTestSaysSoOneSoundAtATime) {
  FakePlatform fake;
  Sequence seq{fake, {"hint.wav", "10.wav", "dian.wav"}, {}};
  seq.playFrom(0);
  EXPECT_TRUE(seq.ended.empty()) << "never from inside playSound";
  EXPECT_EQ(fake.calls, std::vector<std::string>{"playSound hint.wav"});

  ASSERT_TRUE(fake.finishPendingSounds());
  EXPECT_EQ(seq.ended, std::vector<std::string>{"hint.wav"});
  EXPECT_EQ(fake.calls.back(), "playSound 10.wav") << "the next one starts from the end";

  while (fake.finishPendingSounds()) {
  }
  EXPECT_EQ(seq.ended, seq.files);
  EXPECT_FALSE(fake.finishPendingSounds()) << "nothing is playing any more";
}

TEST(FakeSound, AReplacedSoundNeverReportsItsEnd) {
  FakePlatform fake;
  std::vector<std::string> ended;
  fake.playSound("bell.wav", [&] { ended.push_back("bell"); });
  fake.playSound("hint.wav", [&] { ended.push_back("hint"); });
  ASSERT_TRUE(fake.finishPendingSounds());
  EXPECT_FALSE(fake.finishPendingSounds());
  EXPECT_EQ(ended, std::vector<std::string>{"hint"});
}

// With an event loop (here a queue the test runs), sounds end on their own, later, once each;
// work that is still queued when the fake is gone does nothing.
TEST(FakeSound, WithAnEventLoopEachSoundEndsOnItsOwnOnce) {
  std::deque<std::function<void()>> loop;
  const auto runLoop = [&loop] {
    while (!loop.empty()) {
      auto task = std::move(loop.front());
      loop.pop_front();
      task();
    }
  };
  {
    FakePlatform fake([&loop](std::function<void()> task) { loop.push_back(std::move(task)); });
    fake.playSound("replaced.wav", [] { ADD_FAILURE() << "a replaced sound reported its end"; });
    Sequence seq{fake, {"hint.wav", "2.wav", "dian.wav"}, {}};
    seq.playFrom(0);
    EXPECT_TRUE(seq.ended.empty());
    runLoop();
    EXPECT_EQ(seq.ended, seq.files);

    // Ended by the test first: the end posted for it does not run the callback again.
    int ends = 0;
    fake.playSound("bell.wav", [&ends] { ++ends; });
    ASSERT_TRUE(fake.finishPendingSounds());
    runLoop();
    EXPECT_EQ(ends, 1);

    fake.playSound("late.wav", [] { ADD_FAILURE() << "ran after the fake was destroyed"; });
  }
  runLoop();
}

TEST(FakePower, AShutdownIsRecordedAndItsChosenOutcomeReportedLater) {
  FakePlatform fake;
  std::vector<platform::IoResult> outcomes;
  const auto record = [&outcomes](platform::IoResult r) { outcomes.push_back(r); };
  fake.shutdownNow(record);
  fake.shutdownResult = platform::IoResult::failure("系统没有接受关机，电脑没有关机。");
  fake.shutdownNow(record);
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"shutdownNow", "shutdownNow"}));
  EXPECT_TRUE(outcomes.empty()) << "never from inside shutdownNow";
  ASSERT_TRUE(fake.finishPendingShutdowns());
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_TRUE(outcomes[0].ok);
  EXPECT_FALSE(outcomes[1].ok);
  EXPECT_EQ(outcomes[1].error, "系统没有接受关机，电脑没有关机。");
  EXPECT_FALSE(fake.finishPendingShutdowns());
}

// The running program on the fake hands the screen and the session's end to the system's parts;
// unit tests set them on the fake itself.
TEST(FakeSession, ScreenAndSessionEndComeFromTheSystemPartsWhenGiven) {
  FakePlatform fake;
  EXPECT_FALSE(fake.endSession());
  int ended = 0;
  fake.watchSessionEnd([&ended] { ++ended; });
  ASSERT_TRUE(fake.endSession());
  EXPECT_EQ(ended, 1);
  fake.screenHeld = true;
  EXPECT_TRUE(fake.screenHeldByOtherProgram());

  FakePlatform running;
  std::function<void()> systemWatcher;
  running.system.watchSessionEnd = [&systemWatcher](std::function<void()> f) {
    systemWatcher = std::move(f);
  };
  running.system.screenHeld = [] { return true; };
  running.watchSessionEnd([&ended] { ++ended; });
  ASSERT_TRUE(systemWatcher);
  systemWatcher();  // the system's signal
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(running.screenHeldByOtherProgram());
}

}  // namespace
