/*
 * Grabs the primary screen and delivers it in window pixels or in device pixels. Both captures
 * start from grabPrimary and scale through fitted only when the grab's size is not the wanted one.
 * The caller's rectangle supplies just a size; it does not select a part of the screen.
 */
#include "session/ui/screen_capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace session {
namespace {

QImage grabPrimary() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return {};
  QImage shot = s->grabWindow(0).toImage();
  // convertToFormat keeps the ratio, so this reset gives captureScreen's unscaled path its ratio
  // of 1.
  shot.setDevicePixelRatio(1.0);
  return shot;
}

// Stretches width and height independently; the proportions of `shot` are not kept.
QImage fitted(const QImage& shot, QSize size) {
  QImage out(size, QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(out.rect(), shot);
  return out;
}

}  // namespace

QImage captureScreen(QRect screen) {
  if (screen.isEmpty()) return {};
  const QImage shot = grabPrimary();
  if (shot.isNull()) return {};
  if (shot.size() == screen.size()) return shot.convertToFormat(QImage::Format_RGB32);
  // Display scaling: the grab holds device pixels, the windows work in screen pixels.
  return fitted(shot, screen.size());
}

QImage devicePicture(const QImage& grab, QSize screen, double ratio) {
  if (grab.isNull() || screen.isEmpty()) return {};
  const double r = ratio > 0 ? ratio : 1.0;
  const QSize device(static_cast<int>(std::lround(screen.width() * r)),
                     static_cast<int>(std::lround(screen.height() * r)));
  const QSize got = grab.size();
  // A screen of 1366 × 768 at 1.25 is 1707.5 × 960, rounded to 1708 × 960. A grab of 1707 × 960 is
  // still kept unscaled, and its ratio becomes 1707 / 1366, about 1.2496.
  const bool exact = std::abs(got.width() - device.width()) <= 1 &&
                     std::abs(got.height() - device.height()) <= 1;
  QImage out = exact ? grab.convertToFormat(QImage::Format_RGB32) : fitted(grab, device);
  out.setDevicePixelRatio(double(out.width()) / screen.width());
  return out;
}

QImage captureScreenAtDevicePixels(QRect screen) {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s || screen.isEmpty()) return {};
  return devicePicture(grabPrimary(), screen.size(), s->devicePixelRatio());
}

}  // namespace session
