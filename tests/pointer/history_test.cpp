#include <gtest/gtest.h>

#include "canvas_fixture.h"

using namespace pointer_test;

namespace {
// Stroke i: a horizontal line at y = 10 + 10·i.
void stroke(Canvas& c, int i) { c.drag(2, {20, 10 + 10 * i}, {300, 10 + 10 * i}); }
bool hasStroke(const Canvas& c, int i) { return c.at(150, 10 + 10 * i) == kRedRgb; }
}  // namespace

TEST(History, StartsWithUndoDisabledAndTheFirstDrawingCanBeUndone) {
  Canvas c;
  EXPECT_EQ(c.history.ncancel(), 1);  // position 0 at show, 1 from the clear all
  EXPECT_FALSE(c.history.undoEnabled());
  EXPECT_FALSE(c.history.redoEnabled());
  stroke(c, 1);
  EXPECT_TRUE(c.history.undoEnabled());
  c.model.undo();
  EXPECT_FALSE(hasStroke(c, 1));
  EXPECT_EQ(c.model.picture(), c.model.capture());
  EXPECT_FALSE(c.history.undoEnabled());  // below position 2
  EXPECT_TRUE(c.history.redoEnabled());
  c.model.redo();
  EXPECT_TRUE(hasStroke(c, 1));
  EXPECT_TRUE(c.history.undoEnabled());
  EXPECT_FALSE(c.history.redoEnabled());
}

// A hundred steps are kept: of 105 strokes (after the opening clear) the oldest steps are
// dropped, and 99 undos go back to the state after stroke 6.
TEST(History, AHundredAndFiveStrokesThenNinetyNineUndosShowTheStateAfterStrokeSix) {
  Canvas c(whitePicture(400, 1200));
  for (int i = 1; i <= 105; ++i) stroke(c, i);
  EXPECT_EQ(c.history.ncancel(), 100);
  for (int n = 0; n < 99; ++n) {
    EXPECT_TRUE(c.history.undoEnabled()) << n;
    c.model.undo();
  }
  EXPECT_FALSE(c.history.undoEnabled());
  EXPECT_EQ(c.history.ncancel(), 1);
  EXPECT_EQ(c.history.nundo(), 99);
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(hasStroke(c, i)) << i;
  for (int i = 7; i <= 105; ++i) EXPECT_FALSE(hasStroke(c, i)) << i;
  // Redo all the way: every stroke comes back in order.
  for (int n = 0; n < 99; ++n) {
    c.model.redo();
    EXPECT_TRUE(hasStroke(c, 7 + n)) << n;
    if (n < 98) {
      EXPECT_FALSE(hasStroke(c, 8 + n)) << n;
    }
  }
  for (int i = 1; i <= 105; ++i) EXPECT_TRUE(hasStroke(c, i)) << i;
  EXPECT_FALSE(c.history.redoEnabled());
  c.model.redo();  // nothing left to redo
  EXPECT_EQ(c.history.ncancel(), 100);
}

// Twenty-one strokes, all undone but the first: none was dropped (a history of 20 would have
// merged the first two).
TEST(History, TwentyOneStrokesAreAllUndoneOneByOne) {
  Canvas c;
  for (int i = 1; i <= 21; ++i) stroke(c, i);
  for (int i = 21; i >= 2; --i) {
    ASSERT_TRUE(c.history.undoEnabled()) << i;
    c.model.undo();
    EXPECT_FALSE(hasStroke(c, i)) << i;
    EXPECT_TRUE(hasStroke(c, i - 1)) << i;
  }
}

TEST(History, ANewActionDropsTheRedoSteps) {
  Canvas c;
  stroke(c, 1);
  stroke(c, 2);
  c.model.undo();
  stroke(c, 3);
  EXPECT_FALSE(c.history.redoEnabled());
  c.model.redo();
  EXPECT_TRUE(hasStroke(c, 3));
  EXPECT_FALSE(hasStroke(c, 2));
}

TEST(History, UndoWhileZoomedRestoresThePictureNotTheView) {
  Canvas c;
  stroke(c, 1);
  const QImage afterFirst = c.model.picture().copy();
  c.model.zoomIn();
  c.model.zoomIn();
  c.model.setTool(3);
  c.model.press({100, 100}, c.pen);
  c.model.move({200, 200}, c.pen);
  c.model.release({200, 200}, c.pen);
  EXPECT_NE(c.model.picture(), afterFirst);
  c.model.undo();
  EXPECT_EQ(c.model.picture(), afterFirst);  // exactly, zoom or no zoom
}

TEST(History, ClearAllIsOneStepAndCanBeUndone) {
  Canvas c;
  stroke(c, 1);
  stroke(c, 2);
  c.model.clearAll();
  EXPECT_EQ(c.model.picture(), c.model.capture());
  c.model.undo();
  EXPECT_TRUE(hasStroke(c, 1));
  EXPECT_TRUE(hasStroke(c, 2));
}

TEST(History, MemoryGrowsWithTheAreaDrawnNotTheScreen) {
  Canvas c(whitePicture(1920, 1080));
  for (int i = 1; i <= 25; ++i) stroke(c, i);
  const double frame = 1920.0 * 1080 * 4;
  EXPECT_LE(double(c.history.memoryBytes()) / (21 * frame), 0.1);
  EXPECT_GE(double(c.history.memoryBytes()), frame);  // position 0 is a whole frame
}

// A hundred steps of a lesson at 4K: only the tiles the strokes cross are kept, so the whole
// history stays near the one frame of position 0 instead of 101 frames.
TEST(History, AHundredStepsAt4KCostTheStrokesNotAHundredScreens) {
  Canvas c(whitePicture(3840, 2160));
  for (int i = 1; i <= 100; ++i) {
    const QPoint a(40 + 36 * (i % 10) * 10, 40 + 20 * i);
    c.drag(2, a, a + QPoint(300, 0));
  }
  EXPECT_EQ(c.history.ncancel(), 100);
  const double frame = 3840.0 * 2160 * 4;
  EXPECT_LE(double(c.history.memoryBytes()), 1.5 * frame);
  // Every step can still be taken back.
  for (int n = 0; n < 99; ++n) c.model.undo();
  EXPECT_EQ(c.history.ncancel(), 1);
  EXPECT_EQ(c.at(40 + 360 * 1 + 150, 60), kRedRgb);   // stroke 1 stays (position 1)
  EXPECT_EQ(c.at(40 + 360 * 2 + 150, 80), kWhiteRgb);  // stroke 2 is gone
}

TEST(History, OpenedPictureIsOneStepThatUndoAndRedoReplace) {
  Canvas c;
  stroke(c, 1);
  QImage photo(100, 50, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  const QRect placed = c.model.insertPicture(photo);
  EXPECT_EQ(placed, QRect(150, 125, 100, 50));  // own size, centred
  EXPECT_EQ(c.at(200, 150), 0x0000FFu);
  c.model.undo();
  EXPECT_EQ(c.at(200, 150), kWhiteRgb);
  EXPECT_TRUE(hasStroke(c, 1));
  c.model.redo();
  EXPECT_EQ(c.at(200, 150), 0x0000FFu);
}

TEST(View, ZoomPanAndMapping) {
  Canvas c;
  c.model.zoomIn();
  EXPECT_EQ(c.model.view(), QRect(-40, -30, 480, 360));
  EXPECT_TRUE(c.model.actualSizeEnabled());
  EXPECT_EQ(c.model.toPicture({240, 180}), QPoint(200, 150));
  c.model.actualSize();
  EXPECT_EQ(c.model.view(), QRect(0, 0, 400, 300));
  EXPECT_FALSE(c.model.actualSizeEnabled());
  c.model.panBy(10, 0);
  EXPECT_TRUE(c.model.actualSizeEnabled());
  c.model.actualSize();
  for (int i = 0; i < 200; ++i) c.model.zoomOut();
  EXPECT_LE(c.model.view().width(), 3);
  EXPECT_GT(c.model.view().width(), 0);
  const QRect small = c.model.view();
  c.model.zoomOut();
  EXPECT_EQ(c.model.view().size(), small.size());
}

TEST(View, ZoomInStopsAtTwentyTimesAndKeepsTheCentre) {
  // At 3840 × 2160 a width that grows by 1.2 per step leaves int range after some 77 steps.
  Canvas c(whitePicture(3840, 2160));
  for (int i = 0; i < 200; ++i) c.model.zoomIn();
  const QRect v = c.model.view();
  EXPECT_EQ(v.width(), 20 * 3840);
  EXPECT_EQ(v.height(), 20 * 2160);
  // The picture's centre stays under the screen's centre.
  EXPECT_NEAR(c.model.toPicture(QPoint(1920, 1080) - v.topLeft()).x(), 1920, 2);
  EXPECT_NEAR(c.model.toPicture(QPoint(1920, 1080) - v.topLeft()).y(), 1080, 2);
  const QRect shown = c.model.toWindow(QRect(1900, 1000, 40, 40));
  EXPECT_GT(shown.width(), 40 * 19);
  EXPECT_TRUE(shown.intersects(QRect(0, 0, 3840, 2160)));
  // Zooming out again comes back to the screen's size.
  for (int i = 0; i < 17; ++i) c.model.zoomOut();
  EXPECT_NEAR(c.model.view().width(), 3840, 3840 / 5);
}

TEST(View, DraggingInTheMovingStatePansAndDrawsNothing) {
  Canvas c;
  c.pen.fdraw = false;
  c.model.setTool(2);
  c.model.press({100, 100}, c.pen);
  c.model.move({130, 110}, c.pen);
  c.model.release({130, 110}, c.pen);
  EXPECT_EQ(c.model.view().topLeft(), QPoint(30, 10));
  EXPECT_EQ(c.model.picture(), c.model.capture());
  EXPECT_TRUE(c.model.actualSizeEnabled());
}

TEST(View, SavedViewIsThePictureAt100PercentAndTheZoomedViewOtherwise) {
  Canvas c;
  stroke(c, 5);
  EXPECT_EQ(c.model.renderView(), c.model.picture());
  c.model.zoomIn();
  const QImage zoomed = c.model.renderView();
  EXPECT_EQ(zoomed.size(), c.model.picture().size());
  EXPECT_NE(zoomed, c.model.picture());
  EXPECT_EQ(zoomed.pixel(200, 150) & 0xFFFFFF, c.at(200, 150));  // the centre stays put
}
