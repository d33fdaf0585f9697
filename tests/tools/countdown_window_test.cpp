// The countdown timer window offscreen, with a recording OS layer: a timer nobody opened that
// never counts, the count from the first opening to the bell, the buttons and the menu, pause by a click, dragging, fonts, colours,
// full screen, the function panel, and the overtime count with its bell stopped by a click.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "platform/fake/fake_platform.h"
#include "tools/ui/countdown_window.h"
#include "tools_ui_support.h"

using namespace tools_ui_test;
using tools::TForm14;

namespace {

class CountdownWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    bell = common::pathToUtf8(dir.path() / "hint.wav");
    window = std::make_unique<TForm14>(count, fake, random, dir.path() / "hint.wav");
  }
  // Ticks of the count timer, as its one-second timeout would run them. A short bell has
  // ended before the next second unless `holdSounds`.
  void seconds(int n) {
    for (int i = 0; i < n && window->countTimerOn(); ++i) {
      window->Timer1Timer();
      if (!holdSounds) fake.finishPendingSounds();
    }
  }
  QString text() const { return window->timeLabel()->text(); }
  QColor ink() const { return window->timeLabel()->palette().color(QPalette::WindowText); }
  void click(QWidget* w, QPoint at, QPoint releaseAt) {
    press(w, at);
    release(w, releaseAt);
  }

  testing_util::TempDir dir;
  std::string bell;
  platform::FakePlatform fake;
  ScriptedRandom random;
  tools::CountdownTimer count;  // what the tools' owner keeps for the window
  bool holdSounds = false;
  std::unique_ptr<TForm14> window;
};

TEST_F(CountdownWindowTest, NeverOpenedItStandsAtFiveMinutesAndNeverRings) {
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "倒计时");
  EXPECT_EQ(text(), "5:00");
  EXPECT_FALSE(window->countTimerOn());
  EXPECT_FALSE(window->blinkTimerOn());
  // Even a stray timeout of the count timer neither counts nor rings.
  for (int i = 0; i < 330; ++i) window->Timer1Timer();
  EXPECT_EQ(window->timeremain(), tools::kTimerStartSeconds);
  EXPECT_TRUE(fake.calls.empty());
  window->show();
  EXPECT_EQ(text(), "5:00");
}

TEST_F(CountdownWindowTest, TheFirstOpeningCountsFromThenAndRingsOnceAfterFiveMinutes) {
  window->show();
  EXPECT_EQ(text(), "5:00");
  EXPECT_TRUE(window->countTimerOn());
  EXPECT_FALSE(window->blinkTimerOn());
  window->hide();  // "倒计时" again: hidden, the count goes on
  seconds(1);
  EXPECT_EQ(window->timer().text(), "4:59");
  seconds(299);
  EXPECT_EQ(window->timer().text(), "0:00");
  EXPECT_TRUE(fake.calls.empty());
  seconds(1);
  EXPECT_EQ(window->timer().text(), "时间到！");
  EXPECT_EQ(fake.calls, std::vector<std::string>{"playSound " + bell});
  EXPECT_FALSE(window->countTimerOn());  // the count stops: the bell rings once
  EXPECT_TRUE(window->blinkTimerOn());
  // Shown again, the label tells what happened unseen; the count is not started anew.
  window->show();
  EXPECT_EQ(text(), "时间到！");
  EXPECT_FALSE(window->countTimerOn());
  window->Timer2Timer();
  EXPECT_EQ(ink(), QColor(128, 128, 128));
  window->Timer2Timer();
  EXPECT_EQ(ink(), QColor(255, 0, 0));
}

TEST_F(CountdownWindowTest, ButtonsAndMenuStepTheTime) {
  struct Case {
    const char* command;  // a button's hint or a menu item
    bool isButton;
    int after;            // from 5:30 (330 seconds)
  };
  const Case cases[] = {
      {"增加一分钟", true, 361},  {"增加一分钟", false, 361}, {"增加十分钟", true, 961},
      {"增加十分钟", false, 961}, {"减小一分钟", true, 241},  {"减少一分钟", false, 241},
      {"减小十分钟", true, 0},    {"减小十分钟", false, 0},
  };
  for (const Case& c : cases) {
    count = tools::CountdownTimer();  // each case from a timer nobody has touched
    window = std::make_unique<TForm14>(count, fake, random, dir.path() / "hint.wav");
    window->addMinutes(1);  // 6:01
    seconds(31);            // 5:30
    ASSERT_EQ(window->timeremain(), 330);
    if (c.isButton) {
      ASSERT_NE(window->button(c.command), nullptr) << c.command;
      window->button(c.command)->click();
    } else {
      ASSERT_NE(window->action(c.command), nullptr) << c.command;
      window->action(c.command)->trigger();
    }
    EXPECT_EQ(window->timeremain(), c.after) << c.command;
  }
  window->show();
  window->action("增加一分钟")->trigger();  // from 0
  seconds(1);
  EXPECT_EQ(text(), "1:00");
}

TEST_F(CountdownWindowTest, MinutesStopAt999) {
  window->show();
  for (int i = 0; i < 101; ++i) window->button("增加十分钟")->click();
  seconds(1);
  EXPECT_EQ(text(), "999:00");
  // The label has grown and the window with it.
  EXPECT_GE(window->timeLabel()->width(), window->timeLabel()->sizeHint().width());
  EXPECT_TRUE(window->rect().contains(window->timeLabel()->geometry()));
}

TEST_F(CountdownWindowTest, AClickPausesAndBlinksAndAnotherResumesInTheNormalColour) {
  window->show();
  QWidget* label = window->timeLabel();
  click(label, {10, 10}, {14, 15});  // 4 across and 5 down is still a click
  EXPECT_FALSE(window->countTimerOn());
  EXPECT_TRUE(window->blinkTimerOn());
  window->Timer2Timer();
  EXPECT_EQ(ink(), QColor(128, 128, 128));
  click(window.get(), {window->width() - 3, window->height() - 3},
        {window->width() - 3, window->height() - 3});  // the window's own background
  EXPECT_TRUE(window->countTimerOn());
  EXPECT_FALSE(window->blinkTimerOn());
  EXPECT_EQ(ink(), QColor(255, 0, 0));
}

TEST_F(CountdownWindowTest, DraggingMovesTheWindowWithoutPausing) {
  window->show();
  const QPoint before = window->pos();
  QWidget* label = window->timeLabel();
  const QPoint g = label->mapToGlobal(QPoint(10, 10));
  sendGlobal(label, QEvent::MouseButtonPress, g, Qt::LeftButton, Qt::LeftButton);
  sendGlobal(label, QEvent::MouseMove, g + QPoint(15, 3), Qt::NoButton, Qt::LeftButton);
  sendGlobal(label, QEvent::MouseMove, g + QPoint(30, 6), Qt::NoButton, Qt::LeftButton);
  sendGlobal(label, QEvent::MouseButtonRelease, g + QPoint(30, 6), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window->pos(), before + QPoint(30, 6));
  EXPECT_TRUE(window->countTimerOn());
}

TEST_F(CountdownWindowTest, ShowSecondsOffShowsMinutesAloneUntilTheLastMinute) {
  window->show();
  EXPECT_TRUE(window->action("显示秒数")->isChecked());
  window->action("显示秒数")->trigger();
  EXPECT_FALSE(window->action("显示秒数")->isChecked());
  seconds(1);
  EXPECT_EQ(text(), "4");
  seconds(299 - 45);
  EXPECT_EQ(text(), "0:45");
}

TEST_F(CountdownWindowTest, FontStepsStopAtTheirLimits) {
  const int start = window->fontSize();
  window->button("字体增大")->click();
  EXPECT_EQ(window->fontSize(), tools::growFont(start));
  while (window->button("字体增大")->isEnabled()) window->button("字体增大")->click();
  EXPECT_GE(window->fontSize(), 240);
  EXPECT_FALSE(window->action("字体增大")->isEnabled());
  while (window->button("缩小字体")->isEnabled()) window->action("字体减小")->trigger();
  EXPECT_LE(window->fontSize(), 10);
  EXPECT_FALSE(window->action("字体减小")->isEnabled());
  EXPECT_TRUE(window->button("字体增大")->isEnabled());
  // The window fits its content after each step.
  EXPECT_TRUE(window->rect().contains(window->timeLabel()->geometry()));
}

TEST_F(CountdownWindowTest, DoubleClicksGiveRandomColours) {
  window->show();
  random.values = {1, 2, 3, 250, 251, 252};
  QWidget* label = window->timeLabel();
  click(label, {5, 5}, {5, 5});
  doubleClick(label, {5, 5});
  release(label, {5, 5});
  EXPECT_EQ(ink(), QColor(1, 2, 3));
  EXPECT_EQ(label->palette().color(QPalette::Window), QColor(250, 251, 252));
  EXPECT_TRUE(window->countTimerOn());  // the two clicks of a double-click leave the count on
  random.values = {0, 10, 255};
  window->action("改变颜色")->trigger();
  EXPECT_EQ(ink(), QColor(0, 10, 255));
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 246, 1));
}

TEST_F(CountdownWindowTest, FullScreenAndBack) {
  window->show();
  const QSize normal = window->size();
  const int font = window->fontSize();
  const QRect screen = window->screen()->geometry();
  window->button("全屏显示")->click();
  EXPECT_TRUE(window->fullScreenOn());
  EXPECT_EQ(window->fontSizeBeforeFullScreen(), font);
  const QRect label = window->timeLabel()->geometry();
  EXPECT_GT(label.height(), screen.height() / 3);
  EXPECT_NEAR(label.center().x(), screen.width() / 2, 1);
  EXPECT_NEAR(label.center().y(), screen.height() / 2, 1);
  EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(window->functionPanel()->x(), 0);
  EXPECT_EQ(window->smallPanel()->y(), window->functionPanel()->geometry().bottom() + 1);
  // One point less would not have been taller than a third of the screen.
  QFont smaller = window->timeLabel()->font();
  smaller.setPointSize(window->fontSize() - 1);
  EXPECT_LE(QFontMetrics(smaller).height(), screen.height() / 3);
  // Double-click on the background returns.
  doubleClick(window.get(), {2, 2});
  release(window.get(), {2, 2});
  EXPECT_FALSE(window->fullScreenOn());
  EXPECT_EQ(window->fontSize(), font);
  EXPECT_EQ(window->size(), normal);
  EXPECT_TRUE(window->countTimerOn());
}

TEST_F(CountdownWindowTest, HidingTheFunctionPanelMovesTheRestUp) {
  const int wide = window->width();
  window->button("隐藏功能面板")->click();
  EXPECT_TRUE(window->functionPanel()->isHidden());
  EXPECT_EQ(window->smallPanel()->pos(), QPoint(0, 0));
  EXPECT_EQ(window->timeLabel()->x(), window->smallPanel()->width());
  EXPECT_LE(window->width(), wide);
  window->action("显示/隐藏功能面板")->trigger();
  EXPECT_FALSE(window->functionPanel()->isHidden());
  EXPECT_EQ(window->smallPanel()->y(), window->functionPanel()->height());
}

TEST_F(CountdownWindowTest, CloseStopsBothTimersAndHides) {
  QSignalSpy shown(window.get(), &TForm14::shownChanged);
  window->show();
  window->Timer1Timer();
  window->button("关闭")->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->countTimerOn());
  EXPECT_FALSE(window->blinkTimerOn());
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown.at(0).at(0).toBool(), true);
  EXPECT_EQ(shown.at(1).at(0).toBool(), false);
}

TEST_F(CountdownWindowTest, OvertimeCountsUpInRedAndOneClickStopsTheBell) {
  window->show();
  window->action("超时正计时")->trigger();
  EXPECT_TRUE(window->action("超时正计时")->isChecked());
  window->action("减小十分钟")->trigger();  // 0
  seconds(1);
  EXPECT_EQ(text(), "时间到！");
  seconds(2);
  EXPECT_EQ(text(), "+0:02");
  EXPECT_EQ(ink(), QColor(255, 0, 0));
  const std::vector<std::string> threeRings(3, "playSound " + bell);
  EXPECT_EQ(fake.calls, threeRings);
  // A click on a button only stops the bell: the button does nothing this time.
  QToolButton* add = window->button("增加一分钟");
  QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(window->timeremain(), 0);
  seconds(5);
  EXPECT_EQ(text(), "+0:07");
  EXPECT_EQ(fake.calls, threeRings);
  EXPECT_TRUE(window->countTimerOn());
  QTest::mouseClick(add, Qt::LeftButton);  // now it adds a minute
  EXPECT_EQ(window->timeremain(), 61);
}

TEST_F(CountdownWindowTest, TheOvertimeBellWaitsForTheRingBefore) {
  holdSounds = true;
  window->show();
  window->action("超时正计时")->trigger();
  window->action("减小十分钟")->trigger();
  seconds(3);  // time up, then two overtime seconds while the first ring still sounds
  EXPECT_EQ(fake.calls, std::vector<std::string>{"playSound " + bell});
  fake.finishPendingSounds();
  seconds(1);
  EXPECT_EQ(fake.calls, std::vector<std::string>(2, "playSound " + bell));
  // A ring that never reports its end holds the bell back for ten seconds only.
  seconds(9);
  EXPECT_EQ(fake.calls, std::vector<std::string>(2, "playSound " + bell));
  seconds(1);
  EXPECT_EQ(fake.calls, std::vector<std::string>(3, "playSound " + bell));
}

}  // namespace
