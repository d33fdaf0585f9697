/*
 * Replaces a stored top that is off the screen: with fraction 0.5, a 1080-pixel screen starting at
 * y 0 gives 540.
 */
#include "session/edge_dock.h"

#include "common/numeric.h"

namespace session {

int RightEdge::topOnScreen(int stored, int bottomMargin, double fraction) const {
  if (stored > screen_.y() + screen_.height() - bottomMargin || stored < screen_.y()) {
    return screen_.y() + static_cast<int>(common::roundHalfEven(screen_.height() * fraction));
  }
  return stored;
}

}  // namespace session
