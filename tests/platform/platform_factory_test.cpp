// The platform the program starts with. JT_PLATFORM=fake (end-to-end runs) gives the recording
// fake, whose sounds must still end on their own through the event loop: the hourly time report
// plays its files one from the end of the other and would otherwise stop after the first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "../common/qt_application.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"

namespace {

TEST(PlatformFactory, TheFakeOnRequestEndsASequenceOfSoundsThroughTheEventLoop) {
  testing_util::application();
  qputenv("JT_PLATFORM", "fake");
  const auto p = platform::createPlatform();
  auto* fake = dynamic_cast<platform::FakePlatform*>(p.get());
  ASSERT_NE(fake, nullptr);

  const std::vector<std::string> files = {"hint.wav", "2.wav", "dian.wav", "4.wav"};
  std::vector<std::string> ended;
  std::function<void(size_t)> playFrom = [&](size_t i) {
    if (i == files.size()) return;
    p->playSound(files[i], [&, i] {
      ended.push_back(files[i]);
      playFrom(i + 1);
    });
  };
  playFrom(0);
  EXPECT_TRUE(ended.empty()) << "never from inside playSound";
  // A generous limit only stops a broken build from hanging; it is not a timing check.
  QDeadlineTimer giveUp(30000);
  while (ended.size() < files.size() && !giveUp.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  EXPECT_EQ(ended, files);
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"playSound hint.wav", "playSound 2.wav",
                                                   "playSound dian.wav", "playSound 4.wav"}));
}

}  // namespace
