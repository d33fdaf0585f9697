/*
 * Drives the drawing tools with mouse gestures on a small canvas and checks single pixels of the
 * finished picture against the geometry of the drag. A typical case takes a fresh Canvas, adjusts
 * its pen, calls drag with a tool code and reads colours back through at. Where a gesture must
 * leave nothing, picture is compared with capture, and the history count shows whether an undo
 * entry was taken. Previews and click-built figures are stepped through with press, move and
 * hover, since their state has to be checked between those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "canvas_fixture.h"
#include "pointer/basic_tools.h"
#include "pointer/tool.h"

using namespace pointer_test;
using pointer::LineStyle;
using pointer::MixMode;

namespace {

// One drag from a to b. Points are compared with exact colours, so choose them well inside a line
// or well clear of it, not on an edge where the pen's rounding decides.
struct PixelCase {
  const char* name;
  int code;
  QPoint a, b;
  std::vector<QPoint> red;    // pixels the figure paints
  std::vector<QPoint> white;  // pixels it leaves alone
};

}  // namespace

TEST(BasicTools, EachFigureLandsWhereItsGeometrySays) {
  // Figures with equal sides take the shorter extent of the drag: the square dragged 80 by 30 has
  // side 30, so its top edge ends at x = 130 and (160,100) stays white; the circle dragged 100 by
  // 180 has diameter 100 and its centre mark at (150,150). The circles about a point have the 60
  // pixel drag as radius, which puts the rim of the first at x = 140 and x = 260.
  const PixelCase cases[] = {
      {"line", 2, {50, 50}, {250, 50}, {{150, 50}, {52, 50}, {248, 50}}, {{150, 60}, {270, 50}}},
      {"line snapped to horizontal", 2, {50, 50}, {250, 53}, {{240, 50}}, {{240, 56}}},
      {"rectangle with centre mark", 3, {50, 50}, {150, 120},
       {{100, 50}, {50, 85}, {150, 85}, {100, 120}, {100, 85}}, {{70, 70}, {130, 100}}},
      {"rounded rectangle", 9, {50, 50}, {250, 250}, {{150, 50}, {50, 150}}, {{51, 51}, {100, 100}}},
      {"filled rectangle", 33, {50, 50}, {150, 120}, {{70, 70}, {130, 100}}, {{160, 100}}},
      {"ellipse", 4, {50, 50}, {250, 150}, {{150, 50}, {50, 100}, {150, 100}}, {{55, 55}, {100, 100}}},
      {"filled ellipse", 44, {50, 50}, {250, 150}, {{150, 100}, {100, 100}}, {{55, 55}}},
      {"filled ellipse dot", 44, {100, 100}, {103, 102}, {{100, 100}, {97, 100}}, {{110, 100}}},
      {"square", 30, {100, 100}, {180, 130}, {{115, 100}, {130, 115}, {115, 115}}, {{160, 100}, {105, 125}}},
      {"rounded square", 90, {100, 100}, {200, 160}, {{130, 100}}, {{100, 100}, {185, 100}}},
      {"filled square", 330, {100, 100}, {180, 130}, {{110, 110}, {125, 125}}, {{150, 110}}},
      {"circle", 40, {100, 100}, {200, 280}, {{150, 100}, {100, 150}, {150, 150}}, {{103, 103}, {130, 130}}},
      {"filled circle", 440, {100, 100}, {200, 280}, {{150, 150}, {130, 130}}, {{103, 103}}},
      {"arrow", 12, {50, 150}, {250, 150}, {{150, 150}, {235, 145}, {235, 155}}, {{65, 145}, {135, 145}}},
      {"double arrow", 120, {50, 150}, {250, 150}, {{235, 145}, {65, 145}, {65, 155}}, {{135, 145}}},
      {"middle arrow", 121, {50, 150}, {250, 150}, {{135, 145}, {135, 155}}, {{235, 145}, {65, 145}}},
      {"coarse dashes", 23, {50, 200}, {250, 200}, {{58, 200}, {82, 200}}, {{70, 200}, {94, 200}}},
      {"circle about the press point", 401, {200, 150}, {260, 150},
       {{260, 150}, {200, 90}, {140, 150}, {200, 150}}, {{230, 150}, {200, 120}}},
      {"circle about the release point", 402, {200, 150}, {260, 150},
       {{200, 150}, {320, 150}, {260, 90}, {260, 150}}, {{290, 150}, {230, 150}}},
      {"transparent red on white", 331, {50, 50}, {150, 150}, {{100, 100}, {60, 60}}, {{160, 160}}},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.drag(c.code, c.a, c.b);
    for (QPoint p : c.red) EXPECT_EQ(canvas.at(p.x(), p.y()), kRedRgb) << c.name << " at " << p.x() << "," << p.y();
    for (QPoint p : c.white) EXPECT_EQ(canvas.at(p.x(), p.y()), kWhiteRgb) << c.name << " at " << p.x() << "," << p.y();
  }
}

// The side is the smaller of width and height, so a drag of 100 by 0 gives side 0, and not even a
// centre mark may appear.
TEST(BasicTools, SquareAndCircleOnThePressRowDrawNothing) {
  for (int code : {30, 40, 330}) {
    Canvas canvas;
    canvas.drag(code, {100, 100}, {200, 100});
    EXPECT_EQ(canvas.model.picture(), canvas.model.capture()) << code;
  }
}

// The drag is 10 by 8, under the 16 pixels of an arrow's limit, and about 12.8 long, under the 24
// of a coarse dash. An undo entry here would be a step that changes nothing.
TEST(BasicTools, ShortArrowAndShortCoarseDashDrawNothingAndTakeNoHistoryEntry) {
  for (int code : {12, 120, 121, 23}) {
    Canvas canvas;
    const int before = canvas.history.ncancel();
    canvas.drag(code, {100, 100}, {110, 108});  // less than 4w (w = 4) both ways; < 6w long
    EXPECT_EQ(canvas.model.picture(), canvas.model.capture()) << code;
    EXPECT_EQ(canvas.history.ncancel(), before) << code;
    EXPECT_FALSE(canvas.history.undoEnabled()) << code;
  }
}

TEST(BasicTools, TransparentBoxKeepsItsOwnChannelAndInvertsTheOthers) {
  QImage img = whitePicture();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < 200; ++x) img.setPixel(x, y, qRgb(0, 0, 0));
  Canvas canvas(img);
  // Blue stays while red and green flip: 000000 becomes FFFF00 and FFFFFF becomes 0000FF. The box
  // spans the border at x = 200, so one drag shows both.
  canvas.drag(333, {150, 50}, {250, 150});  // blue box across black and white
  EXPECT_EQ(canvas.at(170, 100), 0xFFFF00u);  // black → yellow (blue's complement)
  EXPECT_EQ(canvas.at(230, 100), 0x0000FFu);  // white → blue
}

TEST(BasicTools, MixModesAndStylesApplyToTheFinalFigure) {
  Canvas inverse;
  inverse.pen.penmode = MixMode::Not;
  inverse.drag(2, {50, 50}, {250, 50});
  EXPECT_EQ(inverse.at(150, 50), 0x000000u);  // white inverted, pen colour ignored

  Canvas dashed;
  dashed.pen.linewidth = 2;
  dashed.pen.mylinestyle = LineStyle::Dash;
  dashed.drag(2, {50, 50}, {250, 50});
  // dash 8 gap 4: 50..58 drawn, 60 in the first gap.
  EXPECT_EQ(dashed.at(54, 50), kRedRgb);
  EXPECT_EQ(dashed.at(60, 50), kWhiteRgb);
}

// Until the release the figure is only a preview. The area move returns has to cover the previous
// band as well as the new one, or traces of the old band would stay on screen.
TEST(BasicTools, RubberBandNeverTouchesThePictureAndRepaintsOnlyTheFigure) {
  Canvas canvas;
  canvas.model.setTool(2);
  canvas.model.press({100, 100}, canvas.pen);
  const QRect r1 = canvas.model.move({150, 120}, canvas.pen);
  const QRect r2 = canvas.model.move({160, 130}, canvas.pen);
  EXPECT_EQ(canvas.model.picture(), canvas.model.capture());
  EXPECT_TRUE(r2.contains(QRect(QPoint(100, 100), QPoint(160, 130))));
  EXPECT_TRUE(r2.contains(QRect(QPoint(100, 100), QPoint(150, 120))));  // the old band too
  EXPECT_LT(r2.width() * r2.height(), 100 * 60);
  EXPECT_FALSE(r1.isEmpty());
  // The preview is painted over the view in not-xor: twice cancels out.
  QImage view = canvas.model.picture().copy();
  {
    // The painter has its own block because it must be finished before the image is compared or a
    // second painter opens on it.
    QPainter p(&view);
    canvas.model.paintPreview(p, canvas.pen);
  }
  // Without this check a preview that paints nothing would pass the cancelling test below.
  EXPECT_NE(view, canvas.model.picture());
  {
    QPainter p(&view);
    canvas.model.paintPreview(p, canvas.pen);
  }
  EXPECT_EQ(view, canvas.model.picture());
}

// Both drags end well inside the page, so the press at x = 0 or y = 0 alone makes the tool ignore
// the rest of the gesture.
TEST(BasicTools, PressOnTheTopRowOrLeftColumnDoesNothing) {
  Canvas canvas;
  canvas.drag(3, {0, 50}, {200, 200});
  canvas.drag(3, {50, 0}, {200, 200});
  EXPECT_EQ(canvas.model.picture(), canvas.model.capture());
}

TEST(ToolCatalogue, EveryCodeOnceWithItsHint) {
  std::set<int> codes;
  for (const auto& t : pointer::toolCatalogue()) EXPECT_TRUE(codes.insert(t.code).second) << t.code;
  EXPECT_STREQ(pointer::findTool(2)->hint, "画直线");
  EXPECT_EQ(pointer::findTool(2)->key, 'v');
  EXPECT_EQ(pointer::findTool(1)->key, 'c');
  EXPECT_STREQ(pointer::findTool(331)->hint, "透明红");
  EXPECT_EQ(pointer::findTool(999), nullptr);
  for (int code : {1, 2, 3, 4, 9, 12, 23, 30, 33, 40, 44, 90, 120, 121, 330, 331, 332, 333, 440, 1005})
    EXPECT_NE(pointer::makeTool(code), nullptr) << code;
}

TEST(BasicTools, WaveStaysWithinItsAmplitudeAlongTheLine) {
  // For the argument 4 the swing is 5 pixels: each point is held to that bound, and top proves it
  // is reached, so a flat line fails. The last point may stop up to 3 pixels short of the end.
  const auto pts = pointer::wavePoints({0, 0}, {100, 0}, 4);
  int top = 0;
  for (QPoint p : pts) {
    EXPECT_LE(std::abs(p.y()), 5);
    top = std::max(top, std::abs(p.y()));
  }
  EXPECT_EQ(top, 5);
  EXPECT_GE(pts.back().x(), 97);
  // Turned with the line: a vertical wave swings in x.
  for (QPoint p : pointer::wavePoints({0, 0}, {0, 100}, 4)) EXPECT_LE(std::abs(p.x()), 5);

  Canvas canvas;
  canvas.drag(21, {50, 100}, {250, 100});
  // Red pixels are counted in a box of 260 around the axis, so the test does not depend on where
  // the crests fall.
  int red = 0;
  for (int y = 94; y <= 106; ++y)
    for (int x = 100; x < 120; ++x) red += canvas.at(x, y) == kRedRgb;
  EXPECT_GT(red, 10);
  EXPECT_EQ(canvas.at(150, 115), kWhiteRgb);
}

TEST(BasicTools, AxisPolylineIsBuiltByClicksAndRecordedOnceWhenFinished) {
  Canvas c;
  c.model.setTool(22);
  auto click = [&](QPoint p) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  };
  const int before = c.history.ncancel();
  click({100, 100});
  c.model.hover({180, 120}, c.pen);  // previews between clicks, picture untouched
  click({200, 110});                 // horizontal: the corner moves to (200, 100)
  EXPECT_EQ(c.model.takeCursorRequest(), QPoint(200, 100));
  // From (200,100) this click is 100 across and 100 down, and the tie comes out vertical. The
  // point (250,150) checked below lies on the direct diagonal, which would be red without the
  // straightening.
  click({300, 200});                 // vertical from there: corner (200, 200)
  // Two segments are already in the picture, yet the history has not grown. The finishing click
  // records them as one entry, so a single undo removes the whole polyline.
  EXPECT_EQ(c.history.ncancel(), before);
  EXPECT_EQ(c.at(150, 100), kRedRgb);
  EXPECT_EQ(c.at(200, 150), kRedRgb);
  EXPECT_EQ(c.at(250, 150), kWhiteRgb);
  click({205, 205});                 // near the last corner: finished
  EXPECT_EQ(c.history.ncancel(), before + 1);
  c.model.undo();
  EXPECT_EQ(c.model.picture(), c.model.capture());
}

TEST(BasicTools, AnAbandonedPolylineDoesNotSwallowTheNextStrokesHistory) {
  Canvas c;
  c.model.setTool(22);
  c.model.press({100, 100}, c.pen);
  c.model.release({100, 100}, c.pen);
  c.model.press({200, 110}, c.pen);
  c.model.release({200, 110}, c.pen);
  // Read while the polyline has one segment and no finishing click. From here each completed drag
  // must add exactly one entry, so the undo takes back the rectangle, whose top edge passes
  // (175,150), and leaves the line at y = 250.
  const int before = c.history.ncancel();
  c.drag(2, {50, 250}, {300, 250});  // another tool before the polyline was finished
  EXPECT_EQ(c.history.ncancel(), before + 1);
  c.drag(3, {50, 150}, {300, 200});
  EXPECT_EQ(c.history.ncancel(), before + 2);
  c.model.undo();
  EXPECT_EQ(c.at(175, 150), kWhiteRgb);  // only the rectangle went
  EXPECT_EQ(c.at(150, 250), kRedRgb);
}

TEST(BasicTools, EachMixModeCombinesPenAndPictureAsTheRasterOperationSays) {
  struct Case {
    MixMode mode;
    QRgb onWhite;
  } cases[] = {
      {MixMode::Copy, 0xFF0000},    // the pen colour
      {MixMode::NotXor, 0xFF0000},  // NOT (white XOR red)
      {MixMode::Not, 0x000000},     // the inverse of the pixel
      {MixMode::Merge, 0xFFFFFF},   // white OR red
      {MixMode::Xor, 0x00FFFF},     // white XOR red
  };
  // NotXor worked through: FFFFFF xor FF0000 is 00FFFF, and its inverse is FF0000, the same as
  // Copy on a white page. No ink passes (70,70), so it stays white in each mode.
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.pen.penmode = c.mode;
    canvas.drag(3, {50, 50}, {150, 120});
    EXPECT_EQ(canvas.at(100, 50), c.onWhite) << int(c.mode);
    EXPECT_EQ(canvas.at(70, 70), kWhiteRgb) << int(c.mode);
  }
}

TEST(BasicTools, ThickLinesInADottedStyleAreDrawnAsThinParallelLines) {
  Canvas solid, dotted;
  dotted.pen.mylinestyle = LineStyle::DashDot;
  solid.drag(2, {50, 100}, {350, 100});
  dotted.drag(2, {50, 100}, {350, 100});
  auto count = [](const Canvas& c) {
    int n = 0;
    for (int y = 95; y <= 105; ++y)
      for (int x = 60; x < 340; ++x) n += c.at(x, y) == kRedRgb;
    return n;
  };
  EXPECT_GT(count(dotted), 0);
  EXPECT_LT(count(dotted), count(solid));  // the gaps of the style show
}

TEST(BasicTools, DashedCirclesAreChordsOrTheThinDashedPen) {
  // Side 200, w = 4: circumference 628 holds 34 dashes of 18 pixels: chords with gaps.
  Canvas big;
  big.pen.mylinestyle = LineStyle::Dash;
  big.drag(40, {100, 50}, {300, 260});
  int onCircle = 0, red = 0;
  // One sample a degree on the circle of radius 100 about (200,150). More than 120 of the 360 must
  // be red, and at least one must fall in a gap.
  for (int k = 0; k < 360; ++k) {
    const double t = k * 3.14159265358979323846 / 180;
    const int x = pointer::roundi(200 + 100 * std::cos(t)), y = pointer::roundi(150 + 100 * std::sin(t));
    ++onCircle;
    red += big.at(x, y) == kRedRgb;
  }
  EXPECT_GT(red, onCircle / 3);
  EXPECT_LT(red, onCircle);  // the gaps
  // Side 30: fewer than 11 dashes fit, so the 1-pixel dashed pen draws it.
  Canvas small;
  small.pen.mylinestyle = LineStyle::Dash;
  // The circumference is about 94, room for only 5 dashes of 18 pixels. The circle's top touches
  // row 100, so some of that row must be red.
  small.drag(40, {100, 100}, {130, 140});
  int thin = 0;
  for (int x = 100; x <= 130; ++x) {
    thin += small.at(x, 100) == kRedRgb;
    EXPECT_EQ(small.at(x, 97), kWhiteRgb) << x;  // a 4-pixel pen would reach here
  }
  EXPECT_GT(thin, 0);
}
