/*
 * Checks the pointer tool's arithmetic for angles, snapping, shape constraints, dash splitting,
 * size hints, pen choices and toolbar placement. The tests pass literal values to free functions
 * and compare the results, mostly as exact pixels, without creating a canvas or window. They share
 * no fixture or state, so their order does not matter. The angle function also serves as the
 * measure for the snapping test, so an error in it can show up in both.
 */
#include "pointer/geometry.h"
#include "pointer/screen_snap.h"

#include <gtest/gtest.h>

#include "pointer/pen_settings.h"

using namespace pointer;

// Screen y grows downwards, so angles run clockwise as seen: (10,10) to (10,20) is 90, not 270.
// Two equal points must give 0.
TEST(Calangle, ScreenOrientationAndAxes) {
  struct Case {
    QPoint a, b;
    double deg;
  } cases[] = {
      {{10, 10}, {20, 10}, 0},   {{10, 10}, {10, 20}, 90},  {{10, 10}, {0, 10}, 180},
      {{10, 10}, {10, 0}, 270},  {{10, 10}, {10, 10}, 0},   {{0, 0}, {10, 10}, 45},
      {{10, 10}, {0, 0}, 225},   {{0, 10}, {10, 0}, 315},   {{10, 0}, {0, 10}, 135},
  };
  for (const auto& c : cases) EXPECT_NEAR(calangle(c.a, c.b), c.deg, 1e-9) << c.b.x() << "," << c.b.y();
}

TEST(AngleSnap, WindowsSnapAndOthersKeepTheirDirection) {
  const QPoint s(500, 500);
  // 91 degrees becomes exactly 90 at the rounded length.
  const QPoint p91(s.x() + roundi(200 * std::cos(91 / 57.29577951308232)),
                   s.y() + roundi(200 * std::sin(91 / 57.29577951308232)));
  // Rounding puts p91 at (497, 700), about 90.9 degrees, which is still inside the window around
  // 90.
  const QPoint snapped = snapEnd(s, p91);
  EXPECT_EQ(snapped.x(), s.x());
  // The length is measured to the rounded point, not taken as the nominal 200.
  EXPECT_EQ(snapped.y(), s.y() + roundi(distance(s, p91)));
  // 119 degrees has no window: the direction stays.
  const QPoint p119(s.x() + roundi(300 * std::cos(119 / 57.29577951308232)),
                    s.y() + roundi(300 * std::sin(119 / 57.29577951308232)));
  // Whole-pixel end points shift the angle slightly, hence a tolerance of 0.3 degrees instead of
  // equality.
  EXPECT_NEAR(calangle(s, snapEnd(s, p119)), calangle(s, p119), 0.3);
  // 1 degree snaps to the horizontal, 359 to 360 (also horizontal).
  EXPECT_EQ(snapEnd(s, QPoint(600, 502)).y(), 500);
  EXPECT_EQ(snapEnd(s, QPoint(600, 498)).y(), 500);
}

TEST(SquareConstraint, SmallerSideOnThePointersSideAndNothingOnTheAxes) {
  // The offsets are 50 and 20, so the side is 20. QRect built from two points includes both
  // corners, so this box is 21 pixels wide.
  EXPECT_EQ(squareBox({100, 100}, {150, 120}), QRect(QPoint(100, 100), QPoint(120, 120)));
  EXPECT_EQ(squareBox({100, 100}, {90, 40}), QRect(QPoint(90, 90), QPoint(100, 100)));
  EXPECT_EQ(squareBox({100, 100}, {40, 130}), QRect(QPoint(70, 100), QPoint(100, 130)));
  // With no offset along one axis the smaller side is 0, and the result is empty rather than a
  // zero-sized box.
  EXPECT_FALSE(squareBox({100, 100}, {100, 150}).has_value());
  EXPECT_FALSE(squareBox({100, 100}, {150, 100}).has_value());
}

TEST(DashLine, ShortLinesArePlainLongOnesDashed) {
  // w = 2: dash 8, gap 4, period 12; under two periods (24) the line is plain.
  EXPECT_EQ(dashSegments({0, 0}, {23, 0}, 2).size(), 1u);
  const auto segs = dashSegments({0, 0}, {100, 0}, 2);
  // Eight periods of 12 reach 96, and the ninth piece covers 96 to 100. The assertion also guards
  // the indexing below.
  ASSERT_EQ(segs.size(), 9u);  // 8 dashes and the rest
  EXPECT_EQ(segs[1], QLine(12, 0, 20, 0));
  EXPECT_EQ(segs.back().p2(), QPoint(100, 0));
}

TEST(CoarseDash, NothingBelowOnePeriodAndTheLastDashMayOvershoot) {
  EXPECT_TRUE(coarseDashSegments({0, 0}, {23, 0}, 4).empty());
  const auto segs = coarseDashSegments({0, 0}, {50, 0}, 4);  // n = 2 → 3 dashes
  ASSERT_EQ(segs.size(), 3u);
  // Dashes start every 24 pixels and are 16 long, so the third runs from 48 to 64, past the end at
  // 50.
  EXPECT_EQ(segs[2], QLine(48, 0, 64, 0));
}

TEST(Hints, TextsAndVisibility) {
  const QSize label(60, 20);
  const Hint line = lineHint({100, 100}, {200, 100}, label);
  // A line pointing straight right reads 360 in the hint, although calangle gives 0 for that
  // direction.
  EXPECT_EQ(line.text, QString("360° 100"));
  EXPECT_EQ(line.topLeft, QPoint(40, 105));  // same row: below the press point
  const Hint small = boxHint({100, 100}, {140, 200}, label);
  EXPECT_FALSE(small.visible);  // a side of 40 or less hides it
  const Hint big = boxHint({100, 100}, {141, 200}, label);
  EXPECT_TRUE(big.visible);
  EXPECT_EQ(big.text, QString("宽：41  高：100"));
  EXPECT_EQ(squareHint({0, 0}, {100, 60}, label, false).text, QString("边长：60"));
  EXPECT_EQ(squareHint({0, 0}, {100, 60}, label, true).text, QString("边长60"));
  // The radius is half the smaller side: 60 / 2 = 30.
  EXPECT_EQ(radiusHint({0, 0}, {100, 60}, label).text, QString("半径：30"));
}

TEST(PenSettings, SwatchCycleKeysAndWidthBox) {
  EXPECT_EQ(swatchColor(0), 0x0000FFu);
  // Index 17 wraps round to the first swatch.
  EXPECT_EQ(nextSwatchIndex(17), 0);
  // After "r" the next swatch click gives red again, then green.
  const auto r = colourForKey('r');
  ASSERT_TRUE(r);
  EXPECT_EQ(swatchColor(r->ncolor), r->color);
  EXPECT_EQ(swatchColor(nextSwatchIndex(r->ncolor)), 0x008000u);
  EXPECT_FALSE(colourForKey('R').has_value());
  EXPECT_EQ(colourForKey('y')->color, 0x00FFFFu);
  EXPECT_EQ(parseWidth("5"), 5);
  EXPECT_FALSE(parseWidth("abc").has_value());
  EXPECT_FALSE(parseWidth("0").has_value());
  EXPECT_FALSE(parseWidth("-3").has_value());
  EXPECT_FALSE(parseWidth("501").has_value());
  EXPECT_EQ(parseWidth("500"), 500);
}

// The toolbar dragged near a side of its screen (here a second screen right of the first)
// sits flush against it; 21 pixels away it stays where the drag put it.
TEST(ScreenSnap, ASideWithinTwentyPixelsOfTheScreensSideSitsOnIt) {
  // The screen starts at x = 1920, so snapping must use its own left side, not 0. Its right side
  // counts as 3840, which puts a flush toolbar at 3840 - 250 = 3590.
  const QRect screen(1920, 0, 1920, 1080);
  const QSize toolbar(250, 100);
  struct Case {
    const char* name;
    QPoint dragged;
    QPoint settles;
  };
  // Each axis settles separately: the corner case moves from (3593, -7) to (3590, 0), while the
  // side cases keep their other coordinate.
  const Case cases[] = {
      {"middle", {2500, 500}, {2500, 500}},
      {"20 inside the left", {1940, 500}, {1920, 500}},
      {"20 outside the left", {1900, 500}, {1920, 500}},
      {"21 inside the left", {1941, 500}, {1941, 500}},
      {"right side 20 short", {3840 - 250 - 20, 500}, {3840 - 250, 500}},
      {"right side 20 beyond", {3840 - 250 + 20, 500}, {3840 - 250, 500}},
      {"right side 21 short", {3840 - 250 - 21, 500}, {3840 - 250 - 21, 500}},
      {"top", {2500, 15}, {2500, 0}},
      {"above the top", {2500, -20}, {2500, 0}},
      {"bottom", {2500, 1080 - 100 - 5}, {2500, 980}},
      {"corner", {3840 - 250 + 3, -7}, {3840 - 250, 0}},
      {"21 below the top", {2500, 21}, {2500, 21}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pointer::snapToScreenEdges(QRect(c.dragged, toolbar), screen), c.settles) << c.name;
  }
}
