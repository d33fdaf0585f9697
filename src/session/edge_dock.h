#pragma once
// The right edge of a screen, where the roll-call panel and the pointer toolbar dock: where a
// window goes when it shows in full at the edge, when only a strip of it shows, how it slides
// there, when it counts as docked, and where it opens vertically. Every position is taken from
// the screen's own rectangle, so that a panel on a second screen, or on a primary screen that
// does not start at x = 0, docks at that screen's edge.
#include <QRect>
#include <optional>

namespace session {

// A press and a release at most `tolerance` pixels apart on both axes make a click, not a drag.
constexpr bool isClick(QPoint press, QPoint release, int tolerance) {
  const int dx = release.x() - press.x();
  const int dy = release.y() - press.y();
  return dx <= tolerance && -dx <= tolerance && dy <= tolerance && -dy <= tolerance;
}

class RightEdge {
 public:
  explicit RightEdge(const QRect& screen) : screen_(screen) {}

  const QRect& screen() const { return screen_; }
  // One pixel past the screen's last column.
  int edge() const { return screen_.x() + screen_.width(); }
  // The left of a window of `width` that shows in full with its right side on the edge.
  int flush(int width) const { return edge() - width; }
  // A window counts as docked when its left lies beyond edge − `margin`.
  bool docked(int left, int margin) const { return left > edge() - margin; }
  // The next left while sliding by `step` towards the edge, or nothing once only `strip`
  // pixels show.
  std::optional<int> slideStep(int left, int strip, int step) const {
    if (left < edge() - strip) return left + step;
    return std::nullopt;
  }
  // `stored`, but no lower than `reserve` pixels above the screen's bottom.
  int topAbove(int stored, int reserve) const {
    const int lowest = screen_.y() + screen_.height() - reserve;
    return stored < lowest ? stored : lowest;
  }
  // `stored`, or `fraction` of the screen's height (rounded, halves to even) from its top when
  // `stored` lies off the screen: above it, or lower than `bottomMargin` above its bottom.
  int topOnScreen(int stored, int bottomMargin, double fraction) const;

 private:
  QRect screen_;
};

}  // namespace session
