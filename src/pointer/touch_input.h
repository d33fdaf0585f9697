#pragma once
// Touch and pen on the canvas (classroom displays are touch screens, many with a pen): the
// rules that turn contacts and pen pressure into what the mouse would do, without a window.
//  - One finger draws with the current tool as the mouse does. It starts drawing once it has
//    moved a few pixels; a second finger that lands before that turns the touch into a pan
//    and pinch of the picture, so two fingers never leave a stroke. A finger lifted without
//    moving is a click.
//  - Two fingers pan the picture with their centre and zoom it in the canvas's steps (each a
//    fifth larger or a sixth smaller) as their distance grows or shrinks.
//  - A pen's pressure sets the width of the free pens and the highlighters: half the set width
//    at no pressure, the set width at a third, double at full pressure. The pen's eraser end
//    erases with the small eraser when that tool exists.
#include <QPointF>
#include <optional>

namespace pointer {

inline constexpr int kSmallEraserCode = 66;
// A finger moves this far (window pixels) before it draws.
inline constexpr double kTouchSlop = 6.0;

// The width a pen stroke takes under `pressure` (0 … 1, clamped) for a set width.
int pressureWidth(int setWidth, double pressure);
// Whether the tool's width follows a pen's pressure (the free pens and the highlighters).
bool widthFollowsPressure(int toolCode);
// The small eraser's code when that tool is built.
std::optional<int> smallEraserCode();

// Zoom steps of a pinch: the number of whole steps (in: positive, out: negative) by which a
// distance between two fingers of `startDistance` has grown to `distance`.
int pinchSteps(double startDistance, double distance);

}  // namespace pointer
