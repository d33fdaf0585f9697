// The pointer toolbar and canvas driven as a teacher would, offscreen, with a recording OS
// layer, an injected screen capture and scripted answers to the dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointingDevice>
#include <QScreen>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <fstream>
#include <functional>

#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"
#include "platform/fake/fake_platform.h"
#include "../session/session_rig.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/grip.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/selection_toolbar.h"
#include "pointer/text_and_marks.h"
#include "pointer/ui/text_box.h"
#include "pointer/tool.h"
#include "pointer/ui/toolbar_window.h"

using namespace pointer;

namespace {

using testing_util::application;

// A recognisable capture: white with a grey band on top.
QImage screenWithGreyTop(QRect screen) {
  QImage img(screen.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(128, 128, 128));
  return img;
}

class PointerWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    rig.prompts.colour = QColor(Qt::blue);
    // lessontimer.ini as the program keeps it: the toolbar's stored places are written there.
    rig.state.setSettingsFile(rig.ctx.file(common::files::kMainSettings));
    windows = std::make_unique<PointerWindows>(rig.ctx, rig.state, rig.prompts, screenWithGreyTop);
    windows->open();
    bar = windows->toolbar();
    bar->setStartDelay(0);
  }
  void TearDown() override {
    // A canvas the test stopped is deleted later: it goes now, while the windows and the
    // context its hooks and its timer use still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void key(QWidget* w, Qt::Key k, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
  }
  void drag(QWidget* w, QPoint a, QPoint b) {
    QTest::mousePress(w, Qt::LeftButton, {}, a);
    QMouseEvent m1(QEvent::MouseMove, (a + b) / 2, w->mapToGlobal((a + b) / 2), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &m1);
    QMouseEvent m2(QEvent::MouseMove, b, w->mapToGlobal(b), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(w, &m2);
    QTest::mouseRelease(w, Qt::LeftButton, {}, b);
  }
  QRgb pixel(int x, int y) { return bar->canvas()->model().picture().pixel(x, y) & 0xFFFFFF; }

  testing_util::TempDir dir;
  common::Random random;
  testing_util::SessionRig rig{dir.path(), &random};
  platform::FakePlatform& fake = rig.fake;
  testing_util::ScriptedPrompts& dialogs = rig.prompts;
  std::unique_ptr<PointerWindows> windows;
  Tform9* bar = nullptr;
};

}  // namespace

TEST_F(PointerWindowsTest, StartDrawUndoAndStopWithEscape) {
  EXPECT_TRUE(windows->isOpen());
  bar->jiaobianstart();
  ASSERT_NE(bar->canvas(), nullptr);
  EXPECT_TRUE(bar->active());
  EXPECT_EQ(bar->button("SpeedButton1")->text(), QString("关\n闭"));
  EXPECT_FALSE(bar->button("SpeedButton23")->isEnabled());
  EXPECT_FALSE(bar->button("SpeedButton79")->isEnabled());
  EXPECT_TRUE(bar->panel("Panel6")->isVisible());

  bar->button("SpeedButton9")->click();  // straight line
  EXPECT_EQ(bar->session().tool(), 2);
  drag(bar->canvas(), {100, 200}, {300, 200});
  EXPECT_EQ(pixel(200, 200), 0xFF0000u);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(pixel(200, 200), 0xFFFFFFu);
  EXPECT_FALSE(bar->button("SpeedButton23")->isEnabled());
  EXPECT_TRUE(bar->button("SpeedButton79")->isEnabled());

  EXPECT_GT(bar->session().history().memoryBytes(), 0u);
  key(bar->canvas(), Qt::Key_Escape);
  EXPECT_FALSE(bar->active());
  EXPECT_EQ(bar->canvas(), nullptr);
  EXPECT_EQ(bar->button("SpeedButton1")->text(), QString("启\n动"));
  EXPECT_EQ(bar->session().history().memoryBytes(), 0u);  // an idle pointer holds no pictures
}

TEST_F(PointerWindowsTest, TheBrandLabelAndZoomNeverEnterThePicture) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  const QImage before = canvas->model().picture().copy();
  bar->button("SpeedButton3")->click();  // zoom in
  EXPECT_TRUE(bar->button("SpeedButton77")->isEnabled());
  bar->button("SpeedButton10")->click();  // rectangle
  drag(canvas, {200, 200}, {400, 350});
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(canvas->model().picture(), before);
  bar->button("SpeedButton77")->click();
  EXPECT_FALSE(bar->button("SpeedButton77")->isEnabled());
  EXPECT_EQ(canvas->model().view().topLeft(), QPoint(0, 0));
}

TEST_F(PointerWindowsTest, HotKeyTogglesAndReturnsAfterTheToolbarIsClosed) {
  ASSERT_EQ(fake.calls.empty(), false);
  fake.pressHotKey(bar->HotKeyId);
  EXPECT_TRUE(bar->active());
  fake.pressHotKey(bar->HotKeyId);
  EXPECT_FALSE(bar->active());
  // Closing while active stops the pointer; the next start works again.
  fake.pressHotKey(bar->HotKeyId);
  ASSERT_TRUE(bar->active());
  windows->close();
  EXPECT_FALSE(bar->active());
  EXPECT_FALSE(windows->isOpen());
  windows->open();
  fake.pressHotKey(bar->HotKeyId);  // registered again when shown
  EXPECT_TRUE(bar->active());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, KeysSwatchAndWidthBox) {
  key(bar, Qt::Key_5, "5");
  EXPECT_EQ(bar->session().pen().linewidth, 5);
  EXPECT_EQ(bar->widthBox()->currentText(), QString("5"));
  key(bar, Qt::Key_G, "g");
  EXPECT_EQ(bar->session().pen().linecolor, 0x008000u);
  key(bar, Qt::Key_R, "r");
  EXPECT_EQ(bar->session().pen().linecolor, 0x0000FFu);
  bar->swatchClick();
  EXPECT_EQ(bar->session().pen().linecolor, 0x0000FFu);  // red again
  bar->swatchClick();
  EXPECT_EQ(bar->session().pen().linecolor, 0x008000u);  // then green
  bar->widthTextChanged("abc");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], QString("数据必须是自然数，1-500，请重新输入！"));
  EXPECT_EQ(bar->session().pen().linewidth, 5);
  bar->widthTextChanged("0");
  EXPECT_EQ(bar->session().pen().linewidth, 5);
  bar->widthTextChanged("25");
  EXPECT_EQ(bar->session().pen().linewidth, 25);
  // The colour reaches the next stroke.
  bar->jiaobianstart();
  key(bar->canvas(), Qt::Key_V, "v");
  EXPECT_EQ(bar->session().tool(), 2);
  key(bar->canvas(), Qt::Key_3, "3");
  drag(bar->canvas(), {100, 300}, {300, 300});
  EXPECT_EQ(pixel(200, 300), 0x008000u);
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, SaveReportsOnlyWhatWasWritten) {
  testing_util::TempDir dir;
  bar->jiaobianstart();
  dialogs.saveAs = QString::fromStdString((dir / "课堂板书").string());
  bar->savePicture();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  const QString saved = QString::fromStdString((dir / "课堂板书.jpg").string());
  EXPECT_EQ(dialogs.messages.back(), "保存成功!  " + saved);
  EXPECT_EQ(QImage(saved).size(), QImage(bar->canvas()->model().picture()).size());

  dialogs.answerYes = false;  // an existing file is kept unless the teacher agrees
  bar->savePicture();
  EXPECT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.messages.size(), 1u);

  dialogs.saveAs = QString::fromStdString((dir / "x.png").string());
  bar->savePicture();
  EXPECT_FALSE(dialogs.messages.back().contains("保存成功"));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

  dialogs.saveAs = QString::fromStdString((dir / "missing" / "a.jpg").string());
  bar->savePicture();
  EXPECT_FALSE(dialogs.messages.back().contains("保存成功"));
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, OpenPictureCentresItOrReportsTheFailure) {
  testing_util::TempDir dir;
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  ASSERT_TRUE(photo.save(QString::fromStdString((dir / "photo.BMP").string()), "BMP"));
  std::ofstream(dir / "broken.jpg") << "not a picture";
  bar->jiaobianstart();
  const QSize screen = bar->canvas()->model().pictureSize();
  dialogs.open = QString::fromStdString((dir / "broken.jpg").string());
  const int before = bar->session().history().ncancel();
  bar->openPicture();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(bar->session().history().ncancel(), before);  // nothing recorded for a failed open
  dialogs.open = QString::fromStdString((dir / "photo.BMP").string());
  bar->openPicture();
  EXPECT_EQ(pixel(screen.width() / 2, screen.height() / 2), 0x0000FFu);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, DraggingTheStartButtonMovesTheToolbarWithoutStarting) {
  QToolButton* start = bar->button("SpeedButton1");
  const QPoint before = bar->pos();
  QTest::mousePress(start, Qt::LeftButton, {}, QPoint(5, 5));
  QMouseEvent m(QEvent::MouseMove, QPointF(5, 35), start->mapToGlobal(QPointF(5, 35)), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(start, &m);
  QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(5, 35));
  EXPECT_FALSE(bar->active());
  EXPECT_EQ(bar->y(), before.y() + 30);
  // A click (under 10 pixels) starts it.
  QTest::mousePress(start, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(8, 8));
  EXPECT_TRUE(bar->active());
  bar->jiaobianend();
}

// Every way of starting and stopping, again and again, leaves the strip as its layout has it:
// the figure panel's button works while the tool row area shows, and opens the panel. The
// start waits for the toolbar to leave the screen, as on a real desktop, so a start button's
// release is over before the canvas exists.
TEST_F(PointerWindowsTest, EveryStartLeavesTheFigurePanelButtonWorking) {
  QToolButton* start = bar->button("SpeedButton1");
  auto clickStart = [&] {
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(6, 6));
  };
  auto hotKey = [&] { fake.pressHotKey(bar->HotKeyId); };
  auto escape = [&] { key(bar->canvas(), Qt::Key_Escape); };
  struct Path {
    const char* name;
    std::function<void()> start, stop;
  };
  const std::vector<Path> paths = {
      {"start button, stop button", clickStart, clickStart},
      {"start button, Escape", clickStart, escape},
      {"hot key, stop button", hotKey, clickStart},
      {"start button, hot key", clickStart, hotKey},
      {"direct start, stop button", [&] { bar->jiaobianstart(); }, clickStart},
  };
  bar->setStartDelay(100);
  for (const Path& path : paths) {
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(testing::Message() << path.name << ", round " << round);
      path.start();
      QTRY_VERIFY(bar->active());
      QToolButton* figures = bar->button("SpeedButton49");
      EXPECT_TRUE(figures->isVisible());
      EXPECT_TRUE(figures->isEnabled());
      EXPECT_TRUE(bar->panel("Panel6")->isVisible());
      figures->click();
      EXPECT_TRUE(bar->panel("Panel19")->isVisible());
      EXPECT_TRUE(figures->isChecked());
      bar->button("SpeedButton70")->click();  // polygon, a member of the figure panel
      EXPECT_EQ(bar->session().tool(), 126);
      EXPECT_FALSE(bar->panel("Panel19")->isVisible());
      EXPECT_FALSE(figures->isChecked());
      bar->button("SpeedButton8")->click();  // back to the free pen for the next round
      path.stop();
      EXPECT_FALSE(bar->active());
      EXPECT_FALSE(figures->isVisible());
    }
  }
}

// The swatch's hint is a plain tooltip, readable whatever the swatch's colour.
TEST_F(PointerWindowsTest, TheSwatchsHintIsNotDrawnInTheSwatchsColour) {
  bar->jiaobianstart();
  QWidget* swatch = bar->findChild<QLabel*>("Image1");
  ASSERT_NE(swatch, nullptr);
  for (const QColor colour : {QColor(0, 0, 0), QColor(0, 0, 255), QColor(200, 0, 0)}) {
    SCOPED_TRACE(colour.name().toStdString());
    bar->chooseColor(common::makeColor(colour.red(), colour.green(), colour.blue()));
    QToolTip::showText(swatch->mapToGlobal(QPoint(5, 5)), swatch->toolTip(), swatch);
    QWidget* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "qtooltip_label" && w->isVisible()) tip = w;
    ASSERT_NE(tip, nullptr);
    const QImage shot = tip->grab().toImage();
    int likeSwatch = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        likeSwatch += std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                      std::abs(c.blue() - colour.blue()) < 40;
      }
    EXPECT_LT(likeSwatch, shot.width() * shot.height() / 2);
    QToolTip::hideText();
  }
  bar->jiaobianend();
}

// Dragged by its handle near a side of the screen, the toolbar snaps to it.
TEST_F(PointerWindowsTest, TheToolbarSnapsToTheScreensEdges) {
  QToolButton* start = bar->button("SpeedButton1");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  struct Case {
    const char* name;
    int fromTop;   // the toolbar's top before the drag, below the screen's top
    int dragBy;    // vertical drag
    int settles;   // the top afterwards, below the screen's top
  };
  const Case cases[] = {
      {"to 15 below the top", 300, -285, 0},
      {"to 20 below the top", 300, -280, 0},
      {"to 21 below the top", 300, -279, 21},
      {"past the top", 300, -310, 0},
      {"near the bottom", 300, screen.height() - bar->height() - 300 - 12, screen.height() - bar->height()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->move(bar->x(), screen.top() + c.fromTop);
    const QPointF pressed = start->mapToGlobal(QPointF(5, 5));
    QTest::mousePress(start, Qt::LeftButton, {}, QPoint(5, 5));
    for (const int step : {c.dragBy / 2, c.dragBy}) {
      QMouseEvent m(QEvent::MouseMove, QPointF(5, 5 + step), pressed + QPointF(0, step), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(start, &m);
    }
    QTest::mouseRelease(start, Qt::LeftButton, {}, QPoint(5, 5 + c.dragBy));
    EXPECT_FALSE(bar->active());
    EXPECT_EQ(bar->y(), screen.top() + c.settles);
  }
}

// After a stop the toolbar slides to the edge; the pointer over its start button, a tool
// button, a board button or the swatch stops the slide where it is.
TEST_F(PointerWindowsTest, HoverOverTheToolbarStopsItsSlide) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  for (const char* name : {"SpeedButton1", "SpeedButton8", "Panel2", "Image1", "UpDown1"}) {
    SCOPED_TRACE(name);
    bar->jiaobianstart();
    bar->jiaobianend();  // the slide starts
    bar->move(screen.right() - 700, bar->y());
    const int from = bar->x();
    QTRY_VERIFY(bar->x() > from);  // sliding
    QWidget* w = bar->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w, &enter);
    const int stopped = bar->x();
    QTest::qWait(80);
    EXPECT_EQ(bar->x(), stopped);
  }
}

TEST_F(PointerWindowsTest, DropDownsOpenTheirPanelAndPressTheirAnchor) {
  bar->jiaobianstart();
  EXPECT_FALSE(bar->button("SpeedButton9")->isHidden());  // straight line
  EXPECT_EQ(bar->button("SpeedButton9")->toolTip(), QString("画直线"));
  // Every drop-down: its arrow opens the panel, a member chooses its tool, closes the panel
  // (which would otherwise cover the buttons below it) and presses the button it hangs under.
  struct Case {
    const char *arrow, *panel, *member;
    int code;
    const char* anchor;
  };
  const Case cases[] = {
      {"SpeedButton27", "Panel5", "SpeedButton28", 66, "SpeedButton16"},     // small eraser
      {"SpeedButton30", "Panel9", "SpeedButton36", 40, "SpeedButton11"},
      {"SpeedButton31", "Panel8", "SpeedButton35", 440, "SpeedButton19"},
      {"SpeedButton32", "Panel16", "SpeedButton62", 331, "SpeedButton20"},   // transparent red
      {"SpeedButton33", "Panel15", "SpeedButton21", 9, "SpeedButton10"},
      {"SpeedButton40", "Panel17", "SpeedButton39", 20, "SpeedButton9"},
      {"SpeedButton41", "Panel18", "SpeedButton43", 121, "SpeedButton24"},
      {"SpeedButton60", "Panel7", "SpeedButton61", 1161, "SpeedButton59"},   // border fill
      {"SpeedButton80", "Panel27", "SpeedButton83", 1003, "SpeedButton8"},   // highlighter 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    bar->button(c.arrow)->click();
    ASSERT_TRUE(bar->panel(c.panel)->isVisible());
    for (QToolButton* b : bar->panel(c.panel)->findChildren<QToolButton*>())
      EXPECT_FALSE(b->isHidden()) << b->objectName().toStdString();
    bar->button(c.member)->click();
    EXPECT_EQ(bar->session().tool(), c.code);
    EXPECT_EQ(bar->canvas()->model().toolCode(), c.code);
    EXPECT_FALSE(bar->panel(c.panel)->isVisible());
    EXPECT_TRUE(bar->button(c.anchor)->isChecked());
  }
  // A highlighter shows its own width, 20; the colour-changing line shows the pen's again.
  bar->button("SpeedButton8")->click();
  bar->chooseWidth(3);
  bar->button("SpeedButton80")->click();
  bar->button("SpeedButton82")->click();
  EXPECT_EQ(bar->session().tool(), 1002);
  EXPECT_EQ(bar->session().pen().highlighterWidth, 20);
  EXPECT_EQ(bar->widthBox()->currentText(), QString("20"));
  bar->button("SpeedButton80")->click();
  bar->button("SpeedButton81")->click();
  EXPECT_EQ(bar->session().tool(), 1001);
  EXPECT_EQ(bar->session().pen().linewidth, 3);
  EXPECT_EQ(bar->widthBox()->currentText(), QString("3"));
  // Another arrow closes the open panel, the pens' panel too.
  bar->button("SpeedButton80")->click();
  bar->button("SpeedButton33")->click();
  EXPECT_FALSE(bar->panel("Panel27")->isVisible());
  bar->button("SpeedButton30")->click();
  EXPECT_FALSE(bar->panel("Panel15")->isVisible());
  EXPECT_TRUE(bar->panel("Panel9")->isVisible());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, MenuSettingsReachTheTools) {
  bar->menuItem("N4")->trigger();
  EXPECT_EQ(bar->session().pen().mylinestyle, LineStyle::Dash);
  bar->menuItem("N12")->trigger();
  EXPECT_EQ(bar->session().pen().penmode, MixMode::Not);
  bar->menuItem("N10")->trigger();
  EXPECT_FALSE(bar->session().pen().angleSnap);
  bar->menuItem("N21")->trigger();
  EXPECT_EQ(bar->session().pen().mybrushstyle, Qt::VerPattern);
  // Smooth ink starts on, and its checked item turns it off and on again.
  QAction* smooth = bar->menuItem("SmoothInk");
  ASSERT_NE(smooth, nullptr);
  EXPECT_EQ(smooth->text(), "平滑笔迹");
  EXPECT_TRUE(smooth->isCheckable());
  EXPECT_TRUE(smooth->isChecked());
  EXPECT_TRUE(bar->session().pen().smoothInk);
  smooth->trigger();
  EXPECT_FALSE(bar->session().pen().smoothInk);
  smooth->trigger();
  EXPECT_TRUE(bar->session().pen().smoothInk);
  EXPECT_TRUE(bar->menuItem("N2")->isVisible() == false);
  bar->menuItem("N1")->trigger();
  EXPECT_FALSE(windows->isOpen());
}

TEST_F(PointerWindowsTest, DockedOpeningShowsOnlyTheTabAndTheSlideCollapsesAfterAStop) {
  windows->close();
  rig.state.setForm9Place(0, 5000);  // a top below the screen
  windows->openDocked();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(windows->isOpen());
  EXPECT_TRUE(windows->docked());
  EXPECT_EQ(bar->x(), screen.right() + 1 - bar->button("BitBtn1")->width());
  EXPECT_EQ(bar->y(), screen.height() - 100);
  EXPECT_NEAR(bar->windowOpacity(), 80 / 255.0, 0.01);

  bar->jiaobianstart();
  EXPECT_NEAR(bar->windowOpacity(), 220 / 255.0, 0.01);
  bar->move(screen.left() + 101, bar->y());
  bar->jiaobianend();
  // From far left the slide shrinks it to the tab when it passes screen width − 160.
  EXPECT_TRUE(bar->sliding());
  for (int i = 0; i < 1000 && bar->sliding(); ++i) bar->Timer1Timer();
  EXPECT_EQ(bar->x(), screen.right() + 1 - bar->button("BitBtn1")->width());
  EXPECT_NEAR(bar->windowOpacity(), 80 / 255.0, 0.01);

  // Stopped at the edge: it slides the last pixels and stays in use until Timer3.
  bar->jiaobianstart();
  bar->jiaobianend();
  for (int i = 0; i < 1000 && bar->sliding(); ++i) bar->Timer1Timer();
  EXPECT_GE(bar->x(), screen.right() + 1 - 15);
  EXPECT_NEAR(bar->windowOpacity(), 220 / 255.0, 0.01);
  EXPECT_GE(bar->timer3Interval(), 90'000);  // 90 to 120 seconds later it shrinks to the tab
  EXPECT_LT(bar->timer3Interval(), 120'000);
  bar->Timer3Timer();
  EXPECT_EQ(bar->x(), screen.right() + 1 - bar->button("BitBtn1")->width());
  EXPECT_NEAR(bar->windowOpacity(), 80 / 255.0, 0.01);
}

TEST_F(PointerWindowsTest, EscapeOnTheToolbarStopsAndTheHintFollowsN17) {
  bar->jiaobianstart();
  bar->button("SpeedButton10")->click();
  TForm11* canvas = bar->canvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
  QMouseEvent m(QEvent::MouseMove, QPointF(300, 250), canvas->mapToGlobal(QPointF(300, 250)),
                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &m);
  EXPECT_FALSE(canvas->hintLabel()->isHidden());
  EXPECT_EQ(canvas->hintLabel()->text(), QString("宽：200  高：150"));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_TRUE(canvas->hintLabel()->isHidden());
  bar->menuItem("N17")->trigger();  // hints off
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(100, 100));
  QApplication::sendEvent(canvas, &m);
  EXPECT_TRUE(canvas->hintLabel()->isHidden());
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 250));
  // The brand clock.
  EXPECT_TRUE(canvas->brandPanel()->findChild<QLabel*>("Label25")->text().startsWith("晴川讲台通 "));
  key(bar, Qt::Key_Escape);
  EXPECT_FALSE(bar->active());
}

// Escape belongs to the toolbar and the canvas: in another window of the program (the
// roll-call display) it stays that window's key and the pointer goes on.
TEST_F(PointerWindowsTest, EscapeInAnotherWindowOfTheProgramLeavesThePointerOn) {
  bar->jiaobianstart();
  ASSERT_TRUE(bar->active());
  struct EscapeCatcher : QWidget {
    int escapes = 0;
    void keyPressEvent(QKeyEvent* e) override {
      if (e->key() == Qt::Key_Escape) ++escapes;
    }
  } display;
  display.show();
  key(&display, Qt::Key_Escape);
  EXPECT_TRUE(bar->active());
  EXPECT_EQ(display.escapes, 1);
  key(bar->canvas(), Qt::Key_Escape);
  EXPECT_FALSE(bar->active());
}

TEST(Grip, DraggingTheHandleMovesItsPanel) {
  application();
  QWidget window;
  window.resize(800, 600);
  auto* panel = new QWidget(&window);
  panel->setGeometry(100, 100, 200, 40);
  auto* grip = new Grip(panel);
  grip->move(2, 2);
  QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(3, 3));
  QMouseEvent m(QEvent::MouseMove, QPointF(53, 23), grip->mapToGlobal(QPointF(53, 23)),
                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(grip, &m);
  QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(53, 23));
  EXPECT_EQ(panel->pos(), QPoint(150, 120));
  EXPECT_EQ(grip->text(), QString(" || "));
}

TEST_F(PointerWindowsTest, PaletteDialogAndWholePageFill) {
  bar->button("Button1")->click();
  EXPECT_TRUE(bar->panel("Panel4")->isVisible());
  bar->button("Panel14")->click();  // blue cell
  EXPECT_EQ(bar->session().pen().linecolor, 0xFF0000u);
  EXPECT_FALSE(bar->panel("Panel4")->isVisible());
  QLabel* swatch = bar->findChild<QLabel*>("Image1");
  ASSERT_NE(swatch, nullptr);
  QTest::mouseDClick(swatch, Qt::LeftButton);
  EXPECT_EQ(bar->session().pen().linecolor, common::makeColor(0, 0, 255));  // what the dialog answered
  bar->button("UpDown1")->click();
  EXPECT_EQ(bar->widthBox()->currentText(), QString::number(bar->session().pen().linewidth));

  bar->jiaobianstart();
  key(bar, Qt::Key_Y, "y");
  bar->button("SpeedButton76")->click();  // 全页填充: one history step
  EXPECT_EQ(pixel(10, 100), 0xFFFF00u);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(bar->canvas()->model().picture(), bar->canvas()->model().capture());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, EveryToolCodeHasItsButtonWithTheCataloguesHint) {
  const auto all = bar->findChildren<QToolButton*>();
  for (const ToolInfo& t : toolCatalogue()) {
    int found = 0;
    for (QToolButton* b : all) {
      if (b->property("code").toInt() != t.code) continue;
      ++found;
      EXPECT_EQ(b->toolTip(), QString(t.hint)) << t.code;
      EXPECT_FALSE(b->isHidden()) << t.code;
    }
    EXPECT_EQ(found, 1) << t.code;
  }
}

TEST_F(PointerWindowsTest, TheDefaultFreePenDrawsAsSoonAsThePointerStarts) {
  EXPECT_EQ(bar->session().tool(), 1);
  EXPECT_FALSE(bar->button("SpeedButton8")->isHidden());
  EXPECT_TRUE(bar->button("SpeedButton8")->isChecked());
  EXPECT_EQ(bar->button("SpeedButton8")->toolTip(), QString("自由画"));
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  const QImage before = canvas->model().picture().copy();
  drag(canvas, {100, 200}, {300, 260});  // through (200, 230)
  for (QPoint p : {QPoint(100, 200), QPoint(150, 215), QPoint(200, 230), QPoint(300, 260)})
    EXPECT_EQ(pixel(p.x(), p.y()), 0xFF0000u) << p.x() << "," << p.y();
  EXPECT_EQ(pixel(200, 250), 0xFFFFFFu);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  bar->button("SpeedButton23")->click();  // one undo takes the whole stroke
  EXPECT_EQ(canvas->model().picture(), before);

  // 'c' brings the free pen back after another tool.
  key(canvas, Qt::Key_V, "v");
  EXPECT_EQ(bar->session().tool(), 2);
  key(canvas, Qt::Key_C, "c");
  EXPECT_EQ(bar->session().tool(), 1);
  EXPECT_TRUE(bar->button("SpeedButton8")->isChecked());

  // The pens' drop-down now offers the hand-dashed pen.
  EXPECT_FALSE(bar->button("SpeedButton80")->isHidden());
  bar->button("SpeedButton80")->click();
  EXPECT_TRUE(bar->panel("Panel27")->isVisible());
  bar->button("SpeedButton86")->click();
  EXPECT_EQ(bar->session().tool(), 1005);
  EXPECT_EQ(canvas->model().toolCode(), 1005);
  drag(canvas, {100, 400}, {400, 400});
  int red = 0, white = 0;
  for (int x = 100; x < 400; ++x) (pixel(x, 400) == 0xFF0000u ? red : white)++;
  EXPECT_GT(red, 150);   // dashes of 16
  EXPECT_GT(white, 80);  // gaps of 8
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, OptionPanelsFollowTheToolAndRefuseBadValuesWithoutAMessage) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  auto panel = [&](const char* name) { return canvas->findChild<QWidget*>(name); };
  bar->selectTool(108);
  QWidget* p108 = panel("Panel108");
  ASSERT_NE(p108, nullptr);
  EXPECT_TRUE(p108->isVisible());
  EXPECT_FALSE(panel("Panel104")->isVisible());
  EXPECT_EQ(p108->x(), (canvas->width() - p108->width()) / 2);
  EXPECT_EQ(p108->y(), canvas->height() - 41 - 100);
  EXPECT_NE(p108->findChild<Grip*>(), nullptr);

  auto type = [](QComboBox* box, const QString& text) {
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
  };
  auto* angle = canvas->findChild<QComboBox*>("ComboBox108");
  type(angle, "90");
  EXPECT_EQ(angle->currentText(), QString("60"));
  EXPECT_EQ(bar->session().options().baseAngle, 60);
  angle->lineEdit()->selectAll();
  QTest::keyClicks(angle->lineEdit(), "4");  // still typing: nothing changes yet
  EXPECT_EQ(bar->session().options().baseAngle, 60);
  QTest::keyClicks(angle->lineEdit(), "5");
  QTest::keyClick(angle->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(bar->session().options().baseAngle, 45);
  angle->lineEdit()->selectAll();
  QTest::keyClicks(angle->lineEdit(), "ab");
  emit angle->lineEdit()->editingFinished();  // the edit ends when the canvas takes the focus
  EXPECT_EQ(angle->currentText(), QString("45"));
  EXPECT_TRUE(dialogs.messages.empty());

  // A check box switches its spacing box; 泛音 brings the overtone rows.
  bar->selectTool(106);
  EXPECT_TRUE(panel("Panel106")->isVisible());
  EXPECT_FALSE(p108->isVisible());
  auto* horizontal = canvas->findChild<QCheckBox*>("CheckBox1061");
  horizontal->click();
  EXPECT_FALSE(bar->session().options().gridHorizontal);
  EXPECT_FALSE(canvas->findChild<QComboBox*>("ComboBox1061")->isEnabled());
  bar->selectTool(123);
  auto* overtone = canvas->findChild<QComboBox*>("ComboBox1231a");
  EXPECT_FALSE(overtone->isVisible());
  canvas->findChild<QCheckBox*>("CheckBox123")->click();
  EXPECT_TRUE(overtone->isVisible());
  EXPECT_EQ(overtone->currentText(), QString::number(bar->session().options().overtone1Multiple));

  // The table's panel comes with the tool; a tool without options shows none.
  bar->selectTool(91);
  EXPECT_TRUE(panel("Panel8")->isVisible());
  bar->selectTool(2);
  for (const char* name : {"Panel8", "Panel104", "Panel106", "Panel107", "Panel108", "Panel109",
                           "Panel114", "Panel115", "Panel123", "Panel124", "Panel125"}) {
    EXPECT_FALSE(panel(name)->isVisible()) << name;
  }
  // A press on the canvas shows the panel of the current tool.
  bar->session().selectTool(104);
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_TRUE(panel("Panel104")->isVisible());

  // The values outlive the canvas.
  bar->jiaobianend();
  bar->jiaobianstart();
  bar->selectTool(108);
  EXPECT_EQ(bar->canvas()->findChild<QComboBox*>("ComboBox108")->currentText(), QString("45"));
  EXPECT_FALSE(bar->canvas()->findChild<QCheckBox*>("CheckBox1061")->isChecked());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, FigureToolsFromThePanelsWithTheirHintsCursorsAndStateReset) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  QLabel* hint = canvas->hintLabel();
  auto click = [&](QPoint p) {
    QTest::mousePress(canvas, Qt::LeftButton, {}, p);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, p);
  };
  // The figure panel holds the built tools; the protractor's button shows its instructions at
  // the top of the screen, centred, even with hints off.
  bar->menuItem("N17")->trigger();  // hints off
  EXPECT_FALSE(bar->button("SpeedButton49")->isHidden());
  bar->button("SpeedButton49")->click();
  EXPECT_TRUE(bar->panel("Panel19")->isVisible());
  bar->button("SpeedButton69")->click();  // protractor
  EXPECT_EQ(bar->session().tool(), 125);
  EXPECT_FALSE(bar->panel("Panel19")->isVisible());
  EXPECT_TRUE(canvas->findChild<QWidget*>("Panel125")->isVisible());
  ASSERT_FALSE(hint->isHidden());
  EXPECT_TRUE(hint->text().startsWith("量角器"));
  EXPECT_EQ(hint->x(), (canvas->width() - hint->width()) / 2);
  EXPECT_EQ(hint->y(), 0);
  bar->menuItem("N17")->trigger();  // hints on

  // A polygon: its hint stays between clicks, below the middle when clicked in the upper half;
  // the cursor says whether a click ends it.
  bar->button("SpeedButton49")->click();
  bar->button("SpeedButton70")->click();  // polygon
  EXPECT_TRUE(hint->isHidden());
  click({100, 100});
  ASSERT_FALSE(hint->isHidden());
  EXPECT_EQ(hint->text(), QString("开始绘制多边形，请点击多边形的端点。"));
  EXPECT_EQ(hint->y() + hint->height(), canvas->height() - 200);
  click({300, 100});
  QMouseEvent hover(QEvent::MouseMove, QPointF(305, 104), canvas->mapToGlobal(QPointF(305, 104)),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &hover);
  EXPECT_EQ(canvas->cursor().shape(), Qt::PointingHandCursor);
  const int steps = bar->session().history().ncancel();
  // Choosing the polygon again ends the one in progress where it is, as a step of its own.
  EXPECT_EQ(pixel(200, 100), 0xFF0000u);  // its edge is drawn as clicked
  bar->button("SpeedButton49")->click();
  bar->button("SpeedButton70")->click();
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);
  click({200, 250});
  click({400, 250});
  click({203, 253});
  EXPECT_EQ(bar->session().history().ncancel(), steps + 2);
  EXPECT_EQ(pixel(200, 100), 0xFF0000u);
  EXPECT_EQ(pixel(300, 250), 0xFF0000u);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());

  // The drop-downs now offer the arc, the sector, the table and the mirror.
  for (const char* name : {"SpeedButton84", "SpeedButton87", "SpeedButton89", "SpeedButton39"})
    EXPECT_FALSE(bar->button(name)->isHidden()) << name;
  bar->button("SpeedButton33")->click();
  bar->button("SpeedButton89")->click();
  EXPECT_EQ(bar->session().tool(), 91);
  EXPECT_TRUE(canvas->findChild<QWidget*>("Panel8")->isVisible());
  EXPECT_TRUE(bar->button("SpeedButton10")->isChecked());  // the anchor shows the family
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, EyedropperPicksTheColourAndHandsBackToTheFreePen) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  bar->button("SpeedButton60")->click();  // fills and eyedropper
  ASSERT_TRUE(bar->panel("Panel7")->isVisible());
  bar->button("SpeedButton78")->click();
  EXPECT_EQ(bar->session().tool(), 117);
  const int steps = bar->session().history().ncancel();
  drag(canvas, {100, 100}, {100, 10});  // released on the grey band of the capture
  EXPECT_EQ(bar->session().pen().linecolor, common::makeColor(128, 128, 128));
  EXPECT_EQ(bar->session().tool(), 1);
  EXPECT_EQ(canvas->model().toolCode(), 1);
  EXPECT_TRUE(bar->button("SpeedButton8")->isChecked());
  EXPECT_EQ(bar->session().history().ncancel(), steps);
  // The seed fill from the main row fills with that colour (as far as its step limit goes on
  // this big white screen); one undo takes it back.
  bar->button("SpeedButton59")->click();
  EXPECT_EQ(bar->session().tool(), 116);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 300));
  EXPECT_EQ(pixel(300, 300), 0x808080u);
  EXPECT_EQ(pixel(0, 300), 0x808080u);
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(pixel(300, 300), 0xFFFFFFu);
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, TextBoxOpensAtThePressAndWritesItsTextOnCommitAsOneStep) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  TextBox* box = canvas->textBox();
  ASSERT_NE(box, nullptr);
  bar->button("SpeedButton12")->click();  // text
  EXPECT_EQ(bar->session().tool(), 5);
  bar->chooseColor(0xFF0000);  // blue
  const int steps = bar->session().history().ncancel();
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 400));
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->x(), 300);
  EXPECT_EQ(box->y(), 400 - box->Edit1()->height() / 2);
  EXPECT_EQ(box->Edit1()->text(), QString("  "));
  EXPECT_EQ(bar->session().history().ncancel(), steps);  // the press wrote nothing
  const int narrow = box->Edit1()->width();
  box->Edit1()->setText("  " + QString(40, QChar('W')));
  EXPECT_GT(box->Edit1()->width(), narrow);  // grows with the text
  EXPECT_LE(box->geometry().right(), canvas->width());
  // Keys typed go into the box, not to the toolbar's shortcuts.
  box->Edit1()->setText("  ");
  box->Edit1()->setFocus();
  QTest::keyClicks(box->Edit1(), "r5");
  EXPECT_EQ(box->Edit1()->text(), QString("  r5"));
  EXPECT_EQ(bar->session().pen().linewidth, 4);
  QTest::keyClick(box->Edit1(), Qt::Key_Return);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  int blue = 0;
  for (int y = 395; y < 430; ++y)
    for (int x = 300; x < 360; ++x) blue += (pixel(x, y) & 0x0000FF) > 0x80 && (pixel(x, y) & 0xFF0000) < 0x800000;
  EXPECT_GT(blue, 10);
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(pixel(320, 410), 0xFFFFFFu);

  // "×" drops the text; so does a press elsewhere on the canvas.
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 600));
  box->Edit1()->setText("  dropped");
  box->SpeedButton1b()->click();
  EXPECT_FALSE(box->isVisible());
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 700));
  box->Edit1()->setText("  dropped too");
  bar->selectTool(2);
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(800, 800));
  EXPECT_FALSE(box->isVisible());
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(800, 800));
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);  // nothing written by either

  // The font button: the chosen font stays for the next text.
  bar->selectTool(5);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(300, 500));
  dialogs.onExec = [](QDialog& d) {
    auto* fd = dynamic_cast<QFontDialog*>(&d);
    ASSERT_NE(fd, nullptr);
    QFont big = fd->currentFont();
    big.setPointSize(45);
    fd->setCurrentFont(big);
    d.accept();
  };
  box->SpeedButton1()->click();
  EXPECT_EQ(box->textFont().pointSize(), 45);
  EXPECT_GT(box->Edit1()->height(), QFontMetrics(pointer::textFont(4)).height() + 10);
  box->SpeedButton1a()->click();  // only the two spaces: nothing to write
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);
  bar->jiaobianend();
}

// While the text box has the keyboard every key is the box's: text keys are text (not width,
// colour, tool or zoom commands), arrows move the text cursor (the picture does not pan), and
// Escape drops the text and leaves the pointer up with the drawing on screen.
TEST_F(PointerWindowsTest, KeysInAnOpenTextBoxAreTheBoxs) {
  struct Case {
    Qt::Key key;
    const char* typed;  // the key's text
    const char* text;   // the field afterwards (it starts as "  ab", cursor at the end)
    int cursor;         // the text cursor afterwards
    bool open;          // the box is still open
  };
  const Case cases[] = {
      {Qt::Key_5, "5", "  ab5", 5, true},            // width 5 on the canvas
      {Qt::Key_R, "r", "  abr", 5, true},            // red on the canvas
      {Qt::Key_C, "c", "  abc", 5, true},            // free pen on the canvas
      {Qt::Key_V, "v", "  abv", 5, true},            // straight line on the canvas
      {Qt::Key_Plus, "+", "  ab+", 5, true},         // zoom in on the canvas
      {Qt::Key_Minus, "-", "  ab-", 5, true},        // zoom out on the canvas
      {Qt::Key_Left, "", "  ab", 3, true},
      {Qt::Key_Right, "", "  ab", 4, true},          // already at the end: still not a pan
      {Qt::Key_Up, "", "  ab", 0, true},
      {Qt::Key_Down, "", "  ab", 4, true},
      {Qt::Key_PageDown, "", "  ab", 4, true},
      {Qt::Key_Escape, "", "  ab", 4, false},
  };
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  TextBox* box = canvas->textBox();
  bar->button("SpeedButton9")->click();  // a line to keep on the screen
  drag(canvas, {100, 200}, {300, 200});
  ASSERT_EQ(pixel(200, 200), 0xFF0000u);
  bar->button("SpeedButton12")->click();  // text
  canvas->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(canvas));
  const int steps = bar->session().history().ncancel();
  const QRect view = canvas->model().view();
  for (const Case& c : cases) {
    SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(400, 500));
    ASSERT_TRUE(box->isVisible());
    box->Edit1()->setText("  ab");
    box->Edit1()->setFocus();
    ASSERT_TRUE(box->hasKeyboard());
    // As a keyboard delivers it: to the window's focus widget, through the application.
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, QString::fromLatin1(c.typed));
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    EXPECT_TRUE(bar->active());
    EXPECT_EQ(box->isVisible(), c.open);
    EXPECT_EQ(box->Edit1()->text(), QString(c.text));
    EXPECT_EQ(box->Edit1()->cursorPosition(), c.cursor);
    EXPECT_EQ(bar->session().pen().linewidth, 4);
    EXPECT_EQ(bar->session().pen().linecolor, common::Color{0x0000FF});
    EXPECT_EQ(bar->session().tool(), 5);
    EXPECT_EQ(canvas->model().view(), view);
    EXPECT_EQ(pixel(200, 200), 0xFF0000u);
    EXPECT_EQ(bar->session().history().ncancel(), steps);
  }
  // The dropped box gave the keyboard back: Escape now ends the pointer.
  ASSERT_FALSE(box->isVisible());
  key(QApplication::focusWidget() ? QApplication::focusWidget() : canvas, Qt::Key_Escape);
  EXPECT_FALSE(bar->active());
}

// The text's size follows the width chosen, also for a box already open; a font chosen in the
// font dialog keeps its family.
TEST_F(PointerWindowsTest, TheTextSizeFollowsTheWidth) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  TextBox* box = canvas->textBox();
  bar->button("SpeedButton12")->click();  // text
  for (const int width : {4, 9, 1, 20}) {
    SCOPED_TRACE(width);
    bar->chooseWidth(width);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(400, 500));
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->textFont().pixelSize(), textFont(width).pixelSize());
    EXPECT_EQ(box->Edit1()->font().pixelSize(), textFont(width).pixelSize());
  }
  // Open at width 20; the width box's down arrow twice makes it 18 and the open field follows.
  const int tall = box->Edit1()->height();
  bar->button("UpDown1Down")->click();
  bar->button("UpDown1Down")->click();
  EXPECT_EQ(box->Edit1()->font().pixelSize(), textFont(18).pixelSize());
  EXPECT_LT(box->Edit1()->height(), tall);
  bar->jiaobianend();
}

// The highlighters have a width of their own: choosing one shows it in the width box, a width
// chosen then is theirs, and the pens and lines keep the width the teacher set.
TEST_F(PointerWindowsTest, TheHighlightersKeepTheirOwnWidth) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  QComboBox* box = bar->findChild<QComboBox*>("ComboBox1");
  auto redInColumn = [&](int x, int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y) n += pixel(x, y) == 0xFF0000u;
    return n;
  };
  auto choose = [&](const char* arrow, const char* tool) {
    if (arrow) bar->button(arrow)->click();
    bar->button(tool)->click();
  };
  bar->chooseWidth(7);
  struct Step {
    const char* arrow;
    const char* tool;
    int code;
    const char* shown;    // the width box afterwards
    int penWidth;         // the width pens and lines draw with
    int highlighter;      // the highlighters' width
  };
  const Step steps[] = {
      {"SpeedButton80", "SpeedButton82", 1002, "20", 7, 20},
      {nullptr, "SpeedButton9", 2, "7", 7, 20},
      {"SpeedButton80", "SpeedButton83", 1003, "20", 7, 20},
      {nullptr, "SpeedButton8", 1, "7", 7, 20},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tool);
    choose(s.arrow, s.tool);
    EXPECT_EQ(bar->session().tool(), s.code);
    EXPECT_EQ(box->currentText(), QString(s.shown));
    EXPECT_EQ(bar->session().pen().linewidth, s.penWidth);
    EXPECT_EQ(bar->session().pen().highlighterWidth, s.highlighter);
  }
  // A width chosen while a highlighter is the tool is the highlighter's.
  choose("SpeedButton80", "SpeedButton82");
  bar->button("UpDown1Down")->click();
  EXPECT_EQ(bar->session().pen().highlighterWidth, 19);
  EXPECT_EQ(bar->session().pen().linewidth, 7);
  drag(canvas, {100, 300}, {500, 300});
  EXPECT_GE(redInColumn(300, 200, 400), 4 * 19);  // the band: four times its width
  choose(nullptr, "SpeedButton8");
  EXPECT_EQ(box->currentText(), QString("7"));
  drag(canvas, {100, 700}, {500, 700});
  const int pen = redInColumn(300, 600, 800);
  EXPECT_GE(pen, 6);
  EXPECT_LE(pen, 9);
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, TickAndCrossFromTheirButtons) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  bar->button("SpeedButton13")->click();
  EXPECT_EQ(bar->session().tool(), 7);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(400, 400));
  EXPECT_EQ(pixel(395, 414), 0x00A000u);
  bar->button("SpeedButton14")->click();
  EXPECT_EQ(bar->session().tool(), 8);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(600, 400));
  EXPECT_EQ(pixel(600, 400), 0xDC0000u);
  bar->button("SpeedButton23")->click();
  EXPECT_EQ(pixel(600, 400), 0xFFFFFFu);
  EXPECT_EQ(pixel(395, 414), 0x00A000u);
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, SelectionToolbarFollowsTheSelectionAndRunsItsOperations) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  SelectionToolbar* panel3 = canvas->selectionToolbar();
  ASSERT_NE(panel3, nullptr);
  EXPECT_FALSE(panel3->isVisible());
  EXPECT_EQ(panel3->controls().SpeedButton7->toolTip(), QString("放大选区图像"));
  EXPECT_EQ(panel3->controls().ComboBox1->currentText(), QString("45"));
  EXPECT_EQ(panel3->controls().ComboBox1->count(), 17 + 35 + 2);
  bar->chooseColor(0x000000);
  bar->selectTool(2);
  drag(canvas, {420, 300}, {580, 300});  // a black line to work on
  bar->button("SpeedButton26")->click();
  EXPECT_EQ(bar->session().tool(), 88);
  const int steps = bar->session().history().ncancel();
  drag(canvas, {400, 250}, {600, 350});
  const Selection& sel = canvas->model().selection();
  ASSERT_TRUE(sel.active());
  EXPECT_EQ(bar->session().history().ncancel(), steps);  // selecting draws nothing
  ASSERT_TRUE(panel3->isVisible());
  EXPECT_EQ(panel3->y(), 350 + 20);  // below the selection, centred under it
  EXPECT_EQ(panel3->x(), 400 + (200 - panel3->width()) / 2);
  EXPECT_TRUE(panel3->controls().SpeedButton19->isVisible());  // "库": into the custom gallery

  panel3->controls().SpeedButton7->click();  // zoom in: 200 × 100 → 240 × 120
  EXPECT_EQ(sel.box().rect(), QRect(380, 240, 240, 120));
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);
  EXPECT_TRUE(bar->button("SpeedButton23")->isEnabled());
  EXPECT_EQ(panel3->y(), 360 + 20);  // it followed
  panel3->controls().SpeedButton8->click();
  panel3->controls().SpeedButton9->click();  // 90 left
  EXPECT_EQ(sel.box().rect().size(), QSize(96, 192));

  // Letters in the angle box turn nothing and give way to the last angle; an empty box too.
  const QRect before = sel.box().rect();
  const int turned = bar->session().history().ncancel();
  panel3->controls().ComboBox1->setCurrentText("abc");
  panel3->controls().SpeedButton12->click();
  EXPECT_EQ(panel3->controls().ComboBox1->currentText(), QString("45"));
  EXPECT_EQ(sel.box().rect(), before);
  EXPECT_EQ(bar->session().history().ncancel(), turned);
  EXPECT_TRUE(dialogs.messages.empty());
  panel3->controls().ComboBox1->setCurrentText("");
  panel3->controls().SpeedButton12->click();
  EXPECT_EQ(sel.box().rect(), before);
  panel3->controls().ComboBox1->setCurrentText("-90");  // typed: a quarter back, counter-clockwise
  panel3->controls().SpeedButton12->click();
  EXPECT_EQ(sel.box().rect().size(), QSize(192, 96));
  EXPECT_EQ(bar->session().history().ncancel(), turned + 1);

  // The palette recolours and closes; its swatch keeps the colour.
  panel3->controls().Button1->click();
  ASSERT_TRUE(panel3->Panel5()->isVisible());
  EXPECT_EQ(panel3->Panel5()->x(), panel3->x() + panel3->width());
  panel3->Panel5()->findChild<QToolButton*>("Panel08")->click();  // green
  EXPECT_FALSE(panel3->Panel5()->isVisible());
  EXPECT_EQ(panel3->swatch(), QColor(0, 128, 0));
  const QRect box = sel.box().rect();
  int green = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) green += pixel(x, y) == 0x008000u;
  EXPECT_GT(green, 50);
  dialogs.colour = QColor(0, 0, 255);
  panel3->controls().Button1->click();
  panel3->Panel5()->findChild<QToolButton*>("Panel6")->click();  // the colour dialog
  EXPECT_EQ(panel3->swatch(), QColor(0, 0, 255));

  // Every step so far undoes one at a time; the selection goes with the first undo.
  bar->button("SpeedButton23")->click();
  EXPECT_FALSE(sel.active());
  EXPECT_FALSE(panel3->isVisible());
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, SelectionMovesByDragAndTheKnobWritesItsAngle) {
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  SelectionToolbar* panel3 = canvas->selectionToolbar();
  bar->chooseColor(0x000000);
  bar->selectTool(33);
  drag(canvas, {450, 450}, {550, 500});  // a black box
  bar->selectTool(88);
  drag(canvas, {400, 400}, {600, 550});
  ASSERT_TRUE(canvas->model().selection().active());
  const int steps = bar->session().history().ncancel();
  // While dragged the toolbar steps aside; at the release it comes back under the new place.
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(500, 475));
  QMouseEvent m(QEvent::MouseMove, QPoint(700, 575), canvas->mapToGlobal(QPoint(700, 575)), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &m);
  EXPECT_FALSE(panel3->isVisible());
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(700, 575));
  EXPECT_TRUE(panel3->isVisible());
  EXPECT_EQ(canvas->model().selection().box().rect(), QRect(600, 500, 200, 150));
  EXPECT_EQ(pixel(700, 575), 0x000000u);
  EXPECT_EQ(pixel(500, 475), 0xFFFFFFu);
  EXPECT_EQ(bar->session().history().ncancel(), steps + 1);

  // The knob, 40 pixels above the middle of the top edge: a quarter turn clockwise.
  const QPoint centre(700, 575);
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(700, 460));
  const QPoint to = pointer::polar(centre, 300, 100);
  QMouseEvent turn(QEvent::MouseMove, to, canvas->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &turn);
  EXPECT_EQ(panel3->controls().ComboBox1->currentText(), QString("30"));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
  EXPECT_EQ(bar->session().history().ncancel(), steps + 2);
  EXPECT_GT(canvas->model().selection().box().rect().height(), 150);

  // A press outside with another tool only drops the selection.
  bar->selectTool(1);
  QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_FALSE(canvas->model().selection().active());
  EXPECT_FALSE(panel3->isVisible());
  EXPECT_EQ(pixel(200, 150), 0xFFFFFFu);
  bar->jiaobianend();
}

TEST_F(PointerWindowsTest, SelectionSavesAsAPictureByTheSaveRulesAndThroughTheGalleryHook) {
  testing_util::TempDir files;
  std::vector<QSize> components;
  bar->setSelectionComponentSaver([&](const QImage& picture, QWidget* parent) {
    components.push_back(picture.size());
    EXPECT_EQ(parent, bar->canvas());
  });
  bar->jiaobianstart();
  TForm11* canvas = bar->canvas();
  SelectionToolbar* panel3 = canvas->selectionToolbar();
  bar->selectTool(88);
  drag(canvas, {300, 300}, {420, 380});
  ASSERT_TRUE(panel3->isVisible());
  ASSERT_TRUE(panel3->controls().SpeedButton19->isVisible());
  panel3->controls().SpeedButton19->click();
  ASSERT_EQ(components.size(), 1u);
  EXPECT_EQ(components[0], QSize(120, 80));

  dialogs.saveAs = QString::fromStdString((files / "选区").string());
  dialogs.messages.clear();
  panel3->controls().SpeedButton15->click();
  const QString saved = QString::fromStdString((files / "选区.jpg").string());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages.back(), "保存成功!  " + saved);
  EXPECT_EQ(QImage(saved).size(), QSize(120, 80));
  // A BMP is asked about before it replaces a file, like a JPEG.
  const QString bmp = QString::fromStdString((files / "选区.bmp").string());
  dialogs.saveAs = bmp;
  panel3->controls().SpeedButton15->click();
  EXPECT_EQ(QImage(bmp).size(), QSize(120, 80));
  dialogs.answerYes = false;
  const size_t asked = dialogs.questions.size();
  panel3->controls().SpeedButton15->click();
  EXPECT_EQ(dialogs.questions.size(), asked + 1);
  dialogs.saveAs = QString::fromStdString((files / "选区.png").string());
  panel3->controls().SpeedButton15->click();
  EXPECT_FALSE(dialogs.messages.back().contains("保存成功"));
  EXPECT_FALSE(std::filesystem::exists(files / "选区.png"));
  dialogs.saveAs.clear();  // cancelled: nothing
  const size_t said = dialogs.messages.size();
  panel3->controls().SpeedButton15->click();
  EXPECT_EQ(dialogs.messages.size(), said);
  bar->jiaobianend();
}

// A finger on the toolbar works as the mouse: a finger drawn down "启动" moves the toolbar
// without starting, a tap on it starts the pointer.
TEST_F(PointerWindowsTest, TouchOnTheToolbarTapsAsAClickAndDragsAsTheMouse) {
  QPointingDevice* finger = QTest::createTouchDevice();
  bar->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
  QToolButton* start = bar->button("SpeedButton1");
  // The finger's place on the screen; the toolbar under it moves as it is dragged.
  const QPoint screenAt = start->mapToGlobal(QPoint(5, 5));
  auto on = [&](QPoint offset) { return bar->mapFromGlobal(screenAt + offset); };
  const QPoint before = bar->pos();
  QTest::touchEvent(bar, finger).press(0, on({0, 0}));
  QTest::touchEvent(bar, finger).move(0, on({0, 15}));
  QTest::touchEvent(bar, finger).move(0, on({0, 30}));
  QTest::touchEvent(bar, finger).release(0, on({0, 30}));
  EXPECT_FALSE(bar->active());
  EXPECT_EQ(bar->y(), before.y() + 30);
  const QPoint tap = start->mapTo(bar, QPoint(5, 5));
  QTest::touchEvent(bar, finger).press(0, tap);
  QTest::touchEvent(bar, finger).release(0, tap);
  EXPECT_TRUE(bar->active());
  bar->jiaobianend();
}

// Stopping keeps the annotated screen: a JPEG named as the save command proposes, in "板书"
// of the data folder, written off the window thread; nothing when no drawing is left on the
// screen, nor when the teacher switched it off.
TEST_F(PointerWindowsTest, StoppingKeepsTheAnnotatedScreenInTheBoardFolder) {
  enum class Stop { Escape, HotKey, Button };
  struct Case {
    const char* what;
    std::function<void()> act;
    Stop stop;
    bool kept;
  };
  auto line = [this] {
    bar->button("SpeedButton9")->click();
    drag(bar->canvas(), {100, 200}, {300, 200});
  };
  const Case cases[] = {
      {"nothing drawn", [] {}, Stop::Escape, false},
      {"a line, Escape", line, Stop::Escape, true},
      {"a line, Alt+F8", line, Stop::HotKey, true},
      {"a line, 关闭", line, Stop::Button, true},
      {"a line undone", [&] { line(); bar->undo(); }, Stop::Escape, false},
      {"a line cleared", [&] { line(); bar->clearAll(); }, Stop::Escape, false},
      {"a line, then the whiteboard", [&] { line(); bar->showBoard(Board::White); }, Stop::Escape, true},
      {"only on the whiteboard (the board keeps it)", [&] { bar->showBoard(Board::White); line(); },
       Stop::Escape, false},
  };
  const std::filesystem::path folder = rig.ctx.file("板书");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder);
    bar->jiaobianstart();
    ASSERT_TRUE(bar->active());
    c.act();
    // The name holds the second of the stop; a slow machine may pass into the next one.
    const auto stopping = rig.clock.now();
    switch (c.stop) {
      case Stop::Escape: key(bar->canvas(), Qt::Key_Escape); break;
      case Stop::HotKey: fake.pressHotKey(bar->HotKeyId); break;
      case Stop::Button:
        QTest::mouseClick(bar->button("SpeedButton1"), Qt::LeftButton, {}, QPoint(5, 5));
        break;
    }
    ASSERT_FALSE(bar->active());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    bar->waitForAutoSave();
    const auto named = [&](auto when) {
      return folder / common::pathFromUtf8(common::proposedPictureName(
                          rig.state.settings().classname, rig.state.classnow(), when) + ".jpg");
    };
    std::filesystem::path file = named(stopping);
    if (!std::filesystem::exists(file)) file = named(rig.clock.now());
    EXPECT_EQ(std::filesystem::exists(file), c.kept);
    if (!c.kept) {
      EXPECT_FALSE(std::filesystem::exists(folder));
      continue;
    }
    EXPECT_EQ(bar->lastAutoSave(), file);
    // The screen as annotated: a red line on the white capture below its grey band.
    const QImage saved(QString::fromStdString(common::pathToUtf8(file)));
    ASSERT_FALSE(saved.isNull());
    bool red = false;
    for (int y = 0; y < saved.height() && !red; ++y) {
      for (int x = 0; x < saved.width() && !red; ++x) {
        const QColor p = saved.pixelColor(x, y);
        red = p.red() > 200 && p.green() < 80 && p.blue() < 80;
      }
    }
    EXPECT_TRUE(red);
    EXPECT_LT(saved.pixelColor(2, 2).green(), 160);
    EXPECT_GT(saved.pixelColor(saved.width() - 3, saved.height() - 3).green(), 230);
  }
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PointerWindowsTest, TheBoardFolderAndTheSwitchFromTheMenu) {
  const std::filesystem::path folder = rig.ctx.file("板书");
  QAction* keep = bar->menuItem("N26");
  ASSERT_NE(keep, nullptr);
  EXPECT_EQ(keep->text(), QString("自动保存板书"));
  EXPECT_TRUE(keep->isCheckable());
  EXPECT_TRUE(keep->isChecked());  // on by default
  bar->menuItem("N27")->trigger();
  EXPECT_EQ(fake.calls.back(), "openPath " + common::pathToUtf8(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(folder);

  // Switched off: stored at once, and a stop with a drawing keeps nothing.
  keep->trigger();
  EXPECT_FALSE(bar->autoSave());
  EXPECT_FALSE(rig.state.settings().fautosave);
  EXPECT_FALSE(common::loadMainSettings(common::IniFile(rig.ctx.file(common::files::kMainSettings))).fautosave);
  bar->jiaobianstart();
  bar->button("SpeedButton9")->click();
  drag(bar->canvas(), {100, 200}, {300, 200});
  key(bar->canvas(), Qt::Key_Escape);
  bar->waitForAutoSave();
  EXPECT_FALSE(std::filesystem::exists(folder));

  // A toolbar made later (the next run) starts with the stored switch.
  windows = std::make_unique<PointerWindows>(rig.ctx, rig.state, rig.prompts, screenWithGreyTop);
  windows->open();
  EXPECT_FALSE(windows->toolbar()->menuItem("N26")->isChecked());
  EXPECT_FALSE(windows->toolbar()->autoSave());
}

// A picture that cannot be written is reported by a notice, without a box that waits.
TEST_F(PointerWindowsTest, AFailedKeepIsReportedWithoutStoppingTheLesson) {
  std::ofstream(rig.ctx.file("板书")) << "a file where the folder should be";
  bar->jiaobianstart();
  bar->button("SpeedButton9")->click();
  drag(bar->canvas(), {100, 200}, {300, 200});
  key(bar->canvas(), Qt::Key_Escape);
  bar->waitForAutoSave();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("板书没有自动保存：")) << dialogs.messages[0].toStdString();
  EXPECT_EQ(dialogs.notices.size(), 1u);
}

// The session knows while the canvas covers the screen, so that the program's other floating
// windows step aside; every way of ending the pointer clears it.
TEST_F(PointerWindowsTest, TheSessionKnowsWhileThePointerIsUp) {
  EXPECT_FALSE(rig.state.pointerActive());
  std::vector<session::Change> changes;
  QObject::connect(&rig.state, &session::SessionState::changed,
                   [&](session::Change what) { changes.push_back(what); });
  bar->jiaobianstart();
  EXPECT_TRUE(rig.state.pointerActive());
  key(bar->canvas(), Qt::Key_Escape);
  EXPECT_FALSE(rig.state.pointerActive());
  fake.pressHotKey(bar->HotKeyId);
  EXPECT_TRUE(rig.state.pointerActive());
  windows->close();  // "退出" of the toolbar's menu, or the bar's command
  EXPECT_FALSE(rig.state.pointerActive());
  EXPECT_EQ(std::count(changes.begin(), changes.end(), session::Change::PointerActive), 4);
}

// An option panel never takes a press aimed at the canvas: a stroke that comes near the panel
// sends it clear of the stroke, so that the next press there reaches the canvas. A panel the
// teacher dragged by its grip stays where it was put; far from the pen it stays at its place.
TEST_F(PointerWindowsTest, AnOptionPanelMovesClearOfWhereThePenWorks) {
  struct Case {
    const char* what;
    // The stroke, relative to the panel's place.
    std::function<std::pair<QPoint, QPoint>(const QRect& panel)> stroke;
    bool draggedFirst;
    bool moves;
  };
  const Case cases[] = {
      {"a stroke far above", [](const QRect&) { return std::pair{QPoint(100, 100), QPoint(300, 150)}; },
       false, false},
      {"a stroke across the panel",
       [](const QRect& p) {
         return std::pair{QPoint(p.left() - 100, p.center().y()), QPoint(p.right() + 100, p.center().y())};
       },
       false, true},
      {"a stroke just beside it",
       [](const QRect& p) { return std::pair{QPoint(p.left() - 20, p.top()), QPoint(p.left() - 20, p.bottom())}; },
       false, true},
      {"a stroke across a panel the teacher dragged",
       [](const QRect& p) {
         return std::pair{QPoint(p.left() - 100, p.center().y()), QPoint(p.right() + 100, p.center().y())};
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->jiaobianstart();
    TForm11* canvas = bar->canvas();
    bar->selectTool(108);
    QWidget* panel = canvas->findChild<QWidget*>("Panel108");
    ASSERT_TRUE(panel->isVisible());
    if (c.draggedFirst) {
      Grip* grip = panel->findChild<Grip*>();
      QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(3, 3));
      QMouseEvent m(QEvent::MouseMove, QPointF(3, -197), grip->mapToGlobal(QPointF(3, -197)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(grip, &m);
      QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(3, -197));
    }
    const QRect before = panel->geometry();
    const auto [from, to] = c.stroke(before);
    drag(canvas, from, to);
    const QRect strokeArea = QRect(from, to).normalized();
    if (!c.moves) {
      EXPECT_EQ(panel->geometry(), before);
    } else {
      EXPECT_NE(panel->geometry(), before);
      EXPECT_FALSE(panel->geometry().intersects(strokeArea));
      EXPECT_TRUE(canvas->rect().contains(panel->geometry()));
      // A press where the panel was, on the stroke, now lands on the canvas.
      const QPoint where = (from + to) / 2;
      QWidget* under = canvas->childAt(where);
      EXPECT_TRUE(under == nullptr || (under != panel && !panel->isAncestorOf(under)));
    }
    bar->jiaobianend();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
