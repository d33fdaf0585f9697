#pragma once
// The picture of the whole primary screen, as the pointer's canvas and the screenshot tool
// freeze it. The caller hides its own windows and lets the window system take them away first.
#include <QImage>
#include <QRect>
#include <functional>

namespace session {

// `screen` is the primary screen's geometry in the coordinates the windows use. The picture
// has exactly that size (Format_RGB32, device pixel ratio 1): with display scaling the grab's
// device pixels are fitted to it here, so callers map window points to picture points 1:1.
// A null image when the system gives no picture (no screen, a desktop that refuses grabs).
QImage captureScreen(QRect screen);

// The same screen at its own device pixels: with display scaling at `ratio` (1.25, 1.5, 2…)
// the picture is `screen`'s size times the ratio, every pixel as the display shows it, and its
// device pixel ratio says how many of them make one window pixel. Format_RGB32; a null image
// when the system gives no picture.
QImage captureScreenAtDevicePixels(QRect screen);

// The grab as the system gave it, made the device picture of a screen of `screen` window
// pixels at `ratio`: kept pixel for pixel when it has the screen's device size (within the
// rounding of a fractional ratio), otherwise fitted to that size. The result's device pixel
// ratio is its width over the screen's.
QImage devicePicture(const QImage& grab, QSize screen, double ratio);

// What windows take so that tests can hand them a picture instead of the real screen.
using CaptureSource = std::function<QImage(QRect screen)>;

}  // namespace session
