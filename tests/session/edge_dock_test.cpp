// The right screen edge where the roll-call panel and the pointer toolbar dock, on screens
// whose origin is not (0, 0): a second screen right of the first, one left of it, one above.
#include "session/edge_dock.h"

#include <gtest/gtest.h>

namespace {

using session::RightEdge;

struct Screen {
  const char* name;
  QRect rect;
};
const Screen kScreens[] = {
    {"primary at 0,0", QRect(0, 0, 1280, 1080)},
    {"second screen to the right", QRect(1920, 0, 1280, 1080)},
    {"second screen to the left", QRect(-1280, 0, 1280, 1080)},
    {"screen above", QRect(0, -1080, 1280, 1080)},
};

TEST(RightEdge, FlushAndStripFollowTheScreensOwnEdge) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const RightEdge e(s.rect);
    const int right = s.rect.x() + 1280;
    EXPECT_EQ(e.edge(), right);
    EXPECT_EQ(e.flush(142), right - 142);
    EXPECT_EQ(e.flush(16), right - 16);
    // Docked means beyond edge − 22.
    EXPECT_FALSE(e.docked(right - 22, 22));
    EXPECT_TRUE(e.docked(right - 21, 22));
    // A window left at the primary screen's edge is not docked at the edge of a screen to its
    // right.
    if (s.rect.x() > 0) {
      EXPECT_FALSE(e.docked(1280 - 16, 22));
    }
  }
}

TEST(RightEdge, SlideStopsOnceOnlyTheStripShows) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const RightEdge e(s.rect);
    const int x0 = s.rect.x();
    EXPECT_EQ(e.slideStep(x0 + 1000, 16, 5), x0 + 1005);
    EXPECT_EQ(e.slideStep(x0 + 1263, 16, 5), x0 + 1268);
    EXPECT_EQ(e.slideStep(x0 + 1264, 16, 5), std::nullopt);
    int left = x0 + 1150, ticks = 0;
    while (const auto next = e.slideStep(left, 16, 5)) {
      left = *next;
      ++ticks;
    }
    EXPECT_EQ(left, x0 + 1265);
    EXPECT_EQ(ticks, 23);
  }
}

TEST(RightEdge, OpeningTopsStayOnTheScreen) {
  struct Case {
    QRect screen;
    int stored, above500, onScreen30;
  } cases[] = {
      {QRect(0, 0, 1920, 1080), 60, 60, 60},
      {QRect(0, 0, 1920, 1080), 900, 580, 900},      // at most screen height − 500
      {QRect(0, 0, 1920, 1080), 1061, 580, 324},     // below height − 20: 30 % of the height
      {QRect(0, 0, 1920, 1080), -1, -1, 324},        // above the screen
      {QRect(0, 0, 1920, 1080), 1060, 580, 1060},
      {QRect(0, 0, 1920, 725), -5, -5, 218},         // 217.5 rounds half to even
      {QRect(0, -1080, 1920, 1080), 60, -500, -756}, // a screen above the primary one
      {QRect(0, -1080, 1920, 1080), -1000, -1000, -1000},
      {QRect(1920, 200, 1920, 1080), 100, 100, 524},  // starts 200 pixels lower
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored << " on " << c.screen.y());
    const RightEdge e(c.screen);
    EXPECT_EQ(e.topAbove(c.stored, 500), c.above500);
    EXPECT_EQ(e.topOnScreen(c.stored, 20, 0.3), c.onScreen30);
  }
}

TEST(Click, ToleranceOnBothAxes) {
  struct Case {
    int dx, dy, tolerance;
    bool click;
  } cases[] = {
      {10, 0, 10, true}, {11, 0, 10, false}, {0, -10, 10, true}, {-3, 11, 10, false},
      {9, 9, 9, true},   {10, 0, 9, false},  {0, -10, 9, false}, {-9, -9, 9, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session::isClick({100, 200}, {100 + c.dx, 200 + c.dy}, c.tolerance), c.click)
        << c.dx << "," << c.dy << " within " << c.tolerance;
  }
}

}  // namespace
