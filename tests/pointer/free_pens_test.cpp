// The free pen (1) and the hand-dashed pen (1005) on a white picture, driven through the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "canvas_fixture.h"
#include "pointer/free_pens.h"

using namespace pointer_test;
using pointer::HandDash;
using pointer::LineStyle;
using pointer::MixMode;

namespace {

void stroke(Canvas& c, int code, const std::vector<QPoint>& path) {
  c.model.setTool(code);
  c.model.press(path.front(), c.pen);
  for (size_t i = 1; i < path.size(); ++i) c.model.move(path[i], c.pen);
  c.model.release(path.back(), c.pen);
}

// Points every `step` pixels from a to b, both included.
std::vector<QPoint> straight(QPoint a, QPoint b, int step) {
  std::vector<QPoint> out;
  const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
  const int n = std::max(1, int(len / step));
  for (int i = 0; i <= n; ++i) out.push_back(a + (b - a) * i / n);
  return out;
}

// A wavy path across the whole 400 × 300 picture, through many history tiles.
std::vector<QPoint> wave(int moves) {
  std::vector<QPoint> out;
  for (int i = 0; i <= moves; ++i) {
    const double t = double(i) / moves;
    out.emplace_back(10 + int(380 * t), 150 + int(std::lround(130 * std::sin(t * 12))));
  }
  return out;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double len2 = QPointF::dotProduct(ab, ab);
  const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0);
  const QPointF q = a + ab * t;
  return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double distanceToPath(QPoint p, const std::vector<QPoint>& path) {
  double best = 1e9;
  for (size_t i = 0; i + 1 < path.size(); ++i)
    best = std::min(best, distanceToSegment(p, path[i], path[i + 1]));
  return best;
}

// Lengths of the alternating red and white runs along row y from x0 to x1 (first run red).
std::vector<int> runs(const Canvas& c, int y, int x0, int x1) {
  std::vector<int> out;
  bool red = true;
  int n = 0;
  for (int x = x0; x <= x1; ++x) {
    const bool here = c.at(x, y) == kRedRgb;
    if (here != red) {
      out.push_back(n);
      red = here;
      n = 0;
    }
    ++n;
  }
  out.push_back(n);
  return out;
}

}  // namespace

TEST(FreePen, SolidStrokePaintsItsPathInThePenColourAndNothingElse) {
  struct Case {
    const char* name;
    int width;
    LineStyle style;  // dashed at width 1 is the pen's own dashes: ink only on the path
    bool continuous;
  } cases[] = {
      {"1 pixel", 1, LineStyle::Solid, true},
      {"4 pixels", 4, LineStyle::Solid, true},
      {"9 pixels", 9, LineStyle::Solid, true},
      {"1 pixel dashed", 1, LineStyle::Dash, false},
  };
  const std::vector<QPoint> path = {{60, 60}, {120, 70}, {200, 160}, {200, 230}, {90, 250}};
  for (const auto& k : cases) {
    Canvas c;
    c.pen.linewidth = k.width;
    c.pen.mylinestyle = k.style;
    stroke(c, 1, path);
    const double reach = k.width / 2.0 + 1.5;  // half the pen and the press dot's rim
    int red = 0;
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 400; ++x) {
        const QRgb px = c.at(x, y);
        if (px == kWhiteRgb) continue;
        ++red;
        ASSERT_EQ(px, kRedRgb) << k.name << " at " << x << "," << y;
        ASSERT_LE(distanceToPath({x, y}, path), reach) << k.name << " at " << x << "," << y;
      }
    }
    EXPECT_GT(red, 150) << k.name;
    if (!k.continuous) continue;
    // No break along the path (a 1-pixel line may step beside a sampled point).
    const int slack = k.width == 1 ? 1 : 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      for (int s = 0; s <= 20; ++s) {
        const QPoint p = path[i] + (path[i + 1] - path[i]) * s / 20;
        bool inked = false;
        for (int dy = -slack; dy <= slack; ++dy)
          for (int dx = -slack; dx <= slack; ++dx) inked |= c.at(p.x() + dx, p.y() + dy) == kRedRgb;
        EXPECT_TRUE(inked) << k.name << " at " << p.x() << "," << p.y();
      }
    }
  }
}

TEST(FreePen, APressAloneLeavesADot) {
  Canvas c;
  c.pen.linecolor = 0xFF0000;  // blue
  c.model.setTool(1);
  c.model.press({100, 100}, c.pen);
  c.model.release({100, 100}, c.pen);
  EXPECT_EQ(c.at(100, 100), 0x0000FFu);
  EXPECT_EQ(c.at(102, 100), 0x0000FFu);  // radius 1 + w/2
  EXPECT_EQ(c.at(97, 100), 0x0000FFu);
  EXPECT_EQ(c.at(106, 100), kWhiteRgb);
  EXPECT_EQ(c.history.ncancel(), 2);  // clear all, then the dot
}

TEST(FreePen, NotXorFillsEveryJointSoItIsNotInvertedTwice) {
  struct Case {
    const char* name;
    std::vector<QPoint> path;
  } cases[] = {
      // Bends of 10 to 25 degrees: at sharper corners the two segments' bodies overlap
      // beyond the joint's disc as well.
      {"long segments", {{50, 100}, {100, 100}, {150, 110}, {200, 140}, {250, 150}}},
      {"moves shorter than the pen", straight({40, 150}, {360, 150}, 5)},
  };
  for (const auto& k : cases) {
    Canvas c;
    c.pen.linewidth = 12;
    c.pen.penmode = MixMode::NotXor;
    stroke(c, 1, k.path);
    // The ink is whole: no pixel inside the pen's band was turned back to white (except
    // where the first segment crosses the press dot, which inverts like any overlap).
    int checked = 0;
    const QPoint press = k.path.front();
    for (int y = 80; y < 170; ++y) {
      for (int x = 30; x < 370; ++x) {
        if (distanceToPath({x, y}, k.path) > 4.5) continue;
        if (std::hypot(x - press.x(), y - press.y()) < 8) continue;
        ++checked;
        ASSERT_EQ(c.at(x, y), kRedRgb) << k.name << " at " << x << "," << y;
      }
    }
    EXPECT_GT(checked, 1000) << k.name;
  }
}

TEST(FreePen, DottedStylesAboveOnePixelDrawAChevronNibOfThinLines) {
  Canvas c;
  c.pen.linewidth = 5;
  c.pen.mylinestyle = LineStyle::DashDot;
  stroke(c, 1, straight({100, 60}, {100, 260}, 200));  // one vertical move
  // Lines at (x + |d|, y + d) for d = -2 … 2: columns 100, 101 and 102 only.
  for (int y = 70; y < 250; ++y) {
    for (int x : {97, 98, 99, 103, 104}) EXPECT_EQ(c.at(x, y), kWhiteRgb) << x << "," << y;
  }
  for (int x : {100, 101, 102}) {
    int red = 0, white = 0;
    for (int y = 70; y < 250; ++y) (c.at(x, y) == kRedRgb ? red : white)++;
    EXPECT_GT(red, 60) << x;
    EXPECT_GT(white, 10) << x;  // the style's gaps show
  }
  // The nib's arms: the outer lines start 2 pixels further on than the middle one.
  Canvas h;
  h.pen.linewidth = 5;
  h.pen.mylinestyle = LineStyle::DashDot;
  stroke(h, 1, {{100, 150}, {300, 150}});
  EXPECT_EQ(h.at(102, 148), kRedRgb);
  EXPECT_EQ(h.at(102, 152), kRedRgb);
  for (int y = 140; y < 160; ++y) {
    if (y >= 148 && y <= 152) continue;
    for (int x = 110; x < 290; ++x) ASSERT_EQ(h.at(x, y), kWhiteRgb) << x << "," << y;
  }
}

TEST(HandDashedPen, DrawsDashesOf4wAndGapsOf2wAlongAStraightStroke) {
  struct Case {
    const char* name;
    int code, width;
    LineStyle style;
    int step;  // pixels per move
  } cases[] = {
      {"hand-dashed w4", 1005, 4, LineStyle::Solid, 7},
      {"hand-dashed w2 one pixel moves", 1005, 2, LineStyle::DashDot, 1},
      {"hand-dashed w6 long moves", 1005, 6, LineStyle::Solid, 50},
      {"free pen dashed w4", 1, 4, LineStyle::Dash, 5},
  };
  for (const auto& k : cases) {
    Canvas c;
    c.pen.linewidth = k.width;
    c.pen.mylinestyle = k.style;
    stroke(c, k.code, straight({20, 100}, {380, 100}, k.step));
    const std::vector<int> r = runs(c, 100, 20, 379);
    ASSERT_GT(r.size(), 6u) << k.name;
    // The free pen's press dot widens the first dash; the last run is cut by the stroke's end.
    for (size_t i = 1; i + 1 < r.size(); ++i) {
      EXPECT_EQ(r[i], i % 2 ? 2 * k.width : 4 * k.width) << k.name << " run " << i;
    }
    if (k.code == 1005) {
      EXPECT_EQ(r[0], 4 * k.width) << k.name;
    }
    // Dashes are as wide as the pen, gaps are clean across the band.
    const int x = 20 + 4 * k.width + 4 * k.width;  // inside the second dash
    int rows = 0;
    for (int y = 80; y <= 120; ++y) rows += c.at(x, y) == kRedRgb;
    EXPECT_EQ(rows, k.width) << k.name;
    for (int y = 80; y <= 120; ++y) {
      EXPECT_EQ(c.at(20 + 5 * k.width, y), kWhiteRgb) << k.name;
    }
  }
}

TEST(HandDashedPen, APatternCarriesOnIntoTheNextStrokeEvenAfterAnotherTool) {
  Canvas c;
  c.pen.linewidth = 4;
  stroke(c, 1005, {{20, 50}, {30, 50}});  // 10 pixels of the first 16-pixel dash
  c.drag(2, {20, 250}, {300, 250});       // another tool in between
  stroke(c, 1005, straight({20, 150}, {200, 150}, 5));
  const std::vector<int> r = runs(c, 150, 20, 199);
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0], 6);   // the rest of the dash
  EXPECT_EQ(r[1], 8);   // then a whole gap
  EXPECT_EQ(r[2], 16);  // and whole dashes
  EXPECT_EQ(r[3], 8);

  // A stroke that ends inside a gap starts the next one in the gap.
  HandDash d;
  d.setUp({0, 0}, 4);
  d.advance({0, 0}, {19, 0});  // dash of 16, then 3 of the gap
  EXPECT_TRUE(d.ingap);
  EXPECT_EQ(d.gapdone, 3);
  d.setUp({0, 40}, 4);
  const auto pieces = d.advance({0, 40}, {40, 40});
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front().line, QLine(QPoint(5, 40), QPoint(21, 40)));
}

TEST(HandDash, StepsEndAndNeverRunBackwards) {
  // A move onto the same point: no pieces, the state is kept.
  HandDash d;
  d.setUp({50, 50}, 3);
  d.advance({50, 50}, {57, 50});
  const int done = d.dashdone;
  EXPECT_TRUE(d.advance({57, 50}, {57, 50}).empty());
  EXPECT_EQ(d.dashdone, done);
  EXPECT_EQ(d.position(), QPoint(57, 50));

  // A dash begun with a wide pen and continued after the width went down ends at once
  // instead of stepping back.
  HandDash narrow;
  narrow.setUp({0, 0}, 10);
  narrow.advance({0, 0}, {30, 0});  // 30 of a 40-pixel dash
  narrow.setUp({0, 20}, 2);           // dash 8 now
  for (const auto& piece : narrow.advance({0, 20}, {100, 20})) {
    EXPECT_GE(piece.line.x2(), piece.line.x1());
    EXPECT_EQ(piece.line.y1(), 20);
  }
  EXPECT_EQ(narrow.position(), QPoint(100, 20));

  // Steps that cannot reach the pointer stop after the step limit and pick up from it.
  HandDash lost;
  lost.setUp({0, 0}, 1);
  const auto pieces = lost.advance({100, 0}, {100, 10});  // walks down from (0, 0)
  EXPECT_LE(pieces.size(), size_t(HandDash::kMaxSteps));
  EXPECT_EQ(lost.position(), QPoint(100, 10));
}

TEST(FreePens, EachMoveReturnsARectangleHoldingEverythingItChanged) {
  struct Case {
    const char* name;
    int code, width;
    LineStyle style;
    MixMode mode;
  } cases[] = {
      {"solid", 1, 4, LineStyle::Solid, MixMode::Copy},
      {"thin dashed", 1, 1, LineStyle::Dash, MixMode::Copy},
      {"hand dashes", 1, 4, LineStyle::Dash, MixMode::Copy},
      {"chevron nib", 1, 5, LineStyle::DashDotDot, MixMode::Copy},
      {"not-xor joints", 1, 7, LineStyle::Solid, MixMode::NotXor},
      {"wide", 1, 30, LineStyle::Solid, MixMode::Copy},
      {"hand-dashed", 1005, 3, LineStyle::Solid, MixMode::Copy},
      {"hand-dashed not-xor", 1005, 8, LineStyle::Solid, MixMode::NotXor},
  };
  const std::vector<QPoint> path = wave(60);
  for (const auto& k : cases) {
    Canvas c;
    c.pen.linewidth = k.width;
    c.pen.mylinestyle = k.style;
    c.pen.penmode = k.mode;
    c.model.setTool(k.code);
    QImage before = c.model.picture().copy();
    const QRect pressed = c.model.press(path[0], c.pen);
    auto checkOutside = [&](const QRect& r, const char* what, size_t i) {
      const QImage& now = c.model.picture();
      for (int y = 0; y < now.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) {
          if (a[x] != b[x] && !r.contains(x, y)) {
            ADD_FAILURE() << k.name << " " << what << " " << i << " changed " << x << "," << y
                          << " outside " << r.x() << "," << r.y() << " " << r.width() << "x"
                          << r.height();
            return;
          }
        }
      }
    };
    checkOutside(pressed, "press", 0);
    for (size_t i = 1; i < path.size(); ++i) {
      before = c.model.picture().copy();
      const QRect r = c.model.move(path[i], c.pen);
      checkOutside(r, "move", i);
      // Only the segment's box grown by the pen, never the picture.
      const QPoint d = path[i] - path[i - 1];
      EXPECT_LE(r.width(), std::abs(d.x()) + 2 * k.width + 5) << k.name << " move " << i;
      EXPECT_LE(r.height(), std::abs(d.y()) + 2 * k.width + 5) << k.name << " move " << i;
    }
    c.model.release(path.back(), c.pen);
    EXPECT_NE(c.model.picture(), c.model.capture()) << k.name;
  }
}

TEST(FreePens, AWholeStrokeIsOneHistoryStepAndUndoRestoresThePictureExactly) {
  for (int code : {1, 1005}) {
    Canvas c;
    c.pen.linewidth = 5;
    c.drag(3, {40, 40}, {360, 260});  // something underneath to restore onto
    const QImage underneath = c.model.picture().copy();
    const int before = c.history.ncancel();
    c.model.setTool(code);
    const std::vector<QPoint> path = wave(300);  // crosses every row and column of tiles
    c.model.press(path.front(), c.pen);
    for (size_t i = 1; i < path.size(); ++i) c.model.move(path[i], c.pen);
    EXPECT_EQ(c.history.ncancel(), before) << code;  // nothing recorded mid-stroke
    c.model.release(path.back(), c.pen);
    EXPECT_EQ(c.history.ncancel(), before + 1) << code;
    EXPECT_TRUE(c.history.undoEnabled()) << code;
    const QImage drawn = c.model.picture().copy();
    ASSERT_NE(drawn, underneath) << code;

    c.model.undo();
    EXPECT_EQ(c.model.picture(), underneath) << code;
    c.model.redo();
    EXPECT_EQ(c.model.picture(), drawn) << code;
    c.model.undo();
    c.model.undo();  // and the rectangle before it
    EXPECT_EQ(c.model.picture(), c.model.capture()) << code;
  }
}
