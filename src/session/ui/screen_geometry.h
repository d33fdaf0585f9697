#pragma once
// Which screen a window belongs to, as a rectangle in desktop coordinates (its origin is not
// (0, 0) on a second screen, or when the primary screen is not the leftmost).
#include <QPoint>
#include <QRect>
#include <vector>

#include "session/first_place.h"

class QWidget;

namespace session {

// The primary screen's rectangle (1920 × 1080 at 0, 0 when there is no screen at all).
QRect primaryScreenRect();
// The screen under the centre of `window`, or the primary screen when the window is not on any.
QRect screenRectOf(const QWidget* window);
// The screen that holds `point`, or the primary screen.
QRect screenRectAt(QPoint point);

// First places (first_place.h) on the real screen. The primary screen without its taskbar:
Box primaryFreeBox();
// Marks `window` as one whose place the first places of the others keep clear of (the bar, the
// exam countdown widget, the launcher).
void keepFirstPlacesClear(QWidget* window);
// The places of the marked windows other than `except` that are shown.
std::vector<Box> placesToKeepClear(const QWidget* except);

}  // namespace session
