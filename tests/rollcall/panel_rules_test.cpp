// Timing of the roll-call panel at the screen edge (its geometry is the session's RightEdge).
#include "rollcall/panel_rules.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

using namespace rollcall;

TEST(PanelRules, CollapseComesNinetyToOneHundredTwentySecondsLater) {
  rollcall_test::ScriptedRandom low({0}), high({29'999});
  EXPECT_EQ(collapseIntervalMs(low), 90'000);
  EXPECT_EQ(collapseIntervalMs(high), 119'999);
  EXPECT_EQ(high.lastN, 30'000);
}

}  // namespace
