// The screenshot window driven as a teacher would, offscreen: the bar hidden before the capture
// and back after, the crosshair and the rectangle with their readouts, a drag or a double-click
// saved through the save dialog, and every way a save can go wrong.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <filesystem>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "tools/ui/screenshot_window.h"
#include "tools_ui_support.h"

using namespace tools_ui_test;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;
using tools::TjietuForm;

namespace {

// fromStdString reads its input as UTF-8, so the path has to be converted to that first. The
// result serves both as a scripted answer and inside expected messages.
QString q(const std::filesystem::path& p) { return QString::fromStdString(common::pathToUtf8(p)); }

// The fixture holds one window and what it did to its surroundings. The hooks and the capture
// callback write into one event list, so tests can compare their order, and scripted prompts stand
// in for the dialogs.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application();
    screen = QGuiApplication::primaryScreen()->geometry();
    // The picture has the screen's size, so a point in the window is the same pixel in the picture
    // and expected results can be cut out with the mouse coordinates.
    picture = blockScreen(screen.size());
  }
  void TearDown() override {
    // A window that finished has already destroyed itself and the pointer is null. One that a test
    // left open is closed here, while the members its callbacks use still exist.
    if (window) window->close();
    settle();
  }

  // Starts a screenshot and waits until the frozen screen is up.
  void open(int delayMs = 0) {
    TjietuForm::Hooks hooks;
    hooks.hideBar = [this] {
      events.push_back("hide bar");
      barShown = false;
    };
    hooks.showBarAgain = [this] {
      events.push_back("show bar");
      barShown = true;
    };
    hooks.proposedName = [] { return QStringLiteral("1703班 数学 2026年3月5日8时4分9秒"); };
    window = new TjietuForm(
        prompts,
        [this](QRect r) {
          // The bar's state is noted at the moment of the capture, so a bar still on screen shows
          // up as a different event text.
          events.push_back(barShown ? "capture with the bar shown" : "capture");
          EXPECT_EQ(r, screen);
          return picture;
        },
        hooks);
    window->start(delayMs);
    // The window appears only after the event loop has run the delayed capture, so this keeps
    // processing events, for up to three seconds. The pointer is tested first because the window
    // may destroy itself meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(window && window->isVisible(), 3000);
  }

  void dragSelect(QPoint from, QPoint to) {
    hover(window, from);
    press(window, from);
    // A stop halfway gives the window more than one move, as a real drag does, so the selection
    // has to follow the pointer and not just take the first move.
    dragTo(window, (from + to) / 2);
    dragTo(window, to);
    release(window, to);
    settle();
  }

  QRect screen;
  QImage picture;
  ScriptedPrompts prompts;
  // QPointer becomes null when the window is destroyed, which is how the tests see that it has
  // gone and not merely been hidden.
  QPointer<TjietuForm> window;
  std::vector<std::string> events;
  bool barShown = true;
  TempDir dir;
};

TEST_F(ScreenshotTest, TheBarLeavesBeforeTheCaptureAndComesBackAtTheEnd) {
  TjietuForm::Hooks hooks;
  hooks.hideBar = [this] { barShown = false; events.push_back("hide bar"); };
  hooks.showBarAgain = [this] { events.push_back("show bar"); };
  window = new TjietuForm(prompts, [this](QRect) {
    events.push_back(barShown ? "capture with the bar shown" : "capture");
    return picture;
  }, hooks);
  // A delay long enough for one round of events to pass before the capture, so that the state
  // between hiding and capturing can be checked.
  window->start(300);
  QCoreApplication::processEvents();
  // The program goes on while the bar leaves the screen; nothing is captured yet.
  EXPECT_EQ(events, std::vector<std::string>{"hide bar"});
  EXPECT_FALSE(window->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(window->isVisible(), 3000);
  EXPECT_EQ(window->geometry(), screen);
  EXPECT_EQ(window->fullscreen(), picture);
  // No file name has been scripted, so the save dialog returns as cancelled; the window must still
  // close and bring back the bar, without a message.
  doubleClick(window, {10, 10});  // the dialog is cancelled
  settle();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(events, (std::vector<std::string>{"hide bar", "capture", "show bar"}));
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ScreenshotTest, ADraggedRectangleIsSavedFromTheCleanCapture) {
  open();
  const QPoint from(100, 80), to(300, 200);
  hover(window, from);
  press(window, from);
  dragTo(window, to);
  // On screen the frame is drawn over the picture…
  const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int marked = 0;
  // Counts the changed pixels along the rectangle's top edge. Only more than a quarter, 50 of 200,
  // must differ, so gaps in the line or pixels that already had its colour do not fail the test.
  for (int x = from.x(); x < to.x(); ++x) marked += shown.pixel(x, from.y()) != picture.pixel(x, from.y());
  EXPECT_GT(marked, (to.x() - from.x()) / 4);
  // The size is the plain difference of the corners, 300 - 100 by 200 - 80. A QRect built from the
  // two points would include both and give 201 by 121.
  EXPECT_EQ(window->readout()->text(), "长：200 宽：120  \n");
  // The answer must be ready before the release, because the release is what opens the save
  // dialog.
  prompts.saveNames = {q(dir / "part.bmp")};
  release(window, to);
  settle();
  // …but the saved picture is the capture's pixels alone.
  const QImage saved(q(dir / "part.bmp"));
  ASSERT_EQ(saved.size(), QSize(200, 120));
  // A bitmap loses nothing, so every pixel can be compared; a trace of the frame or readout would
  // show. Converting first keeps a different pixel format of the loaded file out of the
  // comparison.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture.copy(100, 80, 200, 120));
  ASSERT_EQ(prompts.dialogs.size(), 1u);
  EXPECT_EQ(prompts.dialogs[0].title, "保存图像文件");
  EXPECT_EQ(prompts.dialogs[0].filter, "JPEG Image File (*.jpg);;Bitmaps (*.bmp)");
  EXPECT_EQ(prompts.dialogs[0].proposed, "1703班 数学 2026年3月5日8时4分9秒");
  EXPECT_FALSE(prompts.dialogs[0].confirmOverwrite);  // the window asks its own question
  EXPECT_EQ(prompts.messages, std::vector<QString>{"保存成功!  " + q(dir / "part.bmp")});
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(events.back(), "show bar");
}

TEST_F(ScreenshotTest, ANameWithoutExtensionGivesAJpegOfTheRectanglesSize) {
  open();
  prompts.saveNames = {q(dir / "shot")};
  dragSelect({300, 250}, {120, 90});  // bottom-right to top-left
  const QImage saved(q(dir / "shot.jpg"));
  ASSERT_EQ(saved.size(), QSize(180, 160));
  // The corners come in reverse order, so the expected cut starts at the smaller one, (120, 90),
  // and measures 300 - 120 by 250 - 90.
  const QImage expected = picture.copy(120, 90, 180, 160);
  for (QPoint p : {QPoint(5, 5), QPoint(90, 80), QPoint(170, 150)}) {
    const QColor a = saved.pixelColor(p), b = expected.pixelColor(p);
    // JPEG is lossy, so a few points are compared with some tolerance instead of whole pictures
    // for equality.
    EXPECT_NEAR(a.red(), b.red(), 8);
    EXPECT_NEAR(a.green(), b.green(), 8);
    EXPECT_NEAR(a.blue(), b.blue(), 8);
  }
}

TEST_F(ScreenshotTest, TheCrosshairReadoutFollowsThePointer) {
  open();
  hover(window, {100, 100});
  EXPECT_TRUE(window->readout()->isVisible());
  EXPECT_EQ(window->readout()->text(),
            "     (100,100)      \n双击截全屏，按下鼠标并移动截选定区域！ ");
  EXPECT_EQ(window->readout()->pos(), QPoint(105, 105));
  // Fifty pixels from the corner the readout no longer fits below and to the right, so it must
  // flip to the other side of the pointer. It keeps the same gap of 5, now measured from its own
  // far edges.
  const QPoint low(screen.width() - 50, screen.height() - 50);
  hover(window, low);
  const QSize l = window->readout()->size();
  EXPECT_EQ(window->readout()->pos(), low - QPoint(5 + l.width(), 5 + l.height()));
  // The crosshair lines cross the whole screen at the pointer.
  const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The points lie near the top and left edges, far from the pointer and its readout, so only
  // full-length lines can have changed them.
  EXPECT_NE(shown.pixel(low.x(), 3), picture.pixel(low.x(), 3));
  EXPECT_NE(shown.pixel(2, low.y()), picture.pixel(2, low.y()));
}

TEST_F(ScreenshotTest, AShortDragIsAClickAndTheWindowStays) {
  open();
  // Four pixels across is too little even with 300 down: a drag must be long enough in both
  // directions. The crosshair then moves to the point of release.
  dragSelect({100, 100}, {104, 400});
  EXPECT_TRUE(prompts.dialogs.empty());
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->selection().crosshair(), QPoint(104, 400));
}

TEST_F(ScreenshotTest, DoubleClickSavesTheWholeScreenOnce) {
  open();
  prompts.saveNames = {q(dir / "all.bmp")};
  // A real double-click arrives as press, release, double-click, release. Neither the first click
  // nor the last release may open a dialog of its own.
  press(window, {50, 50});
  release(window, {50, 50});
  doubleClick(window, {50, 50});
  release(window, {50, 50});
  settle();
  EXPECT_EQ(prompts.dialogs.size(), 1u);
  EXPECT_EQ(QImage(q(dir / "all.bmp")).convertToFormat(QImage::Format_RGB32), picture);
  EXPECT_TRUE(window.isNull());
}

TEST_F(ScreenshotTest, ADoubleClickDuringADragSavesTheWholeScreenAndTheReleaseNothingMore) {
  open();
  // The second name is a trap: if the release also saved the dragged rectangle, it would take this
  // answer and leave a second file behind.
  prompts.saveNames = {q(dir / "all.bmp"), q(dir / "second.bmp")};
  press(window, {100, 100});
  dragTo(window, {300, 300});
  doubleClick(window, {300, 300});
  release(window, {300, 300});
  settle();
  EXPECT_EQ(prompts.dialogs.size(), 1u);
  EXPECT_EQ(QImage(q(dir / "all.bmp")).size(), screen.size());
  EXPECT_FALSE(std::filesystem::exists(dir / "second.bmp"));
}

TEST_F(ScreenshotTest, ADragThatLeavesTheScreenSavesUpToItsEdge) {
  open();
  prompts.saveNames = {q(dir / "edge.bmp")};
  const QPoint from(screen.width() - 100, screen.height() - 60);
  // The drag starts 100 by 60 pixels from the corner and ends far outside, so the selection is cut
  // to those 100 by 60 and gets no empty margin.
  dragSelect(from, from + QPoint(400, 300));
  const QImage saved(q(dir / "edge.bmp"));
  ASSERT_EQ(saved.size(), QSize(100, 60));
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture.copy(QRect(from, QSize(100, 60))));
}

TEST_F(ScreenshotTest, CancellingWritesNothingAndBringsTheBarBack) {
  open();
  dragSelect({10, 10}, {200, 200});
  EXPECT_EQ(prompts.dialogs.size(), 1u);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_TRUE(window.isNull());
  // The flag went false when the bar was hidden in open(), so only the hook that shows it again
  // can have set it back.
  EXPECT_TRUE(barShown);
}

TEST_F(ScreenshotTest, AnotherExtensionIsRefusedAndTheDialogComesBack) {
  open();
  // The first answer is refused and the second accepted, so one drag leads through two dialogs.
  // The second proposes the refused path, so the user corrects the name instead of typing it anew.
  prompts.saveNames = {q(dir / "shot.png"), q(dir / "shot.bmp")};
  dragSelect({10, 10}, {110, 60});
  ASSERT_EQ(prompts.dialogs.size(), 2u);
  EXPECT_EQ(prompts.dialogs[1].proposed, q(dir / "shot.png"));
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_TRUE(prompts.messages[0].contains(".jpg") && prompts.messages[0].contains(".bmp"));
  EXPECT_EQ(prompts.messages[1], "保存成功!  " + q(dir / "shot.bmp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
  EXPECT_EQ(QImage(q(dir / "shot.bmp")).size(), QSize(100, 50));
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenIsReportedAndAnotherPlaceAsked) {
  open();
  // An ordinary file takes the place of the parent folder. Writing below it fails whatever rights
  // the account has, which a read-only folder would not ensure.
  writeBytes(dir / "not a folder", "x");
  prompts.saveNames = {q(dir / "not a folder" / "shot.jpg"), q(dir / "shot.jpg")};
  dragSelect({10, 10}, {110, 60});
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_TRUE(prompts.messages[0].startsWith("保存失败："));
  EXPECT_EQ(prompts.messages[1], "保存成功!  " + q(dir / "shot.jpg"));
  EXPECT_EQ(QImage(q(dir / "shot.jpg")).size(), QSize(100, 50));
}

TEST_F(ScreenshotTest, RefusingToOverwriteKeepsTheFileAndCloses) {
  open();
  // The content is plain text, so any write to the file, even of a partial picture, would change
  // it and be noticed.
  writeBytes(dir / "old.jpg", "last week");
  prompts.answerYes = false;
  prompts.saveNames = {q(dir / "old.jpg")};
  dragSelect({10, 10}, {110, 60});
  // Refusing ends the screenshot like a cancel, without a message, unlike a wrong extension or a
  // failed write, which ask for another name.
  EXPECT_EQ(prompts.questions, std::vector<QString>{"文件已存在，覆盖替换此文件吗？"});
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(readBytes(dir / "old.jpg"), "last week");
  EXPECT_TRUE(window.isNull());
}

TEST_F(ScreenshotTest, AScreenThatCannotBeCapturedIsReported) {
  TjietuForm::Hooks hooks;
  hooks.showBarAgain = [this] { events.push_back("show bar"); };
  // A null image stands for the failed capture. The hook that hides the bar is left unset, yet the
  // one that shows it again must still run on this path.
  window = new TjietuForm(prompts, [](QRect) { return QImage(); }, hooks);
  window->start(0);
  // Either sign will do, as the report may be seen before or after the window goes; the exact
  // state is checked once the events have settled.
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull() || !prompts.messages.empty(), 3000);
  settle();
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(events, std::vector<std::string>{"show bar"});
}

}  // namespace
