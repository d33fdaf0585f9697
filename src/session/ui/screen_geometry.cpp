/*
 * Answers questions of place from Qt's current screens and top-level windows, in desktop
 * coordinates. Windows to keep clear of carry a dynamic property, so there is no list of them to
 * update when one closes.
 */
#include "session/ui/screen_geometry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace session {
namespace {
constexpr const char* kKeepClearProperty = "jtKeepFirstPlacesClear";
}

QRect primaryScreenRect() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1920, 1080);
}

QRect screenRectAt(QPoint point) {
  // No screen is found for a point in a gap between screens or outside them.
  if (const QScreen* s = QGuiApplication::screenAt(point)) return s->geometry();
  return primaryScreenRect();
}

QRect screenRectOf(const QWidget* window) {
  if (!window) return primaryScreenRect();
  // The centre decides for a window across two screens: a frame from x = 1800, 400 wide, has its
  // centre at 1999 and belongs to a screen starting at 1920.
  return screenRectAt(window->frameGeometry().center());
}

Box primaryFreeBox() {
  const QScreen* s = QGuiApplication::primaryScreen();
  const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
  return {r.left(), r.top(), r.width(), r.height()};
}

void keepFirstPlacesClear(QWidget* window) {
  if (window) window->setProperty(kKeepClearProperty, true);
}

std::vector<Box> placesToKeepClear(const QWidget* except) {
  std::vector<Box> out;
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == except || !w->isVisible() || !w->property(kKeepClearProperty).toBool()) continue;
    const QRect r = w->frameGeometry();
    out.push_back({r.left(), r.top(), r.width(), r.height()});
  }
  return out;
}

}  // namespace session
