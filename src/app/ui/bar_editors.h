#pragma once
// The editors that the bar and its settings dialog open: the lesson plan editor and the
// timetable editor, whose "保存" makes the bar read its plan again, and the class settings that
// a subsystem offers for the key "classname".
#include <QWidget>
#include <functional>
#include <memory>

#include "session/context.h"
#include "session/session_state.h"
#include "session/subsystem.h"
#include "session/ui/prompts.h"

namespace app {

class TForm2;
class TForm4;

class BarEditors {
 public:
  // `subsystems` outlives this; `planSaved` reads the plan again.
  BarEditors(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
             const session::Subsystems& subsystems, std::function<void()> planSaved);

  std::unique_ptr<TForm4> lessonPlanEditor(QWidget* parent) const;
  std::unique_ptr<TForm2> timetableEditor(QWidget* parent) const;
  // Nothing when no subsystem offers the class settings.
  void openClassSettings(QWidget* parent) const;

 private:
  session::Context& ctx_;
  session::SessionState& state_;
  session::Prompts& prompts_;
  const session::Subsystems& subsystems_;
  std::function<void()> planSaved_;
};

}  // namespace app
