// The bar with the exam countdown: the submenu "中考高考倒计时" and its five commands, "更换壁纸"
// shown exactly while the countdown switch is on, the widget's check mark, a click on the bar
// closing the full-screen show, and the settings dialog's "倒计时设置".
#include <gtest/gtest.h>

#include <QMenu>
#include <QMouseEvent>
#include <filesystem>
#include <functional>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "app/ui/bar_window.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/exam_countdown_plugin.h"
#include "examcountdown/ui/picture_show.h"

namespace {

// Looks at the given menu's own entries only and does not descend, so a command in a submenu has
// to be searched for in that submenu. Returns null when no text matches.
QAction* findAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// Runs the real bar window with the exam countdown as its only subsystem, on a temporary copy of
// the shipped data.
class BarExamMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
    // Both switches are written before the rig is made from this folder, so that they are in place
    // for whatever reads the files later.
    common::IniFile ini(dir.path() / "lessontimer.ini");
    ASSERT_TRUE(ini.writeString("info", "autorun", "0").ok);
    common::IniFile countdown(dir.path() / "countdown.ini");
    ASSERT_TRUE(countdown.writeString("countdown", "fautowallpaper", "0").ok);
    rig = std::make_unique<testing_util::SessionRig>(dir.path());
    // The link needs a bar and the bar needs the plugin built on the link. The proxy breaks the
    // circle: it is handed out empty here and attached once the bar exists.
    link = std::make_unique<examcountdown::CountdownBar>(rig->state, barProxy);
    exam = std::make_unique<examcountdown::ExamCountdownWindows>(rig->ctx, prompts, *link);
    bar = std::make_unique<app::TForm1>(
        rig->ctx, rig->state, rig->prompts,
        session::Subsystems{examcountdown::examCountdownPlugin(*exam, rig->state)});
    barProxy.attach(bar.get());
  }
  // The countdown windows go first, then the bar. The remaining members are destroyed in reverse
  // order of declaration, so the link goes before the proxy and the session state it was built on.
  void TearDown() override {
    exam.reset();
    bar.reset();
  }
  // Stores the whole settings through setSettings(), as a change by the user would, so whatever
  // reacts to changed settings runs too. The wallpaper test's first case depends on that.
  void setCountdownSwitch(bool on) {
    common::MainSettings s = rig->state.settings();
    s.fcountdown = on;
    rig->state.setSettings(s);
  }

  testing_util::TempDir dir;
  std::unique_ptr<testing_util::SessionRig> rig;
  session::Prompts prompts;
  session::BarProxy barProxy;
  std::unique_ptr<examcountdown::CountdownBar> link;
  std::unique_ptr<examcountdown::ExamCountdownWindows> exam;
  std::unique_ptr<app::TForm1> bar;
};

TEST_F(BarExamMenuTest, SubmenuHoldsTheFiveCommandsInOrder) {
  QAction* submenu = findAction(bar->menu(), "中考高考倒计时");
  ASSERT_NE(submenu, nullptr);
  ASSERT_NE(submenu->menu(), nullptr);
  QStringList captions;
  for (QAction* a : submenu->menu()->actions()) captions << a->text();
  // Compares the whole list, so an extra, missing or moved command fails as well as a renamed one.
  EXPECT_EQ(captions, (QStringList{"设置...", "更换墙纸", "恢复桌面壁纸", "全屏显示倒计时",
                                   "显示倒计时小窗口"}));
  const session::SettingsButton* button = session::settingsButtonFor(bar->subsystems(), "fcountdown");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->caption, "倒计时设置");
}

TEST_F(BarExamMenuTest, ChangeWallpaperIsShownExactlyWhileTheSwitchIsOn) {
  QAction* change = findAction(bar->menu(), "更换壁纸");
  ASSERT_NE(change, nullptr);
  setCountdownSwitch(false);
  // The menu is never opened here; the signal alone makes it refresh its entries.
  emit bar->menu()->aboutToShow();
  EXPECT_FALSE(change->isVisible());
  setCountdownSwitch(true);
  emit bar->menu()->aboutToShow();
  EXPECT_TRUE(change->isVisible());
  // It comes right after "显示桌面".
  const QList<QAction*> all = bar->menu()->actions();
  const qsizetype at = all.indexOf(change);
  // indexOf() gives -1 for a missing entry, and 0 would leave nothing before it; both must stop
  // the test before all[at - 1] is read.
  ASSERT_GT(at, 0);
  EXPECT_EQ(all[at - 1]->text(), "显示桌面");
}

TEST_F(BarExamMenuTest, WidgetCommandTurnsTheSwitchOnAndItsCheckFollowsTheWidget) {
  setCountdownSwitch(false);
  QMenu* sub = findAction(bar->menu(), "中考高考倒计时")->menu();
  QAction* widgetItem = findAction(sub, "显示倒计时小窗口");
  // One trigger has to do two things, turn the stored switch on and show the widget. The second
  // trigger below takes the widget away, and the check mark is read only after the menu's refresh
  // signal.
  widgetItem->trigger();
  EXPECT_TRUE(rig->state.settings().fcountdown);
  ASSERT_NE(exam->widget(), nullptr);
  EXPECT_TRUE(exam->widget()->isVisible());
  emit bar->menu()->aboutToShow();
  EXPECT_TRUE(widgetItem->isChecked());
  widgetItem->trigger();
  emit bar->menu()->aboutToShow();
  EXPECT_FALSE(widgetItem->isChecked());
}

TEST_F(BarExamMenuTest, StartUpOpensTheCountdownOnlyWithTheSwitchOn) {
  setCountdownSwitch(false);
  bar->starttimerTimer();
  // With the switch off the widget must not even be created, not merely stay hidden.
  EXPECT_EQ(exam->widget(), nullptr);
  setCountdownSwitch(true);
  bar->starttimerTimer();
  ASSERT_NE(exam->widget(), nullptr);
  // The dates lie 16 + 31 + 28 + 31 + 30 + 31 + 15 = 182 days apart, but from 08:20 to the start
  // of 15 June only 181 whole days fit.
  EXPECT_EQ(exam->widget()->session().datenum(), 181);  // 15 December 2026 08:20 → 15 June 2027
}

TEST_F(BarExamMenuTest, AClickOnTheBarClosesTheFullScreenShow) {
  QMenu* sub = findAction(bar->menu(), "中考高考倒计时")->menu();
  findAction(sub, "全屏显示倒计时")->trigger();
  ASSERT_NE(exam->show(), nullptr);
  ASSERT_TRUE(exam->show()->isVisible());
  bar->show();
  // Press and release share one point, so the bar takes them as a click and not as a drag.
  const QPointF inside(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, inside, bar->mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, bar->mapToGlobal(inside), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar.get(), &press);
  QApplication::sendEvent(bar.get(), &release);
  EXPECT_FALSE(exam->show()->isVisible());
  // Closes the menu in case the click opened it.
  bar->menu()->hide();
}

// The countdown picture left on the desktop while the countdown should not be there gives way
// to the teacher's own wallpaper: the switch turned off in the settings, a start with it off,
// and the bar's closing steps ("退出", the end of the session).
TEST_F(BarExamMenuTest, TheTeachersWallpaperComesBackWheneverTheCountdownEnds) {
  testing_util::writeBytes(dir.path() / "beach.jpg", "beach");
  const std::string beach = common::pathToUtf8(dir.path() / "beach.jpg");
  common::IniFile countdown(dir.path() / "countdown.ini");
  ASSERT_TRUE(countdown.writeString("countdown", "oldwallpaper", beach).ok);
  ASSERT_TRUE(countdown.writeString("countdown", "oldwallpaperstyle", "10").ok);
  // Stands for the composed countdown picture; its style differs from the teacher's stored 10, so
  // the test sees whether the style comes back along with the path.
  const platform::Wallpaper composed{common::pathToUtf8(dir.path() / "wallpaper1.bmp"), "2", "0"};
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The order matters: the first case switches the countdown off, the second relies on it still
  // being off, and closing the bar has to come last.
  const Case cases[] = {
      {"the switch turned off", [this] { setCountdownSwitch(false); }},
      {"a start with the switch off", [this] { bar->starttimerTimer(); }},
      {"the bar's closing steps", [this] { bar->close(); }},
  };
  setCountdownSwitch(true);
  for (const Case& c : cases) {
    // Set afresh for each case, so that each one must restore the wallpaper by itself and cannot
    // pass on the result of the one before.
    rig->fake.wallpaper = composed;
    c.act();
    EXPECT_EQ(rig->fake.wallpaper.path, beach) << c.what;
    EXPECT_EQ(rig->fake.wallpaper.style, "10") << c.what;
  }
}

}  // namespace
