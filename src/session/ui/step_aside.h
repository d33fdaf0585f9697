#pragma once
// While the pointer's frozen screen covers the screen, the program's other floating windows
// (the quick-open launcher, the exam countdown widget, the information board, the lesson hint)
// step aside, so that nothing covers the drawing or takes a press aimed at it: each one on
// screen is hidden, and one that opens meanwhile (the board at a change of period) is hidden
// as it shows. When the pointer ends, each window that stepped aside comes back as its owner
// says, by default shown again where it was without taking the keyboard. The pointer only
// sets the session's flag; the windows watch it.
#include <QObject>
#include <QWidget>
#include <functional>

#include "session/session_state.h"

namespace session {

class StepAside : public QObject {
 public:
  struct Hooks {
    // Whether the window is really on screen (default: visible). A window shown off the screen
    // is only hidden (so that a new opening is seen) and does not come back.
    std::function<bool()> onScreen;
    // Takes the window off the screen (default: hidden).
    std::function<void()> away;
    // Brings the window back after the pointer (default: shown again where it was).
    std::function<void()> back;
  };
  // A child of `window`, gone with it; the state outlives the window.
  StepAside(QWidget* window, const SessionState& state, Hooks hooks = {});
  bool aside() const { return aside_; }
  // The window was asked to open while the pointer is up: it opens (through `back`) when the
  // pointer ends instead.
  void holdBack() { aside_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void hideNow();
  QWidget* window_;
  const SessionState& state_;
  Hooks hooks_;
  bool aside_ = false;
};

// `window` steps aside while the pointer is active (a StepAside owned by the window).
StepAside* stepAsideWhilePointer(QWidget* window, const SessionState& state,
                                 StepAside::Hooks hooks = {});

}  // namespace session
