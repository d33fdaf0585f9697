#include "session/ui/screen_capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace session {

QImage captureScreen(QRect screen) {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s || screen.isEmpty()) return {};
  QImage shot = s->grabWindow(0).toImage();
  if (shot.isNull()) return {};
  shot.setDevicePixelRatio(1.0);
  if (shot.size() == screen.size()) return shot.convertToFormat(QImage::Format_RGB32);
  // Display scaling: the grab holds device pixels, the windows work in screen pixels.
  QImage fitted(screen.size(), QImage::Format_RGB32);
  fitted.fill(Qt::white);
  QPainter p(&fitted);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(fitted.rect(), shot);
  return fitted;
}

}  // namespace session
