#pragma once
// Work that touches folders which may be slow (a network share, a USB stick) runs on a thread
// of its own; its result comes back to the window thread through the event loop. The thread is
// detached: a share that never answers holds only that thread, not the program's exit. When the
// receiver is gone by then, the result is dropped.
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <thread>
#include <utility>

namespace quickopen {

template <class Work, class Done>
void runInBackground(QObject* receiver, Work work, Done done) {
  QPointer<QObject> guard(receiver);
  std::thread([guard, work = std::move(work), done = std::move(done)]() mutable {
    auto result = work();
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [guard, done = std::move(done), result = std::move(result)]() mutable {
          if (guard) done(std::move(result));
        },
        Qt::QueuedConnection);
  }).detach();
}

}  // namespace quickopen
