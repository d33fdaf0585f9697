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
  if (const session::SettingsButton* b = session::settingsButtonFor(subsystems_, "classname")) {
    hooks.classSettings = b->open;
  }
  hooks.saved = planSaved_;
  return std::make_unique<TForm4>(ctx_, prompts_, std::move(hooks), parent);
}

std::unique_ptr<TForm2> BarEditors::timetableEditor(QWidget* parent) const {
  TForm2::Hooks hooks;
  hooks.autotimetableChanged = [this](bool on) {
    common::MainSettings s = state_.settings();
    s.autotimetable = on;
    state_.setSettings(s);
  };
  // The editor, once made: its "保存" chose the timetable and the automatic choice.
  auto editor = std::make_shared<TForm2*>(nullptr);
  hooks.saved = [this, editor] {
    common::MainSettings s = state_.settings();
    s.autotimetable = (*editor)->autoBox()->isChecked();
    s.timetable = (*editor)->timetableBox()->currentText().toStdString();
    constexpr std::string_view keys[] = {"autotimetable", "timetable"};
    if (const common::IoResult r = state_.change(s, keys); !r) {
      prompts_.notice(*editor, qs(r.error));
    }
    planSaved_();
  };
  const common::MainSettings& s = state_.settings();
  auto made = std::make_unique<TForm2>(ctx_, prompts_, qs(s.timetable), s.autotimetable,
                                       std::move(hooks), parent);
  *editor = made.get();
  return made;
}

void BarEditors::openClassSettings(QWidget* parent) const {
  if (const session::SettingsButton* b = session::settingsButtonFor(subsystems_, "classname")) {
    b->open(parent);
  }
}

}  // namespace app
