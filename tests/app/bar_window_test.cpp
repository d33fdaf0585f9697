// The bar window driven as a teacher would, on the offscreen platform with a recording OS
// layer and the clock set to chosen moments.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "../common/modal_dialog.h"
#include "../common/qt_application.h"
#include "app/ui/bar_window.h"
#include "app/ui/info_board.h"
#include "app/ui/lesson_hint_window.h"
#include "app/ui/shutdown_countdown.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "../common/read_fault.h"
#include "../common/temp_dir.h"
#include "../session/session_rig.h"

namespace {

using testing_util::application;

class BarWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("jt_bar_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir / e.path().filename());
    }
    settings("ftransparent", "0");
    settings("fautocolor", "0");
    settings("autorun", "0");
  }
  void TearDown() override {
    bar.reset();
    rig.reset();
    std::filesystem::remove_all(dir);
  }
  void settings(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir / "lessontimer.ini").writeString("info", key, value).ok);
  }
  // Tuesday 15 December 2026; the shipped plan has 数学 in period 1 on Tuesdays (08:00-08:45).
  void start(int day, int hour, int minute) {
    rig = std::make_unique<testing_util::SessionRig>(
        dir, &random, QDateTime(QDate(2026, 12, day), QTime(hour, minute)));
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts);
    bar->show();
  }
  platform::FakePlatform& fake() { return rig->fake; }
  const common::MainSettings& state() const { return rig->state.settings(); }
  QAction* action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text) return a;
      if (a->menu()) {
        if (QAction* found = action(a->menu(), text)) return found;
      }
    }
    return nullptr;
  }
  bool played(const std::string& file) const {
    for (const auto& c : rig->fake.calls) {
      if (c == "playSound " + common::pathToUtf8(dir / file)) return true;
    }
    return false;
  }
  std::vector<std::string> sounds() const {
    std::vector<std::string> out;
    for (const auto& c : rig->fake.calls) {
      if (c.rfind("playSound ", 0) == 0) {
        out.push_back(common::pathToUtf8(common::pathFromUtf8(c.substr(10)).filename()));
      }
    }
    return out;
  }

  std::filesystem::path dir;
  common::Random random{1};
  std::unique_ptr<testing_util::SessionRig> rig;
  std::unique_ptr<app::TForm1> bar;
};

TEST_F(BarWindowTest, StartShowsTodaysSubjectsThenTheNextLessonWithBoardAndBell) {
  settings("fhide", "1");
  start(15, 7, 50);
  EXPECT_TRUE(bar->barText().startsWith("今天是星期2 今日课程：(1703)数学 "));
  bar->Timer1Timer();
  EXPECT_EQ(bar->barText(), "－＞数学:10");
  EXPECT_TRUE(bar->isVisible());  // shown despite auto-hide, ten minutes before the lesson
  EXPECT_EQ(rig->state.classnow(), "数学");
  EXPECT_EQ(bar->infoBoard()->message(), "请准备上课，距第1节上课仅10分钟.下一节课：数学");
  EXPECT_TRUE(bar->infoBoard()->isVisible());
  EXPECT_TRUE(bar->infoBoard()->slidingDown());
  EXPECT_TRUE(played("hint.wav"));
  EXPECT_TRUE(bar->hintWindow()->heading().startsWith("今日课程:(1703)"));
  EXPECT_TRUE(bar->hintWindow()->body().contains("第1节　数学"));
}

TEST_F(BarWindowTest, InLessonCountsDownTheMinutesLeft) {
  start(15, 8, 20);
  bar->Timer1Timer();
  EXPECT_EQ(bar->barText(), "25");
  EXPECT_EQ(bar->tracker().newstatus(), timetable::Status::Lesson);
}

TEST_F(BarWindowTest, HourlyReportPlaysInOrderWithoutBlocking) {
  settings("fhintwindow", "0");
  start(19, 14, 0);  // Saturday: no lessons
  bar->Timer1Timer();
  // The first sound plays; the window is free while it does.
  EXPECT_EQ(sounds(), std::vector<std::string>{"hint.wav"});
  // Each next one starts when the one before has ended, up to the last.
  while (fake().finishPendingSounds()) {
  }
  EXPECT_EQ(sounds(), (std::vector<std::string>{"hint.wav", "10.wav", "4.wav", "dian.wav"}));
}

TEST_F(BarWindowTest, ClosingSavesThePositionAndTheNextStartRestoresIt) {
  start(15, 10, 0);
  bar->move(300, 200);
  bar->close();
  const common::IniFile ini(dir / "lessontimer.ini");
  EXPECT_EQ(ini.readInteger("info", "top", -1), 200);
  EXPECT_EQ(ini.readInteger("info", "left", -1), 300);
  EXPECT_EQ(ini.readString("info", "classname", ""), "1703");
  bar.reset();
  start(15, 10, 0);
  EXPECT_EQ(bar->pos(), QPoint(300, 200));
}

TEST_F(BarWindowTest, MenuCommands) {
  start(15, 10, 0);
  QMenu* menu = bar->menu();
  action(menu, "大")->trigger();
  const int bigHeight = bar->height();
  action(menu, "很小")->trigger();
  EXPECT_LT(bar->height(), bigHeight);

  action(menu, "红黑")->trigger();
  EXPECT_EQ(bar->colors().text, 255u);
  EXPECT_EQ(bar->colors().back, 0u);

  action(menu, "右上")->trigger();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(bar->x(), screen.width() - bar->width());
  EXPECT_EQ(bar->y(), 0);

  action(menu, "自动隐藏")->trigger();
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(common::IniFile(dir / "lessontimer.ini").readBool("info", "fhide", false));

  action(menu, "显示桌面")->trigger();
  action(menu, "关闭屏幕")->trigger();
  const auto& calls = fake().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "toggleDesktop"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "monitorOff"), calls.end());
  // Windows of later tools are not offered before they exist.
  EXPECT_EQ(action(menu, "课堂点名"), nullptr);
  EXPECT_EQ(action(menu, "电子教鞭"), nullptr);
}

// The lesson panel slides out under the bar while the pointer moves over it; a click opens the
// menu at the same place, so the panel folds away instead of covering the menu's commands.
TEST_F(BarWindowTest, HoverOpensTheLessonPanelAndAClickFoldsItForTheMenu) {
  start(15, 10, 0);
  const QPoint inside(5, 5);
  const QPoint global = bar->mapToGlobal(inside);
  QMouseEvent move(QEvent::MouseMove, inside, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(bar.get(), &move);
  QTest::qWait(200);
  ASSERT_TRUE(bar->hintWindow()->isVisible());
  EXPECT_GT(bar->hintWindow()->height(), 0);

  QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(bar.get(), &press);
  QApplication::sendEvent(bar.get(), &release);
  EXPECT_TRUE(bar->menu()->isVisible());
  QTest::qWait(100);
  EXPECT_FALSE(bar->hintWindow()->isVisible());
  EXPECT_FALSE(bar->hintWindow()->opening());
  bar->menu()->close();
}

TEST_F(BarWindowTest, FourthFailedTickEndsTheProgramAndSavesSettings) {
  std::ofstream(dir / common::pathFromUtf8("春季时间表"), std::ios::binary)
      << "time\r\nab:cd-08:45\r\n08:55-09:40\r\n10:00-10:45\r\n10:55-11:40\r\n"
         "14:00-14:45\r\n14:55-15:40\r\n15:50-16:35\r\n16:45-17:30\r\n";
  start(15, 10, 0);
  bar->move(40, 50);
  for (int i = 0; i < 3; ++i) {
    bar->Timer1Timer();
    EXPECT_TRUE(bar->isVisible());
  }
  bar->Timer1Timer();
  EXPECT_TRUE(rig->prompts.lastMessage().startsWith("软件遇到不明错误，需要退出，请重新启动本软件！"));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(common::IniFile(dir / "lessontimer.ini").readInteger("info", "left", -1), 40);
}

// The timetable in use changed on disk while the bar runs (Notepad, a colleague's copy): the
// next reading of the plan (an editor's "保存") takes the new times. One that can no longer be
// read whole is reported, and the bar counts on with the times it has rather than failing its
// ticks until it ends in the middle of a lesson.
TEST_F(BarWindowTest, ATimetableChangedOnDiskIsTakenOrReportedWhileTheBarCountsOn) {
  start(15, 8, 20);
  bar->Timer1Timer();
  ASSERT_EQ(bar->barText(), "25");
  const std::filesystem::path file = dir / common::pathFromUtf8(state().timetable);
  const std::string later =
      "时间\r\n08:00-08:55\r\n09:05-09:50\r\n10:00-10:45\r\n10:55-11:40\r\n"
      "14:00-14:45\r\n14:55-15:40\r\n15:50-16:35\r\n16:45-17:30\r\n";
  testing_util::writeBytes(file, common::toLegacy(later));
  bar->reloadPlan();
  bar->Timer1Timer();
  EXPECT_EQ(bar->barText(), "35");

  for (const std::string& broken : {later.substr(0, 30), std::string()}) {
    SCOPED_TRACE(broken.size());
    testing_util::writeBytes(file, common::toLegacy(broken));
    const size_t messages = rig->prompts.messages.size();
    bar->reloadPlan();
    ASSERT_GT(rig->prompts.messages.size(), messages);
    EXPECT_TRUE(rig->prompts.lastMessage().contains("不完整")) << rig->prompts.lastMessage().toStdString();
    for (int i = 0; i < 5; ++i) bar->Timer1Timer();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->tracker().errorCount(), 0);
    EXPECT_EQ(bar->barText(), "35");
  }
  // Gone altogether: the same.
  std::filesystem::remove(file);
  bar->reloadPlan();
  for (int i = 0; i < 5; ++i) bar->Timer1Timer();
  EXPECT_EQ(bar->tracker().errorCount(), 0);
  EXPECT_EQ(bar->barText(), "35");
}

// At 21:40 the countdown opens as an ordinary window: the bar's tick returns at once and
// stops until the countdown ends. "取消关机", the close button and Escape all cancel it.
TEST_F(BarWindowTest, ShutdownCountdownCancelKeepsTheComputerOn) {
  using Cancel = std::function<void(app::TForm16&)>;
  const std::pair<const char*, Cancel> ways[] = {
      {"取消关机", [](app::TForm16& c) { c.findChild<QPushButton*>("cancelButton")->click(); }},
      {"close button", [](app::TForm16& c) { c.close(); }},
      {"Escape", [](app::TForm16& c) { QTest::keyClick(&c, Qt::Key_Escape); }},
  };
  for (const auto& [name, cancel] : ways) {
    SCOPED_TRACE(name);
    start(15, 21, 40);
    bar->Timer1Timer();
    app::TForm16* countdown = bar->shutdownCountdown();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    EXPECT_EQ(countdown->windowTitle(), "关机倒计时");
    EXPECT_FALSE(bar->tickTimerActive());  // the bar waits for the countdown
    countdown->tick();
    EXPECT_EQ(countdown->numberText(), "59");
    cancel(*countdown);
    EXPECT_FALSE(countdown->isVisible());
    EXPECT_FALSE(state().fautopoweroff);
    EXPECT_TRUE(bar->tickTimerActive());
    // The next tick in the same minute does not open it again, and nothing shut down.
    bar->Timer1Timer();
    EXPECT_FALSE(bar->shutdownCountdown()->isVisible());
    const auto& calls = fake().calls;
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "shutdownNow"), calls.end());
    bar.reset();
  }
}

// A power-off that the system refuses is said, the countdown closes, and the bar goes on
// counting; the stored shutdown time stays for the next day.
TEST_F(BarWindowTest, ARefusedShutdownIsReportedAndTheBarGoesOn) {
  start(15, 21, 40);
  fake().shutdownResult = common::IoResult::failure("系统没有接受关机，电脑没有关机。");
  bar->Timer1Timer();
  app::TForm16* countdown = bar->shutdownCountdown();
  ASSERT_NE(countdown, nullptr);
  countdown->setSecondsLeft(1);
  countdown->tick();
  EXPECT_NE(std::find(fake().calls.begin(), fake().calls.end(), "shutdownNow"), fake().calls.end());
  EXPECT_TRUE(countdown->isVisible());  // until the system answers
  EXPECT_FALSE(bar->tickTimerActive());
  fake().finishPendingShutdowns();
  EXPECT_EQ(rig->prompts.lastMessage(), "系统没有接受关机，电脑没有关机。");
  EXPECT_FALSE(countdown->isVisible());
  EXPECT_FALSE(rig->prompts.messages.empty());
  EXPECT_TRUE(bar->tickTimerActive());
  EXPECT_TRUE(state().fautopoweroff);
}

TEST(ShutdownCountdown, SixtySecondsThenTheSystemIsAskedToPowerOff) {
  application();
  testing_util::ScriptedPrompts prompts;
  int asked = 0;
  std::function<void(common::IoResult)> answer;
  app::TForm16 countdown(
      [&](std::function<void(common::IoResult)> done) {
        ++asked;
        answer = std::move(done);
      },
      prompts);
  std::vector<bool> ended;
  QObject::connect(&countdown, &app::TForm16::ended, [&ended](bool c) { ended.push_back(c); });
  countdown.show();
  EXPECT_EQ(countdown.numberText(), "00");
  for (int i = 0; i < 59; ++i) countdown.tick();
  EXPECT_EQ(asked, 0);
  countdown.tick();
  EXPECT_EQ(asked, 1);
  countdown.tick();  // waiting for the answer: asked once only
  EXPECT_EQ(asked, 1);
  answer(common::IoResult::failure("系统拒绝关机"));
  EXPECT_EQ(prompts.lastMessage(), "系统拒绝关机");
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_FALSE(countdown.isVisible());
  countdown.cancel();  // after the end nothing more happens
  EXPECT_EQ(ended, std::vector<bool>{false});
}

TEST(InfoBoard, PointerOverTheBoardSendsItAwayAndStopsTheLessonHint) {
  application();
  session::Clock clock;
  bool cleared = false;
  app::Tinfoform board(clock, {}, "星河中学1703班：", "start", [&cleared] { cleared = true; });
  EXPECT_EQ(board.message(), "没有消息");
  board.popUp();
  EXPECT_TRUE(board.slidingDown());
  EXPECT_FALSE(board.slidingUp());
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&board, &move);
  EXPECT_TRUE(cleared);
  EXPECT_FALSE(board.slidingDown());
  EXPECT_EQ(board.y(), -board.height() - 1);
}

}  // namespace

TEST_F(BarWindowTest, ReReadingTheSettingsKeepsTheBarOnScreen) {
  start(15, 7, 50);
  // Switched off "总在最前" first, then settings saved (which re-reads everything).
  for (bool switchOff : {false, true}) {
    if (switchOff) bar->toggleOnTop();
    bar->init();
    QApplication::processEvents();
    EXPECT_TRUE(bar->isVisible()) << switchOff;
    EXPECT_TRUE(bar->windowFlags() & Qt::WindowStaysOnTopHint) << switchOff;
  }
}

// The board's greeting follows the school and class saved in "设置...".
TEST_F(BarWindowTest, TheBoardsGreetingFollowsTheSettings) {
  start(15, 10, 0);
  EXPECT_EQ(bar->infoBoard()->greeting(), "星河中学1703班：");
  settings("schoolname", "晴川实验学校");
  settings("classname", "1801");
  bar->reloadSettings();
  EXPECT_EQ(bar->infoBoard()->greeting(), "晴川实验学校1801班：");
  EXPECT_EQ(rig->state.settings().classname, "1801");
}

// A settings file that cannot be read is said once; the bar runs on its defaults, and the
// next write (the auto-hide switch) leaves the file as it was.
TEST_F(BarWindowTest, AnUnreadableSettingsFileIsReportedAndNeverWrittenOver) {
  const std::string before = testing_util::readBytes(dir / "lessontimer.ini");
  testing_util::ScopedReadFault fault({dir / "lessontimer.ini"});
  start(15, 10, 0);
  ASSERT_FALSE(rig->prompts.messages.empty());
  EXPECT_TRUE(rig->prompts.messages.front().contains("另一个程序")) << rig->prompts.messages.front().toStdString();
  bar->toggleAutoHide();
  EXPECT_TRUE(rig->prompts.lastMessage().contains("没有写入"));
  // The switch is in use all the same: the bar is away, and every window knows it.
  EXPECT_TRUE(rig->state.settings().fhide);
  EXPECT_FALSE(bar->isVisible());
  bar->close();
  EXPECT_EQ(testing_util::readBytes(dir / "lessontimer.ini"), before);
}

// While a command has the bar away (a screenshot), the tick neither shows the bar nor slides
// the board over the frozen screen; the board that was due comes when the bar is back.
TEST_F(BarWindowTest, ABarHiddenForAScreenshotStaysAwayUntilItIsGivenBack) {
  start(15, 7, 50);
  bar->hideBar();
  bar->Timer1Timer();  // ten minutes before a lesson: would show the bar and pop the board up
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(bar->infoBoard()->slidingDown());
  bar->showBar(true);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(bar->infoBoard()->slidingDown());
  // Given back hidden (it was hidden before): the next tick shows it as usual.
  bar->hideBar();
  bar->showBar(false);
  EXPECT_FALSE(bar->isVisible());
  bar->Timer1Timer();
  EXPECT_TRUE(bar->isVisible());
}
