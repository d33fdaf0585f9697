#pragma once
// The pointer as the bar sees it: the session's PointerDock. It owns the pointer session (pen,
// tool, history, boards) and creates the toolbar Tform9 on first use, keeping both for the life
// of the program; opens the toolbar docked (the tab at the right edge) or in full, and keeps its
// place in the session state.
#include <memory>
#include <optional>

#include "pointer/pointer_session.h"
#include "pointer/ui/toolbar_window.h"
#include "session/context.h"
#include "session/docks.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

namespace pointer {

class PointerWindows : public session::PointerDock {
 public:
  PointerWindows(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
                 CaptureSource capture = {});
  ~PointerWindows() override;

  void openDocked() override;
  void open() override;
  void close() override;
  bool docked() const override;
  bool isOpen() const override;
  QRect frame() const override;
  void moveDockedTop(int top) override;
  Tform9* toolbar() { return toolbar_.get(); }
  PointerSession& pointerSession() { return pointerSession_; }
  Tform9& ensureToolbar();

 private:
  session::Context& ctx_;
  session::SessionState& state_;
  CaptureSource capture_;
  session::Prompts& prompts_;
  PointerSession pointerSession_;  // before the toolbar, which works on it
  std::unique_ptr<Tform9> toolbar_;
  // The stored top while the toolbar sits elsewhere only to leave room for the roll-call
  // panel: closed there, the stored top is kept.
  std::optional<int> storedTop_;
  int shiftedTop_ = 0;
};

}  // namespace pointer
