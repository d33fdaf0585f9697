#pragma once
// Which screen a window belongs to, as a rectangle in desktop coordinates (its origin is not
// (0, 0) on a second screen, or when the primary screen is not the leftmost).
#include <QPoint>
#include <QRect>

class QWidget;

namespace session {

// The primary screen's rectangle (1920 × 1080 at 0, 0 when there is no screen at all).
QRect primaryScreenRect();
// The screen under the centre of `window`, or the primary screen when the window is not on any.
QRect screenRectOf(const QWidget* window);
// The screen that holds `point`, or the primary screen.
QRect screenRectAt(QPoint point);

}  // namespace session
