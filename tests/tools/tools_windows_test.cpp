// The small tools as the bar reaches them: the timer made once at start and toggled, its
// shown state reported for the bar's check mark, and one screenshot at a time.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "../common/temp_dir.h"
#include "platform/fake/fake_platform.h"
#include "tools/ui/tools_windows.h"
#include "tools_ui_support.h"

using namespace tools_ui_test;

namespace {

class ToolsWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    windows = std::make_unique<tools::ToolsWindows>(fake, random, dir.path(), &prompts,
                                                    [this](QRect r) {
                                                      ++captures;
                                                      return blockScreen(r.size());
                                                    });
    tools::ToolsWindows::Hooks hooks;
    hooks.hideBar = [this] { marks.push_back(QStringLiteral("hide")); };
    hooks.showBarAgain = [this] { marks.push_back(QStringLiteral("show")); };
    hooks.timerShownChanged = [this](bool shown) { marks.push_back(shown ? "timer on" : "timer off"); };
    windows->setHooks(hooks);
  }
  void TearDown() override {
    windows.reset();
    settle();
  }

  testing_util::TempDir dir;
  platform::FakePlatform fake;
  ScriptedRandom random;
  ScriptedPrompts prompts;
  std::unique_ptr<tools::ToolsWindows> windows;
  std::vector<QString> marks;
  int captures = 0;
};

TEST_F(ToolsWindowsTest, TheTimerIsMadeAtStartAndToggledWithItsCheckMark) {
  windows->startUp();
  tools::TForm14* timer = windows->timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(windows->timerShown());
  EXPECT_TRUE(timer->countTimerOn());
  windows->startUp();  // a second start keeps the same, counting timer
  EXPECT_EQ(windows->timer(), timer);
  windows->toggleTimer();
  EXPECT_TRUE(windows->timerShown());
  windows->toggleTimer();
  EXPECT_FALSE(windows->timerShown());
  windows->toggleTimer();
  timer->button("关闭")->click();  // closing the timer itself clears the check mark too
  EXPECT_FALSE(windows->timerShown());
  EXPECT_EQ(marks, (std::vector<QString>{"timer on", "timer off", "timer on", "timer off"}));
}

TEST_F(ToolsWindowsTest, OneScreenshotAtATime) {
  windows->screenshot(0);
  windows->screenshot(0);
  QTRY_VERIFY_WITH_TIMEOUT(windows->screenshotWindow() && windows->screenshotWindow()->isVisible(),
                           3000);
  QTest::qWait(50);
  EXPECT_EQ(captures, 1);
  EXPECT_EQ(marks, std::vector<QString>{"hide"});
  doubleClick(windows->screenshotWindow(), {5, 5});  // cancelled in the dialog
  settle();
  EXPECT_EQ(windows->screenshotWindow(), nullptr);
  EXPECT_EQ(marks, (std::vector<QString>{"hide", "show"}));
  windows->screenshot(0);  // and a new one after it
  QTRY_VERIFY_WITH_TIMEOUT(windows->screenshotWindow() && windows->screenshotWindow()->isVisible(),
                           3000);
  EXPECT_EQ(captures, 2);
}

}  // namespace
