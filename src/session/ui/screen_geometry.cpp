#include "session/ui/screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace session {

QRect primaryScreenRect() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

QRect screenRectAt(QPoint point) {
  if (const QScreen* s = QGuiApplication::screenAt(point)) return s->geometry();
  return primaryScreenRect();
}

QRect screenRectOf(const QWidget* window) {
  if (!window) return primaryScreenRect();
  return screenRectAt(window->frameGeometry().center());
}

}  // namespace session
