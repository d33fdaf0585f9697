#pragma once
// The toolbar snaps to the screen's edges: a window dragged close to a side of its screen sits
// flush against it.
#include <QPoint>
#include <QRect>

namespace pointer {

// The toolbar's snap distance in pixels.
inline constexpr int kSnapDistance = 20;

// Where a window that the drag would put at `window` settles on `screen`: each of its sides
// that comes within `distance` pixels of the screen's matching side (inside or outside) lies
// on that side; when both sides of an axis are that close (a window almost as wide as the
// screen), the left or top wins.
inline QPoint snapToScreenEdges(const QRect& window, const QRect& screen, int distance = kSnapDistance) {
  auto snap = [distance](int low, int size, int screenLow, int screenSize) {
    const int high = low + size, screenHigh = screenLow + screenSize;
    if (low - screenLow <= distance && screenLow - low <= distance) return screenLow;
    if (high - screenHigh <= distance && screenHigh - high <= distance) return screenHigh - size;
    return low;
  };
  return {snap(window.x(), window.width(), screen.x(), screen.width()),
          snap(window.y(), window.height(), screen.y(), screen.height())};
}

}  // namespace pointer
