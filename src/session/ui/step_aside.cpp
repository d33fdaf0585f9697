#include "session/ui/step_aside.h"

#include <QEvent>
#include <QMetaObject>

namespace session {

StepAside::StepAside(QWidget* window, const SessionState& state, Hooks hooks)
    : QObject(window), window_(window), state_(state), hooks_(std::move(hooks)) {
  window_->installEventFilter(this);
  connect(&state_, &SessionState::changed, this, [this](Change what) {
    if (what == Change::PointerActive) follow();
  });
  if (state_.pointerActive()) follow();
}

void StepAside::follow() {
  if (state_.pointerActive()) {
    const bool onScreen = hooks_.onScreen ? hooks_.onScreen() : window_->isVisible();
    if (onScreen) {
      aside_ = true;
      hideNow();
    } else if (window_->isVisible()) {
      // Shown but off the screen (a board that slid away): hidden so that a new opening is
      // seen; it does not come back.
      window_->hide();
    }
    return;
  }
  if (!aside_) return;
  aside_ = false;
  if (hooks_.back) {
    hooks_.back();
    return;
  }
  const bool quiet = window_->testAttribute(Qt::WA_ShowWithoutActivating);
  window_->setAttribute(Qt::WA_ShowWithoutActivating, true);
  window_->show();
  window_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

void StepAside::hideNow() {
  if (hooks_.away) hooks_.away();
  else if (window_->isVisible()) window_->hide();
}

bool StepAside::eventFilter(QObject* watched, QEvent* event) {
  // Opened while the pointer is up: it waits hidden, once its own showing has finished.
  if (watched == window_ && event->type() == QEvent::Show && state_.pointerActive()) {
    aside_ = true;
    QMetaObject::invokeMethod(
        this, [this] { if (state_.pointerActive()) hideNow(); }, Qt::QueuedConnection);
  }
  return false;
}

StepAside* stepAsideWhilePointer(QWidget* window, const SessionState& state, StepAside::Hooks hooks) {
  return new StepAside(window, state, std::move(hooks));
}

}  // namespace session
