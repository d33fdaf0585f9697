// The full-screen countdown timer and the screen capture on a 3840×2160 screen at 100%, 125%,
// 150% and 200% display scaling (the screen is set up by the test's environment, see
// CMakeLists.txt).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "../common/temp_dir.h"
#include "session/ui/screen_capture.h"
#include "platform/fake/fake_platform.h"
#include "tools/ui/countdown_window.h"
#include "tools_ui_support.h"

using namespace tools_ui_test;

namespace {

// "3840x2160" from JT_EXPECT_SCREEN: the screen in the windows' coordinates.
QSize expectedScreen() {
  const QStringList parts = qEnvironmentVariable("JT_EXPECT_SCREEN").split('x');
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toInt()};
}

class BigScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (expectedScreen().isEmpty()) GTEST_SKIP() << "needs the big screen set up by ctest";
    application();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), expectedScreen());
  }
};

TEST_F(BigScreen, TheFullScreenTimerIsAThirdOfTheScreenHighAndFitsItsWidth) {
  testing_util::TempDir dir;
  platform::FakePlatform fake;
  ScriptedRandom random;
  tools::CountdownTimer count;
  tools::TForm14 timer(count, fake, random, dir.path() / "hint.wav");
  timer.show();
  for (int i = 0; i < 100; ++i) timer.addMinutes(10);  // the widest text: "999:00"
  timer.Timer1Timer();
  ASSERT_EQ(timer.timeLabel()->text(), "999:00");
  timer.toggleFullScreen();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect label = timer.timeLabel()->geometry();
  EXPECT_GT(label.height(), screen.height() / 3);
  EXPECT_LT(label.height(), screen.height() / 2);
  EXPECT_TRUE(QRect(QPoint(0, 0), screen.size()).contains(label));
  EXPECT_NEAR(label.center().x(), screen.width() / 2, 1);
  // The panels stay reachable at the left edge, clear of the digits.
  EXPECT_LT(timer.smallPanel()->geometry().right(), label.left());
  timer.toggleFullScreen();
  EXPECT_EQ(timer.fontSize(), timer.fontSizeBeforeFullScreen());
  EXPECT_LT(timer.width(), screen.width());
}

TEST_F(BigScreen, TheCaptureHasTheSizeOfTheScreenInWindowCoordinates) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QImage shot = session::captureScreen(screen);
  if (shot.isNull()) GTEST_SKIP() << "this display gives no screen picture";
  EXPECT_EQ(shot.size(), screen.size());
  EXPECT_EQ(shot.devicePixelRatio(), 1.0);
  EXPECT_EQ(shot.format(), QImage::Format_RGB32);
}

}  // namespace
