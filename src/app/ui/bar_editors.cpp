/*
 * Builds the editors on request and wires their callbacks back to the session state and the bar's
 * plan reload. Nothing built here is kept: the caller owns each editor.
 */
#include "app/ui/bar_editors.h"

#include <string_view>
#include <utility>

#include "app/ui/lesson_plan_editor.h"
#include "app/ui/timetable_editor.h"
#include "qtcommon/utf8_text.h"

namespace app {

using qtcommon::qs;

BarEditors::BarEditors(session::Context& ctx, session::SessionState& state,
                       session::Prompts& prompts, const session::Subsystems& subsystems,
                       std::function<void()> planSaved)
    : ctx_(ctx),
      state_(state),
      prompts_(prompts),
      subsystems_(subsystems),
      planSaved_(std::move(planSaved)) {}

std::unique_ptr<TForm4> BarEditors::lessonPlanEditor(QWidget* parent) const {
  TForm4::Hooks hooks;
  // With no subsystem offering "classname" the hook stays empty.
  if (const session::SettingsButton* b = session::settingsButtonFor(subsystems_, "classname")) {
    hooks.classSettings = b->open;
  }
  hooks.saved = planSaved_;
  return std::make_unique<TForm4>(ctx_, prompts_, std::move(hooks), parent);
}

std::unique_ptr<TForm2> BarEditors::timetableEditor(QWidget* parent) const {
  TForm2::Hooks hooks;
  // This hook and the next capture `this`, so the editor must not outlive this object.
  hooks.autotimetableChanged = [this](bool on) {
    // The settings are copied and handed back whole, so the other fields keep their current
    // values.
    common::MainSettings s = state_.settings();
    s.autotimetable = on;
    state_.setSettings(s);
  };
  // The editor changed the timetable's name and the automatic choice through the state.
  hooks.saved = [this] { planSaved_(); };
  return std::make_unique<TForm2>(ctx_, state_, prompts_, std::move(hooks), parent);
}

void BarEditors::openClassSettings(QWidget* parent) const {
  if (const session::SettingsButton* b = session::settingsButtonFor(subsystems_, "classname")) {
    b->open(parent);
  }
}

}  // namespace app
