// The small tools as the bar reaches them: its two menu commands, the timer made once at start
// and toggled with its check mark, the bar hidden around a screenshot and brought back only if
// it had been shown, the proposed picture name, and one screenshot at a time.
#include <gtest/gtest.h>

#include <QTest>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "tools/ui/tools_plugin.h"
#include "tools/ui/tools_windows.h"
#include "tools_ui_support.h"

using tools_ui_test::blockScreen;
using tools_ui_test::doubleClick;
using tools_ui_test::settle;

namespace {

// The bar as a screenshot sees it: shown or not, and what was asked of it.
class FakeBar final : public session::BarControl {
 public:
  bool visible = true;
  std::vector<std::string> asked;
  bool barVisible() const override { return visible; }
  void hideBar() override {
    visible = false;
    asked.push_back("hide");
  }
  void showBar(bool show) override {
    visible = show;
    asked.push_back(show ? "show" : "release");
  }
};

class ToolsWindowsTest : public ::testing::Test {
 protected:
  ToolsWindowsTest()
      : rig(dir.path()),
        windows(rig.ctx, rig.state, bar, prompts, [this](QRect r) {
          captures.push_back(bar.visible ? "with the bar" : "without the bar");
          return blockScreen(r.size());
        }) {}
  void TearDown() override { settle(); }

  // Runs "截图,,," and cancels the save dialog of a double-click.
  void screenshotCancelled() {
    windows.screenshot(0);
    QTRY_VERIFY_WITH_TIMEOUT(windows.screenshotWindow() && windows.screenshotWindow()->isVisible(),
                             3000);
    doubleClick(windows.screenshotWindow(), {5, 5});
    settle();
    ASSERT_EQ(windows.screenshotWindow(), nullptr);
  }

  testing_util::TempDir dir;
  testing_util::SessionRig rig;
  FakeBar bar;
  tools_ui_test::ScriptedPrompts prompts;
  std::vector<std::string> captures;
  tools::ToolsWindows windows;
};

TEST_F(ToolsWindowsTest, TheBarMenuGetsScreenshotThenTimerWithItsCheckMark) {
  const auto commands = tools::toolsPlugin(windows).commands;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].caption, "截图,,,");
  EXPECT_EQ(commands[0].place, session::MenuPlace::AfterSettings);
  EXPECT_FALSE(commands[0].checked);
  EXPECT_EQ(commands[1].caption, "倒计时");
  EXPECT_EQ(commands[1].place, session::MenuPlace::AfterSettings);
  ASSERT_TRUE(commands[1].checked);

  windows.startUp();
  tools::TForm14* timer = windows.timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->countTimerOn());  // nobody opened it: it stands still and never rings
  EXPECT_FALSE(commands[1].checked());
  windows.startUp();  // a second start keeps the same timer
  EXPECT_EQ(windows.timer(), timer);
  commands[1].triggered();
  EXPECT_TRUE(timer->isVisible());
  EXPECT_TRUE(commands[1].checked());
  EXPECT_EQ(timer->timeLabel()->text(), "5:00");
  EXPECT_TRUE(timer->countTimerOn());  // counting from this first opening
  commands[1].triggered();
  EXPECT_FALSE(timer->isVisible());
  EXPECT_FALSE(commands[1].checked());
  EXPECT_TRUE(timer->countTimerOn());  // hidden again, it goes on counting
  commands[1].triggered();
  timer->button("关闭")->click();  // closing the timer itself clears the check mark too
  EXPECT_FALSE(commands[1].checked());
}

// The count belongs to the tools' owner: the window shows and drives it, and what it did stays
// when the window is hidden.
TEST_F(ToolsWindowsTest, TheTimersCountIsKeptByTheOwnerAndDrivenByItsWindow) {
  windows.startUp();
  EXPECT_FALSE(windows.countdown().started());  // made at start, not yet opened
  windows.toggleTimer();
  EXPECT_TRUE(windows.countdown().started());
  EXPECT_TRUE(windows.countdown().counting());
  windows.timer()->addMinutes(1);
  EXPECT_EQ(windows.countdown().timeremain(), 361);
  windows.timer()->togglePause();
  EXPECT_FALSE(windows.countdown().counting());
  windows.toggleTimer();  // hidden
  EXPECT_EQ(windows.countdown().timeremain(), 361);
  EXPECT_FALSE(windows.countdown().counting());
  windows.toggleTimer();  // shown again: as it was left, still paused
  EXPECT_EQ(windows.timer()->timeremain(), 361);
  EXPECT_FALSE(windows.timer()->countTimerOn());
  EXPECT_TRUE(windows.timer()->blinkTimerOn());
}

TEST_F(ToolsWindowsTest, TheBarLeavesForTheCaptureAndReturnsOnlyIfItWasShown) {
  for (const bool shownBefore : {true, false}) {
    bar.visible = shownBefore;
    bar.asked.clear();
    captures.clear();
    screenshotCancelled();
    EXPECT_EQ(captures, std::vector<std::string>{"without the bar"});
    EXPECT_EQ(bar.visible, shownBefore);
    const std::vector<std::string> expected =
        shownBefore ? std::vector<std::string>{"hide", "show"}
                    : std::vector<std::string>{"hide", "release"};
    EXPECT_EQ(bar.asked, expected);
  }
}

TEST_F(ToolsWindowsTest, ThePictureIsNamedAfterTheClassTheSubjectAndTheTime) {
  common::MainSettings s = rig.state.settings();
  s.classname = "1703";
  rig.state.setSettings(s);
  rig.state.setClassnow("数学");
  screenshotCancelled();
  ASSERT_EQ(prompts.dialogs.size(), 1u);
  EXPECT_TRUE(prompts.dialogs[0].proposed.startsWith("1703班 数学 2026年12月15日8时20分"))
      << prompts.dialogs[0].proposed.toStdString();
}

TEST_F(ToolsWindowsTest, OneScreenshotAtATime) {
  windows.screenshot(0);
  windows.screenshot(0);
  QTRY_VERIFY_WITH_TIMEOUT(windows.screenshotWindow() && windows.screenshotWindow()->isVisible(),
                           3000);
  QTest::qWait(50);
  EXPECT_EQ(captures.size(), 1u);
  EXPECT_EQ(bar.asked, std::vector<std::string>{"hide"});
}

}  // namespace
