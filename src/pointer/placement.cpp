/*
 * Works out four shifted copies of the panel and returns the first that fits in the area.
 */
#include "pointer/placement.h"

namespace pointer {

QRect placeClearOf(const QRect& panel, const QRect& obstacle, const QRect& area, int gap) {
  if (!panel.intersects(obstacle)) return panel;
  QRect left = panel, right = panel, below = panel, above = panel;
  // Obstacle left 100, gap 10: the panel's last column is 89.
  left.moveRight(obstacle.left() - gap - 1);
  right.moveLeft(obstacle.right() + gap + 1);
  below.moveTop(obstacle.bottom() + gap + 1);
  above.moveBottom(obstacle.top() - gap - 1);
  for (const QRect& r : {left, right, below, above}) {
    if (area.contains(r)) return r;
  }
  return panel;
}

}  // namespace pointer
