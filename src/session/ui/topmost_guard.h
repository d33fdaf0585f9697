#pragma once
// The bar, the roll-call panel and the countdown timer stay on top of everything, and a
// full-screen slide show or whiteboard program that is itself always on top must not cover them
// when it comes to the front. Each such window marks itself with keepAboveOthers(); the guard,
// told by the system that another program's window came to the front, puts every marked
// window that is shown and still on top back above it.
#include <QObject>
#include <QWidget>

#include "platform/roles.h"

namespace session {

// Marks `window` as one the guard keeps above other programs' top-most windows.
void keepAboveOthers(QWidget* window);

class TopmostGuard : public QObject {
  Q_OBJECT
 public:
  explicit TopmostGuard(platform::Stacking& stacking, QObject* parent = nullptr);
  // Starts listening to the system's foreground changes.
  void start();
  // Raises the marked windows now; how many it raised.
  int raiseMarkedWindows();

 private:
  platform::Stacking& stacking_;
};

}  // namespace session
