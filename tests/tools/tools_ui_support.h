#pragma once
// Helpers for the small tools' window tests: scripted answers to the dialogs, a recognisable
// screen capture, and mouse events with the pointer's button state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <deque>
#include <vector>

#include "../common/qt_application.h"
#include "common/random.h"
#include "session/ui/prompts.h"
#include "../common/scripted_random.h"

namespace tools_ui_test {

using testing_util::application;

// Answers the save dialog from a list of names and records every dialog, message and question.
class ScriptedPrompts final : public session::Prompts {
 public:
  struct Dialog {
    QString title, filter, proposed;
    bool confirmOverwrite = true;
  };
  std::deque<QString> saveNames;  // answered in turn; none left: cancelled
  std::vector<Dialog> dialogs;
  std::vector<QString> messages;
  std::vector<QString> questions;
  bool answerYes = true;

  void message(QWidget*, const QString& text, const QString&, Icon) override {
    messages.push_back(text);
  }
  void notice(QWidget*, const QString& text, const QString&) override { messages.push_back(text); }
  bool question(QWidget*, const QString&, const QString& text, bool) override {
    questions.push_back(text);
    return answerYes;
  }
  QString saveFileName(QWidget*, const QString& title, const QString& filter,
                       const QString& proposed, const QString&, bool confirmOverwrite) override {
    dialogs.push_back({title, filter, proposed, confirmOverwrite});
    if (saveNames.empty()) return {};
    QString name = saveNames.front();
    saveNames.pop_front();
    return name;
  }
};

using ScriptedRandom = testing_util::ScriptedRandom;

// Coloured blocks of 50 pixels, so that a shifted region or a stray mark shows in any pixel.
inline QImage blockScreen(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      line[x] = qRgb(40 + (x / 50) * 13 % 200, 60 + (y / 50) * 17 % 180, 200 - (x / 50 + y / 50) % 7 * 20);
    }
  }
  return img;
}

inline void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button,
                 Qt::MouseButtons held) {
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
// The same at a point of the screen (the window may move under the pointer).
inline void sendGlobal(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button,
                       Qt::MouseButtons held) {
  QMouseEvent e(type, w->mapFromGlobal(QPointF(global)), QPointF(global), button, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
inline void hover(QWidget* w, QPoint p) { send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
inline void press(QWidget* w, QPoint p) {
  send(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
inline void dragTo(QWidget* w, QPoint p) {
  send(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
}
inline void release(QWidget* w, QPoint p) {
  send(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}
inline void doubleClick(QWidget* w, QPoint p) {
  send(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
}

// Runs queued calls and deferred deletions.
inline void settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace tools_ui_test
