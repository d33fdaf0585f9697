// Smooth ink: pens, lines, figures and text are drawn anti-aliased (their edges blend
// into the page), unless the teacher turns it off for the sharp look; fills, erasers and the
// inverting mix modes always set exact pixels.
#include <gtest/gtest.h>

#include <QFont>
#include <set>
#include <vector>

#include "../common/qt_application.h"
#include "canvas_fixture.h"
#include "pointer/text_and_marks.h"

using namespace pointer;
using namespace pointer_test;

namespace {

constexpr QRgb kBlueRgb = 0x0000FF;

// Pixels of the picture whose colour is none of `colours`.
int otherPixels(const QImage& p, const std::set<QRgb>& colours) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) n += colours.count(p.pixel(x, y) & 0xFFFFFF) == 0;
  return n;
}

struct Stroke {
  const char* name;
  int code;
  std::vector<QPoint> points;  // press, moves, release at the last
};

const std::vector<Stroke> kStrokes = {
    {"free pen", 1, {{50, 50}, {120, 80}, {180, 140}, {250, 170}}},
    {"line", 2, {{50, 50}, {150, 90}, {250, 130}}},
    {"ellipse", 4, {{60, 60}, {150, 120}, {250, 200}}},
    {"arrow", 12, {{50, 200}, {150, 150}, {250, 110}}},
    {"right triangle", 102, {{60, 60}, {150, 120}, {250, 200}}},
    {"wavy line", 21, {{50, 100}, {150, 110}, {250, 160}}},
};

void draw(Canvas& c, const Stroke& s) {
  c.model.setTool(s.code);
  c.model.press(s.points.front(), c.pen);
  for (std::size_t i = 1; i + 1 < s.points.size(); ++i) c.model.move(s.points[i], c.pen);
  c.model.move(s.points.back(), c.pen);
  c.model.release(s.points.back(), c.pen);
}

TEST(SmoothInk, StrokesBlendIntoThePageAndTheSharpLookKeepsTwoColours) {
  for (const Stroke& s : kStrokes) {
    for (const bool smooth : {true, false}) {
      Canvas c;
      c.pen.linewidth = 3;
      c.pen.smoothInk = smooth;
      draw(c, s);
      const QImage p = c.model.picture();
      // The stroke is there in the pen's colour either way.
      EXPECT_GT(p.width() * p.height() - otherPixels(p, {kRedRgb}), 0) << s.name;
      const int blended = otherPixels(p, {kWhiteRgb, kRedRgb});
      if (smooth) EXPECT_GT(blended, 0) << s.name << ": no edge pixel between ink and page";
      else EXPECT_EQ(blended, 0) << s.name << ": the sharp look has blended pixels";
    }
  }
}

TEST(SmoothInk, AnInvertingMixModeStaysSharp) {
  Canvas c;
  c.pen.smoothInk = true;
  c.pen.penmode = MixMode::NotXor;  // red on white inverts to red
  c.pen.linewidth = 3;
  draw(c, kStrokes[1]);
  EXPECT_EQ(otherPixels(c.model.picture(), {kWhiteRgb, kRedRgb}), 0);
}

TEST(SmoothInk, FillsAndErasersSetExactPixels) {
  // A sharp red frame, then with smooth ink on: a blue fill inside and the small eraser across.
  Canvas c;
  c.pen.smoothInk = false;
  c.pen.linewidth = 3;
  draw(c, {"frame", 3, {{60, 60}, {150, 120}, {300, 220}}});
  c.pen.smoothInk = true;
  c.pen.linecolor = 0xFF0000;  // blue, red in the low byte
  c.model.setTool(116);
  c.model.press(QPoint(150, 150), c.pen);
  c.model.release(QPoint(150, 150), c.pen);
  ASSERT_EQ(c.at(150, 150), kBlueRgb);
  EXPECT_EQ(otherPixels(c.model.picture(), {kWhiteRgb, kRedRgb, kBlueRgb}), 0);
  c.pen.linewidth = 5;
  draw(c, {"small eraser", 66, {{40, 100}, {150, 130}, {330, 170}}});
  EXPECT_EQ(otherPixels(c.model.picture(), {kWhiteRgb, kRedRgb, kBlueRgb}), 0);
}

TEST(SmoothInk, TextIsSmoothUnlessTheFontAsksForSharpText) {
  testing_util::application();  // fonts
  for (const bool sharp : {false, true}) {
    QImage page = whitePicture();
    QFont font = textFont(10);
    if (sharp) font.setStyleStrategy(QFont::NoAntialias);
    const QRect r = writeText(page, QPoint(40, 40), "晴川 Aw", font, QColor(Qt::red));
    ASSERT_FALSE(r.isEmpty());
    const int blended = otherPixels(page, {kWhiteRgb, kRedRgb});
    if (sharp) EXPECT_EQ(blended, 0);
    else EXPECT_GT(blended, 0);
    EXPECT_GT(page.width() * page.height() - otherPixels(page, {kRedRgb}), 0);
  }
}

}  // namespace
