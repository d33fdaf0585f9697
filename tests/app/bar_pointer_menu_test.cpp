// The bar's menu command "电子教鞭" opens and closes the pointer toolbar and mirrors it with
// its check mark; without a pointer the command is not offered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>

#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "app/ui/bar_window.h"
#include "app/ui/info_board.h"
#include "app/ui/lesson_hint_window.h"
#include "common/ini_file.h"
#include "platform/fake/fake_platform.h"
#include "../session/session_rig.h"
#include "pointer/ui/pointer_plugin.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/toolbar_window.h"

namespace {

using testing_util::application;

// Turns the event loop until `done` holds (two seconds at most): the hint opens on a timer.
template <class Done>
bool waitFor(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 2000) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

QAction* findAction(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

class BarPointerMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", "autorun", "0").ok);
    ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", "form9top", "120").ok);
  }
  testing_util::TempDir dir;
  common::Random random;
  std::unique_ptr<testing_util::SessionRig> rig;
  void makeRig() {
    rig = std::make_unique<testing_util::SessionRig>(dir.path(), &random,
                                                     QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
  }
  // The pointer's windows, freezing a white screen.
  std::unique_ptr<pointer::PointerWindows> makePointerWindows() {
    return std::make_unique<pointer::PointerWindows>(rig->ctx, rig->state, rig->prompts,
                                                     [](QRect r) {
                                                       QImage img(r.size(), QImage::Format_RGB32);
                                                       img.fill(Qt::white);
                                                       return img;
                                                     });
  }
};

}  // namespace

TEST_F(BarPointerMenuTest, TheCommandTogglesTheToolbarAndItsCheckMarkFollows) {
  makeRig();
  const auto pointerWindows = makePointerWindows();
  pointer::PointerWindows& windows = *pointerWindows;
  app::TForm1 bar(rig->ctx, rig->state, rig->prompts, {pointer::pointerPlugin(windows)});
  QAction* command = findAction(bar.menu(), "电子教鞭");
  ASSERT_NE(command, nullptr);
  command->trigger();  // check mark on: the toolbar opens in full at the right edge
  ASSERT_NE(windows.toolbar(), nullptr);
  EXPECT_TRUE(windows.toolbar()->isVisible());
  EXPECT_EQ(windows.toolbar()->y(), 120);
  emit bar.menu()->aboutToShow();
  EXPECT_TRUE(command->isChecked());

  windows.toolbar()->setStartDelay(0);
  windows.toolbar()->jiaobianstart();
  windows.toolbar()->move(windows.toolbar()->x(), 200);
  command->trigger();  // check mark off: the drawing ends and the toolbar closes
  EXPECT_FALSE(windows.toolbar()->active());
  EXPECT_FALSE(windows.toolbar()->isVisible());
  EXPECT_EQ(rig->state.settings().form9top, 200);  // the toolbar's place goes back to the bar
  emit bar.menu()->aboutToShow();
  EXPECT_FALSE(command->isChecked());
}

TEST_F(BarPointerMenuTest, NoPointerNoCommand) {
  makeRig();
  app::TForm1 bar(rig->ctx, rig->state, rig->prompts);
  EXPECT_EQ(findAction(bar.menu(), "电子教鞭"), nullptr);
}

// "退出" ends the program while the pointer's toolbar is on screen: the toolbar only hides when
// it is closed, and the program must not take that as a refusal to quit (it would go on
// running without its bar, and keep the next start out as "already running").
TEST_F(BarPointerMenuTest, QuitEndsTheProgramWhileTheToolbarIsShown) {
  makeRig();
  const auto pointerWindows = makePointerWindows();
  pointer::PointerWindows& windows = *pointerWindows;
  app::TForm1 bar(rig->ctx, rig->state, rig->prompts, {pointer::pointerPlugin(windows)});
  bar.show();
  findAction(bar.menu(), "电子教鞭")->trigger();
  ASSERT_TRUE(windows.toolbar()->isVisible());
  QAction* quit = findAction(bar.menu(), "退出");
  ASSERT_NE(quit, nullptr);
  QTimer::singleShot(0, quit, &QAction::trigger);
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });  // the program kept running
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_FALSE(windows.toolbar()->isVisible());

  // Closing the toolbar alone hides it and is not refused (a refusal cancels a quit).
  windows.open();
  ASSERT_TRUE(windows.toolbar()->isVisible());
  EXPECT_TRUE(windows.toolbar()->close());
  EXPECT_FALSE(windows.toolbar()->isVisible());
  EXPECT_NE(windows.toolbar(), nullptr);
}

// While the pointer's canvas is up, the bar's information board and lesson hint step aside:
// nothing of the program covers the drawing. The board pops up again afterwards when it was
// down on the screen (or popped up meanwhile); the hint waits for the next hover.
TEST_F(BarPointerMenuTest, TheBoardAndTheHintStepAsideWhileThePointerIsUp) {
  ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", "lessonhint", "1").ok);
  makeRig();
  const auto pointerWindows = makePointerWindows();
  pointer::PointerWindows& windows = *pointerWindows;
  app::TForm1 bar(rig->ctx, rig->state, rig->prompts, {pointer::pointerPlugin(windows)});
  app::Tinfoform* board = bar.infoBoard();
  app::TForm6* hint = bar.hintWindow();
  struct Case {
    const char* what;
    bool boardDown;      // the board is down on the screen when the pointer starts
    bool boardMeanwhile; // the board pops up while the pointer is up
    bool boardBack;
  };
  const Case cases[] = {
      {"board down", true, false, true},
      {"board slid away", false, false, false},
      {"board pops up during the pointer", false, true, true},
  };
  findAction(bar.menu(), "电子教鞭")->trigger();
  pointer::Tform9& toolbar = *windows.toolbar();
  toolbar.setStartDelay(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board->popUp();
    if (!c.boardDown) {  // the mouse sent it away: still "shown", off the screen
      QMouseEvent away(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
      QApplication::sendEvent(board, &away);
      ASSERT_LT(board->y(), -board->height() + 1);
    }
    hint->hoverOpen();
    ASSERT_TRUE(waitFor([&] { return hint->isVisible(); }));

    toolbar.jiaobianstart();
    ASSERT_TRUE(toolbar.active());
    EXPECT_TRUE(rig->state.pointerActive());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(board->isVisible() && board->y() > -board->height(), false);
    if (c.boardMeanwhile) {
      board->popUp();
      QApplication::processEvents();
      EXPECT_FALSE(board->isVisible());
    }
    EXPECT_FALSE(hint->opening());
    // The mouse crosses the bar: the hint does not open over the drawing.
    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), bar.mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &over);
    EXPECT_FALSE(hint->opening());
    EXPECT_FALSE(hint->isVisible());

    toolbar.jiaobianend();
    EXPECT_FALSE(rig->state.pointerActive());
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(board->isVisible() && board->slidingDown(), c.boardBack);
    board->hide();
  }
}
