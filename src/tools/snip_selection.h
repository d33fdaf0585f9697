#pragma once
// The screenshot's selection on the frozen screen: the crosshair that follows the pointer, the
// rectangle dragged with the left button, and what a release or a double-click asks to save.
// Points outside the screen (a drag that leaves it) are taken at the screen's edge.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace tools {

// The readout beside the crosshair; "\r" is its line break.
QString crosshairReadout(QPoint p);
// The readout inside a dragged rectangle of `size`.
QString sizeReadout(QSize size);
// Beside the pointer, 5 pixels away: below it in the upper half of the screen, else above;
// right of it in the left half, else left of it.
QPoint crosshairReadoutPos(QPoint pointer, QSize label, QSize screen);
// Centred in the rectangle; shown only when the label is narrower and lower than it.
struct ReadoutPlace {
  QPoint pos;
  bool visible = false;
};
ReadoutPlace sizeReadoutPlace(QRect rect, QSize label);

// A release less than 5 pixels from the press point across or down is a click, not a drag.
bool isSnipClick(QPoint press, QPoint release);

class SnipSelection {
 public:
  enum class Outcome { None, SaveRegion, SaveWholeScreen };

  explicit SnipSelection(QSize screen) : screen_(screen) {}

  // The pointer moved with no button held.
  void hover(QPoint p);
  void press(QPoint p);
  // The pointer moved with the left button held.
  void drag(QPoint p);
  Outcome release(QPoint p);
  Outcome doubleClick();

  bool dragging() const { return down_; }
  // Once a save was asked for, the selection takes no more input.
  bool finished() const { return finished_; }
  std::optional<QPoint> crosshair() const { return crosshair_; }
  // The rectangle being dragged (press point to pointer), empty while none is.
  QRect frame() const;
  // What SaveRegion saves: from the press point to the release point, inside the screen.
  QRect region() const { return region_; }

 private:
  QPoint onScreen(QPoint p) const;

  QSize screen_;
  bool down_ = false;
  bool finished_ = false;
  std::optional<QPoint> crosshair_;
  QPoint press_, corner_;
  QRect region_;
};

}  // namespace tools
