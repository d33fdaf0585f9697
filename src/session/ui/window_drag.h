#pragma once
// A window moved by dragging it or one of its controls: the window hands the mouse events here
// (from its own mouse handlers or an event filter). A left press starts a drag, every move
// shifts the window by the pointer's travel, a left release ends it. The press and release
// points of every button stay for the click-or-drag decision.
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace session {

class WindowDrag {
 public:
  enum class Step {
    NotMouse,  // not a press, move or release: the control's own business
    Pressed,   // a left press: a drag has started
    Moved,     // a move (the window followed if a drag is under way)
    Released,  // a left release that ended a drag
    Unused,    // another button, or a release without a drag
  };

  explicit WindowDrag(QWidget* window) : window_(window) {}

  Step handle(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
      return Step::NotMouse;
    }
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint p = me->globalPosition().toPoint();
    if (type == QEvent::MouseMove) {
      if (active_) {
        window_->move(window_->pos() + (p - last_));
        last_ = p;
      }
      return Step::Moved;
    }
    if (type == QEvent::MouseButtonPress) {
      press_ = last_ = p;
      if (me->button() != Qt::LeftButton) return Step::Unused;
      active_ = true;
      return Step::Pressed;
    }
    release_ = p;
    if (me->button() != Qt::LeftButton || !active_) return Step::Unused;
    active_ = false;
    return Step::Released;
  }

  void end() { active_ = false; }
  bool dragging() const { return active_; }
  QPoint pressPoint() const { return press_; }
  QPoint releasePoint() const { return release_; }

 private:
  QWidget* window_;
  bool active_ = false;
  QPoint press_, last_, release_;
};

}  // namespace session
