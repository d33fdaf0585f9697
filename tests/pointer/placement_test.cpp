#include "pointer/placement.h"

#include <gtest/gtest.h>

TEST(PlaceClearOf, MovesAPanelOffTheObstacleWithinTheScreen) {
  const QRect screen(0, 0, 1920, 1080);
  struct Case {
    const char* what;
    QRect panel, obstacle, expected;
  };
  const Case cases[] = {
      {"apart: stays", {100, 100, 200, 300}, {1800, 60, 120, 400}, {100, 100, 200, 300}},
      {"touching corners only: stays", {0, 0, 100, 100}, {100, 100, 50, 50}, {0, 0, 100, 100}},
      // The gallery at the right edge under the toolbar: to its left, 10 pixels away, same top.
      {"under the toolbar", {1700, 0, 210, 500}, {1700, 60, 220, 300}, {1480, 0, 210, 500}},
      // No room on the left: to the right.
      {"at the left edge", {0, 500, 300, 200}, {50, 450, 100, 100}, {160, 500, 300, 200}},
      // The obstacle as wide as the screen: below it.
      {"a wide band", {400, 100, 300, 200}, {0, 150, 1920, 100}, {400, 260, 300, 200}},
      // A wide band at the bottom: above it.
      {"a wide band low down", {400, 800, 300, 200}, {0, 850, 1920, 230}, {400, 640, 300, 200}},
      // Nowhere fits: it stays.
      {"no room", {0, 0, 1920, 1080}, {900, 500, 100, 100}, {0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) {
    const QRect placed = pointer::placeClearOf(c.panel, c.obstacle, screen);
    EXPECT_EQ(placed, c.expected) << c.what;
    if (placed != c.panel) {
      EXPECT_FALSE(placed.intersects(c.obstacle)) << c.what;
      EXPECT_TRUE(screen.contains(placed)) << c.what;
    }
  }
}
