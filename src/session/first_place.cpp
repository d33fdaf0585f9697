/*
 * Searches for a free spot for a small window by trying tops in fixed steps, down and then up from
 * the wanted one, along the right edge and then the left.
 */
#include "session/first_place.h"

#include <algorithm>

namespace session {
namespace {

constexpr int kStep = 8;

Box grown(const Box& b, int by) {
  return {b.left - by, b.top - by, b.width + 2 * by, b.height + 2 * by};
}

// Growing only the candidate keeps the margin once between two windows. Boxes exactly 8 pixels
// apart pass, since touching edges do not overlap.
bool isFree(const Box& candidate, const std::vector<Box>& taken) {
  const Box room = grown(candidate, kFirstPlaceMargin);
  return std::none_of(taken.begin(), taken.end(),
                      [&room](const Box& t) { return room.overlaps(t); });
}

}  // namespace

bool Box::overlaps(const Box& o) const {
  if (width <= 0 || height <= 0 || o.width <= 0 || o.height <= 0) return false;
  return left < o.left + o.width && o.left < left + width && top < o.top + o.height &&
         o.top < top + height;
}

Box firstPlace(FirstPlace which, const Box& screen, int width, int height,
               const std::vector<Box>& taken) {
  const int m = kFirstPlaceMargin;
  const int highest = screen.top + m;
  // Never less than highest, even for a window taller than the screen, because std::clamp below
  // needs ordered bounds. With a screen of 1080 from top 0 and a window 100 high, lowest is 972
  // and the launcher wants 648.
  const int lowest = std::max(highest, screen.top + screen.height - height - m);
  const int wantedTop = which == FirstPlace::CountdownWidget
                            ? highest
                            : std::clamp(screen.top + screen.height * 3 / 5, highest, lowest);
  const int right = std::max(screen.left + m, screen.left + screen.width - width - m);
  const int left = screen.left + m;
  for (const int x : {right, left}) {
    for (int y = wantedTop; y <= lowest; y += kStep) {
      if (const Box b{x, y, width, height}; isFree(b, taken)) return b;
    }
    for (int y = wantedTop - kStep; y >= highest; y -= kStep) {
      if (const Box b{x, y, width, height}; isFree(b, taken)) return b;
    }
  }
  return {right, wantedTop, width, height};
}

}  // namespace session
