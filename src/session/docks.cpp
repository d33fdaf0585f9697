/*
 * Finds a new top for the second of two docked windows, and only when their rectangles cross on
 * both axes.
 */
#include "session/docks.h"

namespace session {

std::optional<int> topBesides(const QRect& first, const QRect& second, const QRect& screen,
                              int gap) {
  if (first.isEmpty() || second.isEmpty()) return std::nullopt;
  const bool verticalOverlap = second.top() <= first.bottom() && first.top() <= second.bottom();
  const bool horizontalOverlap = second.left() <= first.right() && first.left() <= second.right();
  if (!verticalOverlap || !horizontalOverlap) return std::nullopt;
  // QRect's bottom is its last row, hence the + 1: a first window at top 100, 200 high, has bottom
  // 299, and a gap of 8 gives 308.
  const int below = first.bottom() + 1 + gap;
  if (below + second.height() <= screen.bottom() + 1) return below;
  const int above = first.top() - gap - second.height();
  if (above >= screen.top()) return above;
  return below;  // no room either way: below, partly off the screen, rather than covered
}

}  // namespace session
