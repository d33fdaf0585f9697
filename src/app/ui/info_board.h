#pragma once
// Tinfoform: the black information board that slides down from the top edge at period changes.
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "session/clock.h"

namespace app {

class Tinfoform : public QWidget {
  Q_OBJECT
 public:
  Tinfoform(const session::Clock& clock, const QString& fontFace, const QString& greeting,
            const QString& startLine, std::function<void()> clearHint);

  void setMessage(const QString& message);
  // School and class before the message (they change with the settings).
  void setGreeting(const QString& greeting);
  QString greeting() const { return greeting_->text(); }
  QString message() const { return labelMessage_->text(); }
  // Placed topmost at (0, 209), above the screen, then slides down a pixel each 20 ms.
  void popUp();
  void startSlideUp();
  bool slidingDown() const { return slideDown_.isActive(); }
  bool slidingUp() const { return slideUp_.isActive(); }
  QString timeText() const { return labelTime_->text(); }

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void showTime();
  void slideDownTick();
  void slideUpTick();

  const session::Clock& clock_;
  std::function<void()> clearHint_;
  QLabel* labelTime_;
  QLabel* greeting_;
  QLabel* labelMessage_;
  QTimer clockTimer_, slideDown_, slideUp_, longTimer_;
};

}  // namespace app
