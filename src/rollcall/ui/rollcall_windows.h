#pragma once
// The roll-call windows as the bar sees them: the session's RollCallDock. On first use it creates
// the roll call's state (RollCallSession) and the panel (TForm7, with its display TForm10) and
// keeps both for the whole run; the panel reads the class, the lesson and the colour switch
// from the session state.
#include <memory>

#include "rollcall/rollcall_session.h"
#include "rollcall/ui/rollcall_panel.h"
#include "session/context.h"
#include "session/docks.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

namespace rollcall {

// The roll call's state over the data folder's files, changing lessontimer.ini through `state`.
std::unique_ptr<RollCallSession> makeRollCallSession(session::Context& ctx,
                                                     session::SessionState& state);

class RollCallWindows : public session::RollCallDock {
 public:
  RollCallWindows(session::Context& ctx, session::SessionState& state, session::Prompts& prompts);
  ~RollCallWindows() override;

  // At program start, class.ini is prepared as the class settings window prepares it when it
  // opens: a first class and the bar's class are added when they are missing.
  void startUp();

  void openDocked(bool opacity80) override;
  void openFromMenu(bool inLesson) override;
  void close() override;
  bool docked() const override;
  QRect frame() const override;
  void moveDockedTop(int top) override;
  // The class settings window ("点名设置"), modal over `parent`: the bar's dialogs (settings
  // dialog, lesson plan editor) lead here.
  void openClassSettings(QWidget* parent);

  TForm7* panel() { return panel_.get(); }
  // Null until the panel was first opened.
  RollCallSession* rollCall() { return session_.get(); }

 private:
  TForm7& ensurePanel();

  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  // Outlives the panel: its writer stores what the panel's last draws handed it.
  std::unique_ptr<RollCallSession> session_;
  std::unique_ptr<TForm7> panel_;
};

}  // namespace rollcall
