#include "rollcall/panel_rules.h"

#include <algorithm>
#include <cstdlib>

#include "common/numeric.h"

namespace rollcall {

bool isClick(int pressX, int pressY, int releaseX, int releaseY, int tolerance) {
  return std::abs(releaseX - pressX) <= tolerance && std::abs(releaseY - pressY) <= tolerance;
}

std::optional<int> slideStep(int left, int screenWidth) {
  if (left < screenWidth - kTabWidth) return left + kSlideStep;
  return std::nullopt;
}

int collapseIntervalMs(common::RandomSource& random) {
  return kCollapseIntervalMs + random.below(30'000);
}

bool isDockedAtEdge(int left, int screenWidth) { return left > screenWidth - 22; }

int dockedOpeningTop(int form7top, int screenHeight) {
  return std::min(form7top, screenHeight - 500);
}

int menuOpeningTop(int form7top, int screenHeight) {
  if (form7top > screenHeight - 20 || form7top < 0) {
    return static_cast<int>(common::roundHalfEven(screenHeight * 0.3));
  }
  return form7top;
}

}  // namespace rollcall
