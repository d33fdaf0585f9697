#include "rollcall/ui/rollcall_windows.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ui/bar_window.h"
#include "common/ini_file.h"
#include "rollcall/panel_rules.h"
#include "rollcall/roster.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/rollcall_display.h"

namespace rollcall {

RollCallWindows::RollCallWindows(app::AppContext& ctx, Prompts& prompts)
    : ctx_(ctx), prompts_(prompts) {}

RollCallWindows::~RollCallWindows() = default;

void RollCallWindows::startUp() {
  common::IniFile ini(ctx_.file("class.ini"));
  ClassSettings settings(ini);
  const std::string message = settings.open(classname());
  if (!message.empty()) prompts_.message(nullptr, QString::fromStdString(message));
}

TForm7& RollCallWindows::ensurePanel() {
  if (!panel_) panel_ = std::make_unique<TForm7>(ctx_, *this, prompts_);
  return *panel_;
}

void RollCallWindows::openRollCallDocked(bool setOpacity80) {
  TForm7& panel = ensurePanel();
  const QScreen* s = QGuiApplication::primaryScreen();
  const int top = dockedOpeningTop(bar_ ? bar_->s.form7top : 60, s ? s->geometry().height() : 1080);
  // The limited top is kept, and saved with the bar's settings at exit.
  if (bar_) bar_->s.form7top = top;
  panel.openDocked(setOpacity80, top);
}

void RollCallWindows::openRollCallFromMenu(bool inLesson) {
  ensurePanel().openFromMenu(bar_ ? bar_->s.form7top : 60, inLesson);
}

void RollCallWindows::closeRollCall() {
  if (panel_) panel_->closePanel();
}

bool RollCallWindows::rollCallDocked() const {
  if (!panel_ || !panel_->isVisible()) return false;
  const QScreen* s = QGuiApplication::primaryScreen();
  return isDockedAtEdge(panel_->x(), s ? s->geometry().width() : 1920);
}

void RollCallWindows::openClassSettings(QWidget* parent) {
  if (panel_) {
    panel_->openClassSettings();  // the panel re-reads the classes afterwards
    return;
  }
  TForm8 window(ctx_.file("class.ini"), classname(), ctx_.random, prompts_, parent);
  prompts_.exec(window);
}

std::string RollCallWindows::classname() const { return bar_ ? bar_->s.classname : std::string(); }

std::string RollCallWindows::classnow() const {
  return bar_ ? bar_->classnow.toStdString() : std::string();
}

bool RollCallWindows::autoColour() const { return bar_ && bar_->s.fautocolor; }

void RollCallWindows::rollCallClosed() {
  if (bar_) bar_->rollCallClosed();
}

}  // namespace rollcall
