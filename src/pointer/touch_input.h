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
//  - A contact larger than a finger is a palm and wipes the board where it moves, as a hand
//    on a real board: the page background comes back under a rectangle the size of the
//    contact, never smaller than the small eraser. It never draws with the current tool, the
//    tool stays as it was, and the other fingers down with it do nothing. Only displays that
//    report the size of a contact can tell a palm; on the others a palm counts as fingers.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace pointer {

// The small eraser, the tool a pen's eraser end erases with.
inline constexpr int kSmallEraserCode = 66;
// A finger moves this far (window pixels) before it draws.
inline constexpr double kTouchSlop = 6.0;

// The width a pen stroke takes under `pressure` (0 … 1, clamped) for a set width.
int pressureWidth(int setWidth, double pressure);
// Whether the tool's width follows a pen's pressure (the free pens and the highlighters).
bool widthFollowsPressure(int toolCode);
// The code of the tool a pen's eraser end erases with (the small eraser), if there is one.
std::optional<int> smallEraserCode();

// Zoom steps of a pinch: the number of whole steps (in: positive, out: negative) by which a
// distance between two fingers of `startDistance` has grown to `distance`.
int pinchSteps(double startDistance, double distance);

// A contact whose larger diameter is this many millimetres or more is a palm. A fingertip is
// 8 to 15 mm across and a thumb laid flat stays under 20; the side of a hand wiping the board
// is 25 mm or more.
inline constexpr double kPalmMillimetres = 20.0;
// Pixels per inch taken when the screen reports none that makes sense.
inline constexpr double kFallbackDpi = 96.0;

// `millimetres` in pixels of a screen of `dpi` (its pixels per physical inch).
double millimetresToPixels(double millimetres, double dpi);
// Whether a contact of these diameters (pixels, as the touch event gives them) is a palm on a
// screen of `dpi`. A display that reports no size gives 0 × 0: a finger.
bool isPalm(QSizeF diameters, double dpi);
// A contact reported larger than this (pixels) counts as this large.
inline constexpr double kLargestContact = 8192.0;
// The rectangle a palm at `centre` wipes: the box about its contact ellipse of `diameters`
// turned by `rotationDegrees`, each side at least `minSide`.
QRectF palmRect(QPointF centre, QSizeF diameters, double rotationDegrees, double minSide);
// The rectangles of `size` a palm wipes moving from `from` to `to`: along the way, no further
// apart than half the smaller side so that the path has no gaps, the last one at `to` (the one
// at `from` was wiped already). A move of a whole screen gives at most a few hundred.
std::vector<QRectF> palmSweep(QPointF from, QPointF to, QSizeF size);

}  // namespace pointer
