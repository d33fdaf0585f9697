// Geometry and timing of the roll-call panel at the screen edge.
#include "rollcall/panel_rules.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace rollcall;

TEST(PanelRules, ClickToleranceOnBothAxes) {
  struct Case {
    int dx, dy, tolerance;
    bool click;
  } cases[] = {
      {10, 0, kStartClickTolerance, true},     {11, 0, kStartClickTolerance, false},
      {0, -10, kStartClickTolerance, true},    {-3, 11, kStartClickTolerance, false},
      {9, 9, kTabClickTolerance, true},        {10, 0, kTabClickTolerance, false},
      {0, -10, kDisplayClickTolerance, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isClick(100, 200, 100 + c.dx, 200 + c.dy, c.tolerance), c.click)
        << c.dx << "," << c.dy << " within " << c.tolerance;
  }
}

TEST(PanelRules, SlideStopsOnceOnlyTheTabShows) {
  EXPECT_EQ(slideStep(1000, 1280), 1005);
  EXPECT_EQ(slideStep(1263, 1280), 1268);
  EXPECT_EQ(slideStep(1264, 1280), std::nullopt);
  int left = 1150, ticks = 0;
  while (const auto next = slideStep(left, 1280)) {
    left = *next;
    ++ticks;
  }
  EXPECT_EQ(left, 1265);
  EXPECT_EQ(ticks, 23);
}

TEST(PanelRules, CollapseComesNinetyToOneHundredTwentySecondsLater) {
  rollcall_test::ScriptedRandom low({0}), high({29'999});
  EXPECT_EQ(collapseIntervalMs(low), 90'000);
  EXPECT_EQ(collapseIntervalMs(high), 119'999);
  EXPECT_EQ(high.lastN, 30'000);
}

TEST(PanelRules, OpeningTops) {
  EXPECT_EQ(dockedOpeningTop(60, 1080), 60);
  EXPECT_EQ(dockedOpeningTop(900, 1080), 580);  // at most screen height − 500
  EXPECT_EQ(menuOpeningTop(60, 1080), 60);
  EXPECT_EQ(menuOpeningTop(1061, 1080), 324);  // below screen height − 20
  EXPECT_EQ(menuOpeningTop(-1, 1080), 324);
  EXPECT_EQ(menuOpeningTop(1060, 1080), 1060);
  EXPECT_EQ(menuOpeningTop(-5, 725), 218);  // 217.5 rounds half to even
}

TEST(PanelRules, DockedMeansBeyondScreenWidthMinus22) {
  EXPECT_FALSE(isDockedAtEdge(1258, 1280));
  EXPECT_TRUE(isDockedAtEdge(1259, 1280));
  EXPECT_TRUE(isDockedAtEdge(1264, 1280));
}

}  // namespace
