// The screenshot's selection: click versus drag, the saved region (normalised, inside the
// screen), the double-click, and where the readouts go.
#include "tools/snip_selection.h"

#include <gtest/gtest.h>

using tools::SnipSelection;
using Outcome = tools::SnipSelection::Outcome;

namespace {

const QSize kScreen(1920, 1080);

TEST(SnipReadout, TextsUseACarriageReturnAsLineBreak) {
  EXPECT_EQ(tools::crosshairReadout({12, 345}),
            QStringLiteral("     (12,345)      \r双击截全屏，按下鼠标并移动截选定区域！ "));
  EXPECT_EQ(tools::sizeReadout({300, 20}), QStringLiteral("长：300 宽：20  \r"));
}

TEST(SnipReadout, CrosshairReadoutSitsFivePixelsOffTowardsTheScreensMiddle) {
  const QSize label(200, 40);
  struct Case {
    QPoint pointer, pos;
  };
  const Case cases[] = {
      {{100, 100}, {105, 105}},    // upper left: below and right
      {{1800, 100}, {1595, 105}},  // upper right: below and left
      {{100, 1000}, {105, 955}},   // lower left: above and right
      {{1800, 1000}, {1595, 955}},
      {{959, 539}, {964, 544}},    // just left of and above the middle
      {{960, 540}, {755, 495}},    // the middle itself counts as right and lower
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tools::crosshairReadoutPos(c.pointer, label, kScreen), c.pos) << c.pointer.x();
  }
}

TEST(SnipReadout, SizeReadoutIsCentredAndShownOnlyWhenItFits) {
  struct Case {
    QRect rect;
    QSize label;
    QPoint pos;
    bool visible;
  };
  const Case cases[] = {
      {{100, 100, 300, 200}, {100, 40}, {200, 180}, true},
      {{100, 100, 301, 201}, {100, 40}, {200, 180}, true},
      {{100, 100, 100, 200}, {100, 40}, {100, 180}, false},  // not narrower
      {{100, 100, 300, 40}, {100, 40}, {200, 100}, false},   // not lower
      {{0, 0, 10, 10}, {15, 5}, {-2, 2}, false},             // div truncates toward zero
  };
  for (const Case& c : cases) {
    const auto place = tools::sizeReadoutPlace(c.rect, c.label);
    EXPECT_EQ(place.pos, c.pos) << c.rect.width() << "x" << c.rect.height();
    EXPECT_EQ(place.visible, c.visible) << c.rect.width() << "x" << c.rect.height();
  }
}

TEST(SnipSelection, ReleaseLessThanFivePixelsAcrossOrDownIsAClick) {
  struct Case {
    QPoint press, release;
    Outcome outcome;
    QRect region;
  };
  const Case cases[] = {
      {{100, 100}, {104, 300}, Outcome::None, {}},  // 4 across
      {{100, 100}, {300, 104}, Outcome::None, {}},  // 4 down
      {{100, 100}, {96, 40}, Outcome::None, {}},
      {{100, 100}, {100, 100}, Outcome::None, {}},
      {{100, 100}, {105, 105}, Outcome::SaveRegion, {100, 100, 5, 5}},
      {{100, 50}, {300, 200}, Outcome::SaveRegion, {100, 50, 200, 150}},
      {{300, 200}, {100, 50}, Outcome::SaveRegion, {100, 50, 200, 150}},  // the opposite drag
      {{300, 50}, {100, 200}, Outcome::SaveRegion, {100, 50, 200, 150}},
      // A drag that leaves the screen ends at its edge.
      {{1800, 1000}, {2500, 1500}, Outcome::SaveRegion, {1800, 1000, 120, 80}},
      {{50, 60}, {-100, -30}, Outcome::SaveRegion, {0, 0, 50, 60}},
      {{2, 100}, {-50, 300}, Outcome::None, {}},  // only 2 pixels across on the screen
  };
  for (const Case& c : cases) {
    SnipSelection s(kScreen);
    s.hover(c.press);
    s.press(c.press);
    s.drag((c.press + c.release) / 2);
    s.drag(c.release);
    const Outcome got = s.release(c.release);
    EXPECT_EQ(got, c.outcome) << c.press.x() << "," << c.press.y() << " → " << c.release.x();
    EXPECT_FALSE(s.dragging());
    EXPECT_TRUE(s.frame().isEmpty());
    if (got == Outcome::SaveRegion) {
      EXPECT_EQ(s.region(), c.region);
      EXPECT_TRUE(s.finished());
    } else {
      // The crosshair jumps to the release point and the window stays.
      EXPECT_EQ(s.crosshair(), QPoint(std::clamp(c.release.x(), 0, 1920),
                                      std::clamp(c.release.y(), 0, 1080)));
      EXPECT_FALSE(s.finished());
    }
  }
}

TEST(SnipSelection, TheCrosshairGivesWayToTheFrameWhileDragging) {
  SnipSelection s(kScreen);
  EXPECT_FALSE(s.crosshair());
  s.hover({10, 20});
  EXPECT_EQ(s.crosshair(), QPoint(10, 20));
  s.press({10, 20});
  EXPECT_EQ(s.crosshair(), QPoint(10, 20));  // until the pointer moves
  EXPECT_TRUE(s.frame().isEmpty());
  s.drag({60, 5});
  EXPECT_FALSE(s.crosshair());
  EXPECT_EQ(s.frame(), QRect(10, 5, 50, 15));
  s.hover({500, 500});  // a move without the button is not taken while the button is down
  EXPECT_EQ(s.frame(), QRect(10, 5, 50, 15));
}

TEST(SnipSelection, DoubleClickSavesTheWholeScreenEvenDuringADrag) {
  SnipSelection s(kScreen);
  s.press({100, 100});
  s.drag({400, 300});
  EXPECT_EQ(s.doubleClick(), Outcome::SaveWholeScreen);
  EXPECT_EQ(s.region(), QRect(0, 0, 1920, 1080));
  EXPECT_FALSE(s.dragging());
  EXPECT_TRUE(s.frame().isEmpty());
  // The release that ends the double-click asks for nothing more.
  EXPECT_EQ(s.release({400, 300}), Outcome::None);
  EXPECT_EQ(s.doubleClick(), Outcome::None);
  EXPECT_EQ(s.region(), QRect(0, 0, 1920, 1080));
}

TEST(SnipSelection, AReleaseWithoutAPressDoesNothing) {
  SnipSelection s(kScreen);
  s.hover({30, 30});
  EXPECT_EQ(s.release({600, 600}), Outcome::None);
  EXPECT_EQ(s.crosshair(), QPoint(30, 30));
  EXPECT_FALSE(s.finished());
}

}  // namespace
