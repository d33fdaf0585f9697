// The bar with the small tools as main puts them together: "截图,,," and "倒计时" in the menu in
// their places, the bar (and its lesson panel) away while the screen is frozen and back only
// when it had been shown, and the timer's check mark following the timer window.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>
#include <filesystem>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "../tools/tools_ui_support.h"
#include "app/ui/bar_window.h"
#include "app/ui/lesson_hint_window.h"
#include "common/ini_file.h"
#include "session/ui/bar_access.h"
#include "tools/ui/tools_plugin.h"
#include "tools/ui/tools_windows.h"

namespace {

class BarToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", "autorun", "0").ok);
    rig = std::make_unique<testing_util::SessionRig>(dir.path(), &random,
                                                     QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    tools = std::make_unique<tools::ToolsWindows>(
        rig->ctx, rig->state, barControl, rig->prompts, [this](QRect r) {
          barShownAtCapture = bar->isVisible() || bar->hintWindow()->isVisible();
          return tools_ui_test::blockScreen(r.size());
        });
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts,
                                        session::Subsystems{tools::toolsPlugin(*tools)});
    barControl.attach(bar.get());
    bar->show();
  }
  void TearDown() override {
    tools.reset();
    bar.reset();
    tools_ui_test::settle();
  }
  QAction* command(const QString& text) const {
    for (QAction* a : bar->menu()->actions()) {
      if (a->text() == text) return a;
    }
    return nullptr;
  }
  int place(const QString& text) const {
    const auto actions = bar->menu()->actions();
    for (int i = 0; i < actions.size(); ++i) {
      if (actions[i]->text() == text) return i;
    }
    return -1;
  }
  // The menu opens (the check marks are brought up to date) and closes again.
  void openMenu() {
    emit bar->menu()->aboutToShow();
  }
  // "截图,,," from the menu; the frozen screen's dialog is cancelled by a double-click.
  void screenshotCancelled() {
    command("截图,,,")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(tools->screenshotWindow() && tools->screenshotWindow()->isVisible(),
                             3000);
    tools_ui_test::doubleClick(tools->screenshotWindow(), {5, 5});
    tools_ui_test::settle();
    ASSERT_EQ(tools->screenshotWindow(), nullptr);
  }

  testing_util::TempDir dir;
  common::Random random{1};
  std::unique_ptr<testing_util::SessionRig> rig;
  session::BarProxy barControl;
  std::unique_ptr<tools::ToolsWindows> tools;
  std::unique_ptr<app::TForm1> bar;
  bool barShownAtCapture = true;
};

TEST_F(BarToolsTest, ScreenshotThenTimerComeAfterTheDockedToolsAndBeforeOnTop) {
  ASSERT_GE(place("截图,,,"), 0);
  EXPECT_EQ(place("倒计时"), place("截图,,,") + 1);
  EXPECT_LT(place("设置..."), place("截图,,,"));
  EXPECT_LT(place("倒计时"), place("总在最前"));
  EXPECT_FALSE(command("截图,,,")->isCheckable());
  EXPECT_TRUE(command("倒计时")->isCheckable());
}

TEST_F(BarToolsTest, TheScreenIsFrozenWithoutTheBarWhichThenComesBack) {
  screenshotCancelled();
  EXPECT_FALSE(barShownAtCapture);
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(BarToolsTest, ABarHiddenBeforeTheScreenshotStaysHidden) {
  command("自动隐藏")->trigger();
  ASSERT_FALSE(bar->isVisible());
  screenshotCancelled();
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(BarToolsTest, TheTimersCheckMarkFollowsItsWindow) {
  tools::TForm14* timer = tools->timer();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->countTimerOn());  // made at start, standing still until opened
  command("倒计时")->trigger();
  EXPECT_TRUE(timer->isVisible());
  EXPECT_TRUE(timer->countTimerOn());  // counting from this first opening
  openMenu();
  EXPECT_TRUE(command("倒计时")->isChecked());
  timer->button("关闭")->click();
  openMenu();
  EXPECT_FALSE(command("倒计时")->isChecked());
  command("倒计时")->trigger();
  EXPECT_TRUE(timer->isVisible());
  command("倒计时")->trigger();
  EXPECT_FALSE(timer->isVisible());
  openMenu();
  EXPECT_FALSE(command("倒计时")->isChecked());
}

}  // namespace
