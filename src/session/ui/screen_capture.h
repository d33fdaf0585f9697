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

// What windows take so that tests can hand them a picture instead of the real screen.
using CaptureSource = std::function<QImage(QRect screen)>;

}  // namespace session
