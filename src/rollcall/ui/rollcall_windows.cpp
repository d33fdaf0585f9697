/*
 * Creates the roll call's session and panel on first opening and passes the bar's dock calls on to
 * them. Both ways of opening go through ensurePanel(), while close(), docked(), frame() and
 * moveDockedTop() do nothing or answer "not there" as long as no panel exists. The panel's top is
 * kept in the session state as form7top: openDocked() limits it and writes it back, openFromMenu()
 * only reads it.
 */
#include "rollcall/ui/rollcall_windows.h"

#include "common/data_files.h"
#include "common/ini_file.h"
#include "rollcall/panel_rules.h"
#include "rollcall/roster.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/rollcall_display.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"

namespace rollcall {

std::unique_ptr<RollCallSession> makeRollCallSession(session::Context& ctx,
                                                     session::SessionState& state) {
  RollCallFiles files{ctx.file(common::files::kClasses), ctx.dataDir, ctx.file(kCallCountFile),
                      ctx.file(kFairRoundFile)};
  // Both lambdas hold `state` by reference, so it must outlive the session. The first one spells
  // out its reference return type because a deduced one would hand back a copy of the settings.
  MainSettingsLink settings{
      [&state]() -> const common::MainSettings& { return state.settings(); },
      [&state](const common::MainSettings& s, std::span<const std::string_view> keys) {
        return state.change(s, keys);
      }};
  return std::make_unique<RollCallSession>(std::move(files), ctx.random, std::move(settings));
}

RollCallWindows::RollCallWindows(session::Context& ctx, session::SessionState& state,
                                 session::Prompts& prompts)
    : ctx_(ctx), state_(state), prompts_(prompts) {}

// Members are destroyed in reverse order of declaration, so the panel goes before the session it
// was given by reference.
RollCallWindows::~RollCallWindows() = default;

void RollCallWindows::startUp() {
  common::IniFile ini(ctx_.file(common::files::kClasses));
  ClassSettings settings(ini);
  const std::string message = settings.open(state_.settings().classname);
  // Said at start, before anyone asked: a notice, so the bar counts on meanwhile.
  if (!message.empty()) prompts_.notice(nullptr, QString::fromStdString(message));
}

TForm7& RollCallWindows::ensurePanel() {
  if (!panel_) {
    // The session must come first, since the panel's constructor takes a reference to it.
    session_ = makeRollCallSession(ctx_, state_);
    panel_ = std::make_unique<TForm7>(ctx_, state_, prompts_, *session_);
  }
  return *panel_;
}

void RollCallWindows::openDocked(bool opacity80) {
  TForm7& panel = ensurePanel();
  const session::RightEdge edge(session::primaryScreenRect());
  // The limited top is kept, and saved with the bar's settings at exit.
  const int top = edge.topAbove(state_.settings().form7top, kDockedBottomReserve);
  state_.setForm7Top(top);
  panel.openDocked(opacity80, top);
}

void RollCallWindows::openFromMenu(bool inLesson) {
  ensurePanel().openFromMenu(state_.settings().form7top, inLesson);
}

void RollCallWindows::close() {
  if (panel_) panel_->closePanel();
}

bool RollCallWindows::docked() const {
  if (!panel_ || !panel_->isVisible()) return false;
  // Measured against the rectangle screenRectOf() gives for the panel, whereas openDocked() places
  // it by the primary screen.
  return session::RightEdge(session::screenRectOf(panel_.get())).docked(panel_->x(), kDockedMargin);
}

QRect RollCallWindows::frame() const {
  return panel_ && panel_->isVisible() ? panel_->frameGeometry() : QRect();
}

// Moves the panel vertically only and leaves form7top in the state as it is.
void RollCallWindows::moveDockedTop(int top) {
  if (panel_ && panel_->isVisible()) panel_->move(panel_->x(), top);
}

void RollCallWindows::openClassSettings(QWidget* parent) {
  if (panel_) {
    panel_->openClassSettings();  // the panel re-reads the classes afterwards
    return;
  }
  // Without a panel nothing here holds loaded classes, so a window working straight on the file is
  // enough.
  TForm8 window(ctx_.file(common::files::kClasses), state_.settings().classname, ctx_.random,
                prompts_, parent);
  prompts_.exec(window);
}

}  // namespace rollcall
