// The geometry and physics figures, checked on the pixels of a white picture.
#include <gtest/gtest.h>

#include <functional>

#include "canvas_fixture.h"
#include "pointer/figure_tools.h"

using namespace pointer_test;
using pointer::LineStyle;
using pointer::ToolOptions;

namespace {

// One row of the figure table: tool `code` is dragged from a to b on a fresh canvas, then single
// pixels are compared. An empty `options` leaves the tool options at their defaults; it has to be
// tested before the call, because calling an empty std::function throws.
struct FigureCase {
  const char* name;
  int code;
  QPoint a, b;
  std::vector<QPoint> red;    // pixels the figure paints
  std::vector<QPoint> white;  // pixels it leaves alone
  std::function<void(ToolOptions&)> options = {};
};

// Pixels of `colour` on the segment from a to b.
int countOn(const Canvas& c, QPoint a, QPoint b, QRgb colour) {
  // The longer axis sets the number of steps, so no pixel column or row along it is skipped. From
  // (140, 248) to (280, 248) n is 140 and 141 points are sampled, both ends included.
  const int n = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  int count = 0;
  for (int i = 0; i <= n; ++i) {
    // Multiplying by i before dividing keeps the sampled points on the segment. When a equals b, n
    // is 0, and the max turns the division into one by 1, so that single point is still sampled.
    const QPoint p = a + (b - a) * i / std::max(n, 1);
    count += c.at(p.x(), p.y()) == colour;
  }
  return count;
}

constexpr QRgb kGrayRgb = 0x808080;

}  // namespace

// The red points lie on edges, the white ones inside the outline or just beyond it, so a filled,
// shifted or oversized figure fails too. The 60° triangle on a base of 100 rises 100·tan 60° = 173
// pixels to y = 77: (200, 80) is red and (200, 70) white. The 50 % parallelogram on a width of 150
// leans by 75, so its left edge passes x = 87.5 halfway up, and its top ends to the right of the
// dragged box.
TEST(FigureTools, EachFigureLandsWhereItsGeometrySays) {
  const FigureCase cases[] = {
      // PQ is the lower side; the square stands above it, with its centre marked.
      {"tilted square", 101, {100, 200}, {200, 200},
       {{150, 200}, {100, 150}, {200, 150}, {150, 100}, {150, 150}},
       {{125, 125}, {175, 175}, {150, 250}, {150, 95}}},
      {"tilted rectangle 2:1", 107, {100, 200}, {200, 200},
       {{150, 150}, {100, 175}, {200, 175}, {150, 200}, {150, 175}},
       {{150, 140}, {125, 160}, {150, 210}}},
      {"tilted rectangle 1:2", 107, {100, 250}, {200, 250}, {{150, 50}, {100, 150}}, {{150, 45}},
       [](ToolOptions& o) { o.rectangleWidthPart = 1, o.rectangleHeightPart = 2; }},
      {"tilted right triangle, clockwise, 60°", 108, {100, 250}, {200, 250},
       {{150, 250}, {200, 150}, {150, 164}, {200, 80}}, {{180, 240}, {200, 70}, {150, 270}}},
      {"tilted right triangle, counter-clockwise, 45°", 108, {100, 100}, {200, 100},
       {{150, 100}, {200, 150}, {150, 150}, {200, 198}}, {{180, 110}, {200, 210}, {150, 80}},
       [](ToolOptions& o) { o.clockwise = false, o.baseAngle = 45; }},
      {"right triangle", 102, {100, 100}, {250, 250}, {{100, 175}, {175, 250}, {175, 175}},
       {{200, 150}, {130, 200}}},
      {"isosceles triangle", 103, {100, 100}, {300, 250},
       {{200, 250}, {150, 175}, {250, 175}, {200, 101}}, {{200, 200}, {120, 120}, {280, 120}}},
      {"trapezoid 1:2", 104, {100, 100}, {300, 250},
       {{200, 100}, {151, 100}, {249, 100}, {200, 250}, {125, 175}, {275, 175}},
       {{120, 100}, {280, 100}, {200, 175}}},
      {"trapezoid 1:1 is a rectangle", 104, {100, 100}, {300, 250}, {{101, 100}, {100, 175}},
       {{90, 175}}, [](ToolOptions& o) { o.trapezoidTop = 3, o.trapezoidBottom = 3; }},
      {"parallelogram 50 %", 109, {50, 100}, {200, 250},
       {{100, 250}, {200, 100}, {88, 175}, {237, 175}}, {{60, 110}, {150, 175}, {110, 100}}},
      {"rhombus", 112, {100, 100}, {300, 250}, {{150, 138}, {300, 175}, {200, 250}, {250, 212}},
       {{200, 175}, {110, 110}, {290, 240}}},
      {"cuboid", 111, {100, 150}, {250, 280},
       {{175, 150}, {100, 215}, {250, 215}, {175, 280}, {200, 118}, {287, 200}},
       {{175, 215}, {200, 100}, {290, 270}}},
      {"cylinder", 110, {100, 80}, {300, 200},
       {{100, 140}, {300, 140}, {200, 30}, {200, 130}, {200, 250}}, {{200, 80}, {200, 200}}},
      {"cone", 113, {100, 80}, {300, 220}, {{150, 150}, {250, 150}, {200, 253}, {200, 81}},
       {{200, 150}, {200, 200}, {120, 100}}},
      {"axes in a corner", 105, {100, 250}, {300, 80},
       {{200, 250}, {100, 165}, {288, 246}, {288, 254}, {96, 92}, {104, 92}},
       {{200, 200}, {90, 250}, {310, 250}}},
      {"axes through the centre", 106, {100, 80}, {300, 240},
       {{150, 160}, {200, 120}, {250, 160}, {200, 200}}, {{150, 100}, {90, 160}}},
      {"table 2 × 2", 91, {100, 100}, {300, 250},
       {{150, 100}, {150, 175}, {200, 130}, {300, 200}, {250, 250}}, {{150, 140}, {250, 210}}},
      {"table 3 × 4", 91, {100, 100}, {300, 250},
       {{175, 150}, {175, 200}, {150, 175}, {200, 120}, {250, 120}}, {{175, 175}, {225, 225}},
       [](ToolOptions& o) { o.tableRows = 3, o.tableColumns = 4; }},
      {"mirror", 20, {100, 150}, {300, 150}, {{200, 150}, {151, 156}, {111, 156}},
       {{150, 140}, {110, 145}, {290, 140}}},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    // The options must be set before the drag, since the figure takes its proportions from them.
    if (c.options) c.options(canvas.model.options());
    const int before = canvas.history.ncancel();
    canvas.drag(c.code, c.a, c.b);
    for (QPoint p : c.red) EXPECT_EQ(canvas.at(p.x(), p.y()), kRedRgb) << c.name << " at " << p.x() << "," << p.y();
    for (QPoint p : c.white) EXPECT_EQ(canvas.at(p.x(), p.y()), kWhiteRgb) << c.name << " at " << p.x() << "," << p.y();
    EXPECT_EQ(canvas.history.ncancel(), before + 1) << c.name;  // one history step
  }
}

TEST(FigureTools, HiddenEdgesAndBackHalvesAreThinDashes) {
  Canvas cuboid;
  cuboid.drag(111, {100, 150}, {250, 280});  // right and down: the hidden edges show
  // The far lower edge lies 32 pixels above the near one: 280 - 32 = 248. Of 141 sampled points,
  // more than 40 red shows that the edge is there, and fewer than 130 that it is broken.
  const int hidden = countOn(cuboid, {140, 248}, {280, 248}, kRedRgb);
  EXPECT_GT(hidden, 40);
  EXPECT_LT(hidden, 130);  // with gaps
  Canvas upward;
  upward.drag(111, {100, 280}, {250, 150});
  // Row 118 is where the first cuboid has its far upper edge, 150 - 32. The same box dragged
  // upwards must leave that row free of red.
  EXPECT_EQ(countOn(upward, {140, 118}, {280, 118}, kRedRgb), 0);

  Canvas cylinder;
  cylinder.drag(110, {100, 80}, {300, 200});
  // The lower rim is centred on y = 200 with a half-height of 50, so its back half peaks at y =
  // 150. It stays within these nine rows for about 80 columns, where a solid 4-pixel arc would
  // give some 300 red pixels.
  int back = 0;
  for (int x = 150; x <= 250; ++x)
    for (int y = 146; y <= 154; ++y) back += cylinder.at(x, y) == kRedRgb;
  EXPECT_GT(back, 20);
  EXPECT_LT(back, 100);  // one thin dashed arc, not a 4-pixel line
}

TEST(FigureTools, AxisGridFollowsItsOptionsAndASpacingOfZeroDrawsNone) {
  Canvas grid;
  grid.drag(105, {100, 250}, {300, 80});
  // Spacing 40: vertical lines at x = 140 … 300, horizontal ones at y = 210 … 90.
  EXPECT_GT(countOn(grid, {140, 240}, {140, 90}, kGrayRgb), 50);
  EXPECT_GT(countOn(grid, {110, 210}, {290, 210}, kGrayRgb), 50);
  // Column 160 lies between the grid lines at 140 and 180, and rows 215 to 245 lie below the first
  // horizontal line at 210, so this stretch crosses no grid line.
  EXPECT_EQ(countOn(grid, {160, 215}, {160, 245}, kGrayRgb), 0);

  Canvas centre;
  centre.drag(106, {100, 80}, {300, 240});  // n = (200 div 40) div 2 = 2 each side
  // The lines stand 40 and 80 pixels either side of the centre, x = 200. That column is left out
  // because the axis itself runs there in the pen colour.
  for (int x : {120, 160, 240, 280}) EXPECT_GT(countOn(centre, {x, 90}, {x, 230}, kGrayRgb), 50) << x;
  EXPECT_EQ(countOn(centre, {140, 130}, {140, 190}, kGrayRgb), 0);

  // Two separate ways to turn the grid off: a spacing of 0 with the grid flags untouched, and the
  // flags cleared with the spacing untouched.
  for (auto set : std::vector<std::function<void(ToolOptions&)>>{
           [](ToolOptions& o) { o.gridHorizontalGap = 0, o.gridVerticalGap = 0; },
           [](ToolOptions& o) { o.gridHorizontal = false, o.gridVertical = false; }}) {
    for (int code : {105, 106}) {
      Canvas none;
      set(none.model.options());
      none.drag(code, {100, 250}, {300, 80});
      int gray = 0;
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) gray += none.at(x, y) == kGrayRgb;
      EXPECT_EQ(gray, 0) << code;
    }
  }
}

TEST(FigureTools, DashedAndThinStylesFollowTheOutlineRule) {
  Canvas dashed;
  dashed.pen.mylinestyle = LineStyle::Dash;
  dashed.drag(101, {100, 200}, {300, 200});  // dashes of 14, gaps of 7 at width 4
  // The dash period is 14 + 7 = 21, so about two thirds of the 201 sampled points, some 134,
  // should be red. The bounds leave room for how the ends fall.
  const int onBase = countOn(dashed, {100, 200}, {300, 200}, kRedRgb);
  EXPECT_GT(onBase, 120);
  EXPECT_LT(onBase, 190);
  EXPECT_EQ(dashed.at(100 + 14 + 3, 202), kWhiteRgb);  // the first gap, at full width

  Canvas dotted;
  dotted.pen.mylinestyle = LineStyle::DashDot;
  dotted.drag(102, {100, 100}, {250, 250});  // other styles: one pixel wide
  EXPECT_EQ(countOn(dotted, {98, 110}, {98, 240}, kRedRgb), 0);
  EXPECT_GT(countOn(dotted, {100, 110}, {100, 240}, kRedRgb), 40);

  // The rhombus and the cuboid leave a 1-pixel dashed pen its own dashes.
  Canvas thin;
  thin.pen.linewidth = 1;
  thin.pen.mylinestyle = LineStyle::Dash;
  thin.drag(112, {100, 100}, {300, 250});
  // The edge gives 101 samples. The upper bound of 95 fails a solid line, the lower one a missing
  // edge.
  const int edge = countOn(thin, {100, 175}, {200, 100}, kRedRgb);
  EXPECT_GT(edge, 40);
  EXPECT_LT(edge, 95);
}

// A click without movement must neither paint nor add a history step, otherwise undo would have a
// step with nothing to show for it.
TEST(FigureTools, ADragThatEndsWhereItStartedLeavesNothing) {
  for (int code : {20, 91, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}) {
    Canvas c;
    const int before = c.history.ncancel();
    c.model.setTool(code);
    c.model.press({150, 150}, c.pen);
    c.model.release({150, 150}, c.pen);
    EXPECT_EQ(c.model.picture(), c.model.capture()) << code;
    EXPECT_EQ(c.history.ncancel(), before) << code;
  }
}

TEST(FigureTools, FiguresDraggedFarOutsideAndOptionsAtTheirLimitsStayOnThePicture) {
  // Far beyond the left and bottom borders. From (200, 150) the drag is about 94,800 pixels long,
  // so the 1:100 rectangle gets a side of some 9.5 million pixels, and a grid spacing of 1 asks
  // for tens of thousands of lines.
  const QPoint far(-30000, 90000);
  struct Case {
    int code;
    QPoint end;
    std::function<void(ToolOptions&)> options;
  } cases[] = {
      {108, far, [](ToolOptions& o) { o.baseAngle = 89; }},
      {108, {300, 150}, [](ToolOptions& o) { o.baseAngle = 89; }},
      {108, far, [](ToolOptions& o) { o.baseAngle = 1; }},
      {109, {350, 250}, [](ToolOptions& o) { o.parallelogramShift = 500; }},
      {107, far, [](ToolOptions& o) { o.rectangleWidthPart = 1, o.rectangleHeightPart = 100; }},
      {104, far, [](ToolOptions& o) { o.trapezoidTop = 100, o.trapezoidBottom = 1; }},
      {91, far, [](ToolOptions& o) { o.tableRows = 35, o.tableColumns = 35; }},
      {105, far, [](ToolOptions& o) { o.gridHorizontalGap = 1, o.gridVerticalGap = 1; }},
      {20, far, {}},
      {110, far, {}},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    if (c.options) c.options(canvas.model.options());
    canvas.model.setTool(c.code);
    canvas.model.press({200, 150}, canvas.pen);
    const QRect moved = canvas.model.move(c.end, canvas.pen);
    const QRect released = canvas.model.release(c.end, canvas.pen);
    EXPECT_FALSE(moved.isEmpty()) << c.code;
    // The rectangle may reach past the borders but must still touch the picture; the next check
    // makes sure that ink really landed there.
    EXPECT_TRUE(released.intersects(QRect(0, 0, 400, 300))) << c.code;
    EXPECT_NE(canvas.model.picture(), canvas.model.capture()) << c.code;
    EXPECT_TRUE(canvas.history.undoEnabled()) << c.code;
  }
}

TEST(FigureTools, RubberBandRepaintsOnlyTheFiguresBox) {
  for (int code : {20, 91, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}) {
    Canvas c(whitePicture(1920, 1080));
    c.model.setTool(code);
    c.model.press({800, 500}, c.pen);
    c.model.move({900, 560}, c.pen);
    // The second move is the one measured, because an earlier preview is already showing and has
    // to be replaced as well.
    const QRect r = c.model.move({1000, 620}, c.pen);
    // The limit is 259,200 pixels, while the dragged box is 200 × 120 = 24,000, which leaves room
    // for figures that reach outside it. The product is taken in 64 bits so that an oversized
    // rectangle cannot overflow and slip under the limit.
    EXPECT_LT(qint64(r.width()) * r.height(), 1920LL * 1080 / 8) << code;
    EXPECT_EQ(c.model.picture(), c.model.capture()) << code;  // previews stay off the picture
    c.model.release({1000, 620}, c.pen);
  }
}

TEST(FigureTools, MirrorHatch) {
  // Strokes every 5·lw, 30° past the line's direction, 5·lw + 5 long.
  const auto strokes = pointer::mirrorHatch({0, 0}, {200, 0}, 4, false);
  // With a pen of 4 the strokes start every 20 pixels from 0 to 200, both ends included, which
  // makes 11. The assertion ends the test here if the count is wrong, before strokes[2] is read.
  ASSERT_EQ(strokes.size(), 11u);
  EXPECT_EQ(strokes[2].p1(), QPoint(40, 0));
  // The stroke is 5·4 + 5 = 25 long, so it runs 25·cos 30° = 21.65 across, rounded to 22, and
  // 25·sin 30° = 12.5 down.
  EXPECT_EQ(strokes[2].p2(), QPoint(40 + 22, 12));  // 12.5 rounds to even
  EXPECT_EQ(pointer::mirrorHatch({0, 0}, {200, 0}, 4, true).size(), 10u);
  // Too short for a hatch (4·round(lw/2) + 10 or less), or a single stroke at the release.
  EXPECT_TRUE(pointer::mirrorHatch({0, 0}, {18, 0}, 4, false).empty());
  // Starts at 0 and 20 fit into 30 pixels. With the last argument true one stroke fewer is made,
  // and the single one left is dropped too, hence the empty list below.
  EXPECT_EQ(pointer::mirrorHatch({0, 0}, {30, 0}, 4, false).size(), 2u);
  EXPECT_TRUE(pointer::mirrorHatch({0, 0}, {30, 0}, 4, true).empty());
}

// The angles follow from the box and the default options. For a box of 200 × 100 the isosceles
// apex is 2·atan(100/100) = 90°. The 1:2 trapezoid overhangs by 50 on each side, giving
// atan(100/50) = 63°, and the parallelogram leans by 100, giving 45°. A horizontal base reads
// 360°, not 0°.
TEST(FigureTools, HintsSayTheFiguresSizeAndAngle) {
  struct Case {
    int code;
    QPoint a, b;
    const char* text;
  } cases[] = {
      {101, {100, 100}, {200, 100}, "360° 100"},
      {102, {100, 100}, {200, 200}, "宽：100 高:100\n角度：45°"},
      {103, {100, 100}, {300, 200}, "宽：200 高:100\n顶角：90"},
      {104, {100, 100}, {300, 200}, "宽：200 高:100\n底角：63"},
      {109, {100, 100}, {300, 200}, "宽：200 高:100\n底角：45"},
      {112, {100, 100}, {300, 200}, "宽：200 高:100"},
      {91, {100, 100}, {300, 200}, "宽：200  高：100"},
  };
  for (const auto& c : cases) {
    Canvas canvas;
    canvas.model.setTool(c.code);
    canvas.model.press(c.a, canvas.pen);
    canvas.model.move(c.b, canvas.pen);
    // The hint is read between move and release, while the figure is still being dragged.
    const auto h = canvas.model.hint(canvas.pen);
    ASSERT_TRUE(h.has_value()) << c.code;
    // QString decodes the char literal as UTF-8, so this source must stay in UTF-8 for the Chinese
    // labels to match.
    EXPECT_EQ(h->text, QString(c.text)) << c.code;
    canvas.model.release(c.b, canvas.pen);
  }
}
