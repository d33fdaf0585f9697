#include "session/ui/topmost_guard.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace session {
namespace {
constexpr const char* kKeepAboveProperty = "jtKeepAboveOthers";
}

void keepAboveOthers(QWidget* window) {
  if (window) window->setProperty(kKeepAboveProperty, true);
}

TopmostGuard::TopmostGuard(platform::Stacking& stacking, QObject* parent)
    : QObject(parent), stacking_(stacking) {}

void TopmostGuard::start() {
  QPointer<TopmostGuard> self(this);
  stacking_.watchForeground([self] {
    // The other program finishes putting its window on top after it became the foreground
    // window (a slide show goes full screen a moment later): raise once at once and once after.
    if (!self) return;
    self->raiseMarkedWindows();
    QTimer::singleShot(300, self, [self] {
      if (self) self->raiseMarkedWindows();
    });
  });
}

int TopmostGuard::raiseMarkedWindows() {
  int raised = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->property(kKeepAboveProperty).toBool() || !w->isVisible()) continue;
    if (!(w->windowFlags() & Qt::WindowStaysOnTopHint)) continue;  // the teacher turned it off
    stacking_.raiseAboveTopmost(static_cast<std::uintptr_t>(w->winId()));
    ++raised;
  }
  return raised;
}

}  // namespace session
