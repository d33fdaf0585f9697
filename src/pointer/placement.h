#pragma once
// Where the canvas's floating panels go so that they cover neither the toolbar nor the place
// where the pen works.
#include <QRect>

namespace pointer {

// A floating panel (the gallery, an option panel) placed clear of an obstacle (the toolbar,
// the place the pen works at): unchanged when they do not overlap; otherwise moved sideways to
// the obstacle's left, else its right, else below it, else above it, `gap` pixels away, the
// first of these that lies wholly within `area`. When none does, the panel stays where it was.
QRect placeClearOf(const QRect& panel, const QRect& obstacle, const QRect& area, int gap = 10);

}  // namespace pointer
