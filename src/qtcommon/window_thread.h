#pragma once
// Hands work from any thread to the window thread's event loop. A task posted while the
// program is closing (no application object any more) is dropped.
#include <QCoreApplication>
#include <QMetaObject>
#include <functional>
#include <utility>

namespace qtcommon {

inline void postToWindowThread(std::function<void()> task) {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
  }
}

}  // namespace qtcommon
