// The selection on a white picture holding a two-coloured block: each operation's result picture
// (built here independently of the selection's code), its history step with undo and redo, and
// the bad input (zero size, the whole screen, 360 turns of 1°, twenty zooms, edges).
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "canvas_fixture.h"
#include "pointer/selection.h"

using namespace pointer_test;
using pointer::Box;
using pointer::Selection;

namespace {

constexpr QRgb kBlue = 0x0000FF;

// White with a block at (100, 100)–(139, 119): red on the left half, blue on the right, and a
// black dot at its top left so every turn and mirror shows.
QImage base() {
  QImage img = whitePicture();
  for (int y = 100; y < 120; ++y)
    for (int x = 100; x < 140; ++x) img.setPixel(x, y, x < 120 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
  img.setPixel(101, 101, qRgb(0, 0, 0));
  return img;
}

// The selection of (90, 90)–(150, 130): 60 × 40 around the block.
const QRect kBox(90, 90, 60, 40);

void select(Canvas& c, QPoint a = kBox.topLeft(), QPoint b = kBox.topLeft() + QPoint(60, 40)) {
  c.model.setTool(88);
  c.model.press(a, c.pen);
  c.model.move((a + b) / 2, c.pen);
  c.model.move(b, c.pen);
  c.model.release(b, c.pen);
}

void dragBy(Canvas& c, QPoint from, QPoint by) {
  c.model.press(from, c.pen);
  for (int i = 1; i <= 4; ++i) c.model.move(from + by * i / 4, c.pen);
  c.model.release(from + by, c.pen);
}

// Draws `src` at `at` leaving out its white pixels.
void drawWithoutWhite(QImage& dst, const QImage& src, QPoint at) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const QPoint p = at + QPoint(x, y);
      if ((src.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF && dst.rect().contains(p)) dst.setPixel(p, src.pixel(x, y));
    }
}

// Turned a quarter counter-clockwise (the right side comes to the top) or clockwise.
QImage quarterLeft(const QImage& src) {
  QImage out(src.height(), src.width(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.setPixel(y, src.width() - 1 - x, src.pixel(x, y));
  return out;
}
QImage quarterRight(const QImage& src) {
  QImage out(src.height(), src.width(), QImage::Format_RGB32);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) out.setPixel(src.height() - 1 - y, x, src.pixel(x, y));
  return out;
}

void fillWhite(QImage& img, const QRect& r) {
  QPainter p(&img);
  p.fillRect(r, Qt::white);
}

void put(QImage& dst, const QImage& src, QPoint at) {
  QPainter p(&dst);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(at, src);
}

struct OperationCase {
  const char* name;
  std::function<void(Canvas&)> run;
  std::function<QImage()> expected;  // the picture afterwards
  QRect box;                         // the selection's box afterwards (null: no selection)
};

std::vector<OperationCase> operationCases() {
  const QImage content = base().copy(kBox);
  return {
      {"move", [](Canvas& c) { dragBy(c, {120, 110}, {100, 50}); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         drawWithoutWhite(e, content, kBox.topLeft() + QPoint(100, 50));
         return e;
       },
       kBox.translated(100, 50)},
      {"clone move stamps a copy and stays", [](Canvas& c) {
         c.model.selection().clone = true;
         dragBy(c, {120, 110}, {100, 50});
       },
       [=] {
         QImage e = base();
         drawWithoutWhite(e, content, kBox.topLeft() + QPoint(100, 50));
         return e;
       },
       kBox},
      {"stretch by the bottom-right handle", [](Canvas& c) { dragBy(c, {150, 130}, {60, 40}); },
       [=] {
         QImage e = base();
         put(e, content.scaled(120, 80), kBox.topLeft());
         return e;
       },
       QRect(90, 90, 120, 80)},
      {"top-left handle dragged past the opposite corner mirrors", [](Canvas& c) { dragBy(c, {90, 90}, {120, 80}); },
       [=] {
         QImage e = base();
         put(e, content.mirrored(true, true), QPoint(150, 130));
         return e;
       },
       QRect(150, 130, 60, 40)},
      {"right edge handle", [](Canvas& c) { dragBy(c, {150, 110}, {-30, 0}); },
       [=] {
         QImage e = base();
         put(e, content.scaled(30, 40), kBox.topLeft());
         return e;
       },
       QRect(90, 90, 30, 40)},
      {"zoom in grows by a fifth about the centre", [](Canvas& c) { c.model.selectionZoomIn(); },
       [=] {
         QImage e = base();
         put(e, content.scaled(72, 48), QPoint(84, 86));
         return e;
       },
       QRect(84, 86, 72, 48)},
      {"zoom out shrinks and the old pixels stay around", [](Canvas& c) { c.model.selectionZoomOut(); },
       [=] {
         QImage e = base();
         put(e, content.scaled(48, 32), QPoint(96, 94));
         return e;
       },
       QRect(96, 94, 48, 32)},
      {"rotate 90 counter-clockwise", [](Canvas& c) { c.model.selectionRotate(90); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         drawWithoutWhite(e, quarterLeft(content), QPoint(100, 80));
         return e;
       },
       QRect(100, 80, 40, 60)},
      {"rotate 180", [](Canvas& c) { c.model.selectionRotate(180); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         drawWithoutWhite(e, content.mirrored(true, true), kBox.topLeft());
         return e;
       },
       kBox},
      {"rotate 270 (clockwise 90)", [](Canvas& c) { c.model.selectionRotate(270); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         drawWithoutWhite(e, quarterRight(content), QPoint(100, 80));
         return e;
       },
       QRect(100, 80, 40, 60)},
      {"mirror to the right", [](Canvas& c) { c.model.selectionMirrorRight(); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         put(e, content.mirrored(true, false), QPoint(150, 90));
         return e;
       },
       QRect(150, 90, 60, 40)},
      {"mirror to the right with clone keeps the source", [](Canvas& c) {
         c.model.selection().clone = true;
         c.model.selectionMirrorRight();
       },
       [=] {
         QImage e = base();
         put(e, content.mirrored(true, false), QPoint(150, 90));
         return e;
       },
       QRect(150, 90, 60, 40)},
      {"mirror downwards", [](Canvas& c) { c.model.selectionMirrorDown(); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         put(e, content.mirrored(false, true), QPoint(90, 130));
         return e;
       },
       QRect(90, 130, 60, 40)},
      {"delete", [](Canvas& c) { c.model.selectionDelete(); },
       [=] {
         QImage e = base();
         fillWhite(e, kBox);
         return e;
       },
       QRect()},
      {"fill with the colour inside its top left corner", [](Canvas& c) {
         c.model.dropSelection();
         select(c, {100, 100}, {140, 140});
         c.model.selectionFill(pointer::MixMode::Copy);
       },
       [=] {
         QImage e = base();
         QPainter(&e).fillRect(QRect(100, 100, 40, 40), QColor(255, 0, 0));
         return e;
       },
       QRect(100, 100, 40, 40)},
      {"recolour on a plain ground turns everything drawn", [](Canvas& c) { c.model.selectionRecolour(0x00FF00); },
       [=] {
         QImage e = base();
         for (int y = 100; y < 120; ++y)
           for (int x = 100; x < 140; ++x) e.setPixel(x, y, qRgb(0, 255, 0));
         return e;
       },
       kBox},
      {"recolour on a busy ground turns the drawn colour", [](Canvas& c) {
         c.model.dropSelection();
         select(c, {110, 105}, {145, 125});  // its top row and left column cross the block
         c.model.selectionRecolour(0x00FF00);  // the drawn colour is the pen's red
       },
       [=] {
         QImage e = base();
         for (int y = 105; y < 120; ++y)
           for (int x = 110; x < 120; ++x) e.setPixel(x, y, qRgb(0, 255, 0));
         return e;
       },
       QRect(110, 105, 35, 20)},
  };
}

}  // namespace

TEST(Selection, EachOperationGivesItsPictureAndIsOneStepThatUndoAndRedoReplace) {
  for (const OperationCase& k : operationCases()) {
    // The block is drawn over a white screen: erasing gives white back.
    Canvas c;
    c.model.insertPicture(base());
    ASSERT_EQ(c.model.picture(), base());
    select(c);
    ASSERT_TRUE(c.model.selection().active()) << k.name;
    ASSERT_EQ(c.model.selection().box().rect(), kBox) << k.name;
    const int steps = c.history.ncancel();
    k.run(c);
    const QImage want = k.expected();
    EXPECT_EQ(c.model.picture(), want) << k.name;
    if (k.box.isNull()) {
      EXPECT_FALSE(c.model.selection().active()) << k.name;
    } else {
      EXPECT_TRUE(c.model.selection().active()) << k.name;
      EXPECT_EQ(c.model.selection().box().rect(), k.box) << k.name;
    }
    EXPECT_EQ(c.history.ncancel(), steps + 1) << k.name;
    c.model.undo();
    EXPECT_EQ(c.model.picture(), base()) << k.name << " undone";
    EXPECT_FALSE(c.model.selection().active()) << k.name;  // the picture under it changed
    c.model.redo();
    EXPECT_EQ(c.model.picture(), want) << k.name << " redone";
  }
}

TEST(Selection, MakingOneTakesMoreThanThirtyPixelsAndNoHistoryStep) {
  Canvas c(base());
  const int steps = c.history.ncancel();
  select(c, {100, 100}, {130, 130});  // 30 both ways: nothing
  EXPECT_FALSE(c.model.selection().active());
  select(c, {100, 100}, {200, 100});  // 100 wide but no height: nothing to select
  EXPECT_FALSE(c.model.selection().active());
  select(c, {100, 100}, {131, 105});
  EXPECT_TRUE(c.model.selection().active());
  EXPECT_EQ(c.model.selection().box().rect(), QRect(100, 100, 31, 5));
  select(c, {150, 150}, {90, 90});  // a press outside only drops the selection
  EXPECT_FALSE(c.model.selection().active());
  select(c, {150, 150}, {90, 90});  // dragged up and left: normalised
  EXPECT_EQ(c.model.selection().box().rect(), QRect(90, 90, 60, 60));
  EXPECT_EQ(c.history.ncancel(), steps);
  EXPECT_EQ(c.model.picture(), base());
}

TEST(Selection, TheFrameIsPaintedOverTheViewAndHoveringLeavesTheHistoryOn) {
  Canvas c(base());
  select(c);
  QImage shown = c.model.picture().copy();
  {
    QPainter p(&shown);
    c.model.paintPreview(p, c.pen);
  }
  EXPECT_EQ(c.model.picture(), base());  // never drawn into the picture
  EXPECT_NE(shown.pixel(87, 110), base().pixel(87, 110));  // the frame, 3 outside the box
  EXPECT_NE(shown.pixel(120, 50), base().pixel(120, 50));  // the knob's stem
  // The cursor says what a press would do.
  struct Spot {
    QPoint p;
    Qt::CursorShape cursor;
  } spots[] = {{{91, 91}, Qt::SizeFDiagCursor}, {{149, 91}, Qt::SizeBDiagCursor},
               {{90, 110}, Qt::SizeHorCursor},  {{120, 129}, Qt::SizeVerCursor},
               {{120, 110}, Qt::SizeAllCursor}, {{120, 50}, Qt::PointingHandCursor},
               {{300, 250}, Qt::ArrowCursor}};
  for (const Spot& s : spots) {
    c.model.hover(s.p, c.pen);
    EXPECT_EQ(c.model.cursor(), s.cursor) << s.p.x() << "," << s.p.y();
  }
  // After hovering, the next stroke is still recorded on its own.
  const int steps = c.history.ncancel();
  c.model.setTool(2);
  c.model.press({300, 250}, c.pen);  // outside: drops the selection, draws nothing
  c.model.release({300, 250}, c.pen);
  EXPECT_FALSE(c.model.selection().active());
  EXPECT_EQ(c.model.picture(), base());
  c.drag(2, {200, 250}, {350, 250});
  EXPECT_EQ(c.history.ncancel(), steps + 1);
  c.model.undo();
  EXPECT_EQ(c.model.picture(), base());
}

TEST(Selection, TheKnobTurnsClockwiseByTheAngleItShows) {
  Canvas c(base());
  select(c);
  const QPoint centre = kBox.topLeft() + QPoint(30, 20);
  c.model.setTool(1);  // any tool: the press on the knob is the selection's
  c.model.press({120, 50}, c.pen);  // the knob, straight above the centre (270°)
  c.model.move(pointer::polar(centre, 300, 60), c.pen);
  EXPECT_EQ(c.model.selection().knobAngle(), 30);
  EXPECT_EQ(c.model.picture(), base());  // only the outline turns while dragging
  QImage shown = c.model.picture().copy();
  {
    QPainter p(&shown);
    c.model.paintPreview(p, c.pen);
  }
  EXPECT_NE(shown, base());
  c.model.release(pointer::polar(centre, 300, 60), c.pen);
  EXPECT_FALSE(c.model.selection().knobAngle());
  // The same as turning by −30 (clockwise 30) from the toolbar.
  Canvas t(base());
  select(t);
  t.model.selectionRotate(-30);
  EXPECT_EQ(c.model.picture(), t.model.picture());
  EXPECT_EQ(c.model.selection().box(), t.model.selection().box());
  EXPECT_EQ(c.history.ncancel(), t.history.ncancel());
}

TEST(Selection, AHundredByFiftyTurnedByNinetyIsFiftyByAHundredAboutTheSameCentre) {
  Canvas c;
  select(c, {100, 100}, {200, 150});
  c.model.selectionRotate(90);
  EXPECT_EQ(c.model.selection().box().rect(), QRect(125, 75, 50, 100));
  // An odd angle: the box holds the four turned corners.
  Canvas d;
  select(d, {100, 100}, {200, 150});
  d.model.selectionRotate(45);
  const QRect r = d.model.selection().box().rect();
  EXPECT_NEAR(r.width(), 106, 1);
  EXPECT_NEAR(r.height(), 106, 1);
  EXPECT_NEAR(r.center().x(), 150, 1);
  EXPECT_NEAR(r.center().y(), 125, 1);
}

TEST(Selection, ThreeHundredAndSixtyTurnsOfOneDegreeGiveTheSelectionBack) {
  Canvas c(base());
  select(c);
  for (int i = 0; i < 360; ++i) {
    c.model.selectionRotate(1);
    const QRect r = c.model.selection().box().rect();
    ASSERT_LE(r.width(), 75) << i;  // never more than the diagonal of 60 × 40
    ASSERT_LE(r.height(), 75) << i;
  }
  EXPECT_EQ(c.model.selection().box().rect(), kBox);
  EXPECT_EQ(c.model.picture(), base());
  // A hundred of them are on the undo list; the oldest dropped.
  EXPECT_EQ(c.history.ncancel(), 100);
}

TEST(Selection, TwentyZoomsInStopAtThePicturesSize) {
  Canvas c(base());
  select(c);
  for (int i = 0; i < 20; ++i) {
    c.model.selectionZoomIn();
    const QRect r = c.model.selection().box().rect();
    ASSERT_TRUE(c.model.picture().rect().contains(r)) << i;
    ASSERT_LE(c.model.selection().content().width(), 400) << i;
    ASSERT_LE(c.model.selection().content().height(), 300) << i;
  }
  EXPECT_EQ(c.model.selection().box().rect().height(), 300);
  const int steps = c.history.ncancel();
  c.model.selectionZoomIn();  // nothing left to grow: no step
  EXPECT_EQ(c.history.ncancel(), steps);
  for (int i = 0; i < 40; ++i) c.model.selectionZoomOut();  // and down to nothing
  EXPECT_TRUE(c.model.selection().active());
  c.model.selectionZoomIn();
  c.model.selectionMirrorRight();
  c.model.selectionRotate(33);
  c.model.selectionRecolour(0x00FF00);
  EXPECT_EQ(c.model.picture().size(), QSize(400, 300));
}

TEST(Selection, TheWholeScreenAndBoxesPastTheEdgeStayInsideThePicture) {
  Canvas c(base());
  select(c, {1, 1}, {400, 300});
  ASSERT_TRUE(c.model.selection().active());
  EXPECT_EQ(c.model.selection().box().rect(), QRect(1, 1, 399, 299));
  c.model.selectionZoomIn();
  EXPECT_EQ(c.model.selection().box().rect(), QRect(0, 0, 400, 300));
  c.model.selectionMirrorRight();  // no room on the right: mirrored in place
  EXPECT_EQ(c.model.selection().box().rect(), QRect(0, 0, 400, 300));
  EXPECT_EQ(c.at(270, 110), kBlue);
  EXPECT_EQ(c.at(290, 110), kRedRgb);
  c.model.selectionRotate(90);  // taller than the picture: shown cut off
  EXPECT_EQ(c.model.selection().box().rect().size(), QSize(300, 400));
  c.model.selectionRecolour(0x00FF00);
  c.model.selectionFill(pointer::MixMode::NotXor);
  // Dragged mostly off the picture: the selection keeps what is still on it.
  c.model.selectionZoomOut();
  const QRect before = c.model.selection().box().rect();
  dragBy(c, before.center(), {200, 0});
  const QRect after = c.model.selection().box().rect();
  EXPECT_TRUE(c.model.picture().rect().contains(after));
  EXPECT_EQ(after.right(), 399);
  EXPECT_EQ(c.model.selection().content().size(), after.size());
  EXPECT_EQ(c.model.picture().size(), QSize(400, 300));
}

TEST(Selection, StretchedToNothingItIsDroppedAndTheSizeShowsWhileDragging) {
  Canvas c(base());
  select(c);
  c.model.press({150, 110}, c.pen);  // right edge
  c.model.move({130, 110}, c.pen);
  const auto h = c.model.hint(c.pen);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->text, QString("宽：40 高:40"));
  c.model.move({90, 110}, c.pen);
  c.model.release({90, 110}, c.pen);
  EXPECT_FALSE(c.model.selection().active());
  EXPECT_EQ(c.model.picture(), base());  // the place it left shows what was there
}

TEST(Selection, MovingShowsThePageBackgroundWhereItWasAndLeavesTheGroundColourTransparent) {
  // A grey screen with a dark mark and, where the selection goes, a yellow patch; a blue box
  // drawn over the screen is selected with the mark and moved onto the patch.
  QImage capture = whitePicture();
  capture.fill(qRgb(200, 200, 200));
  for (int y = 105; y <= 110; ++y)
    for (int x = 210; x <= 215; ++x) capture.setPixel(x, y, qRgb(20, 20, 20));
  for (int y = 180; y < 250; ++y)
    for (int x = 40; x < 110; ++x) capture.setPixel(x, y, qRgb(255, 255, 0));
  Canvas c(capture);
  c.pen.linecolor = 0xFF0000;
  c.drag(33, {220, 100}, {240, 130});
  select(c, {201, 90}, {255, 140});
  dragBy(c, {225, 115}, {-150, 100});
  EXPECT_EQ(c.at(212, 107), 0x141414u);  // the screen again where it was, not a hole
  EXPECT_EQ(c.at(230, 115), 0xC8C8C8u);
  EXPECT_EQ(c.at(80, 215), kBlue);       // the box at its new place
  EXPECT_EQ(c.at(62, 207), 0x141414u);   // with the mark it was selected with
  // The grey round them was the ground (sampled just inside the corner): transparent.
  EXPECT_EQ(c.at(53, 195), 0xFFFF00u);
  EXPECT_EQ(c.model.selection().box().rect(), QRect(51, 190, 54, 50));
}

TEST(Selection, RecolourOverTheScreenTurnsEverythingDrawnOnIt) {
  // No plain edge and no pixel of the drawn colour: everything that differs from the capture.
  QImage capture = whitePicture();
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if ((x + y) % 7 == 0) capture.setPixel(x, y, qRgb(10, 20, 30));
  Canvas c(capture);
  c.pen.linecolor = 0xFF0000;
  c.drag(2, {120, 150}, {180, 150});  // a blue line
  select(c, {100, 120}, {200, 180});
  c.model.selection().curcolor2 = 0x00FFFF;  // a colour that is nowhere
  c.model.selectionRecolour(0x00FF00);
  EXPECT_EQ(c.at(150, 150), 0x00FF00u);
  EXPECT_EQ(c.at(140, 130) , capture.pixel(140, 130) & 0xFFFFFF);
}

TEST(Selection, AnAngleTypedAsLettersTurnsNothing) {
  EXPECT_EQ(pointer::parseAngle("45"), 45);
  EXPECT_EQ(pointer::parseAngle(" -75 "), -75);
  EXPECT_EQ(pointer::parseAngle("abc"), std::nullopt);
  EXPECT_EQ(pointer::parseAngle("4.5"), std::nullopt);
  EXPECT_EQ(pointer::parseAngle(""), std::nullopt);
  EXPECT_EQ(pointer::parseAngle("99999999999"), std::nullopt);
}
