/*
 * Keeps the launcher and the auto-open windows together over one shared session. A disk event
 * first asks the session for the drives; the answer then opens a window for the disk found, or
 * tells the open windows what is left. Auto-open windows are tracked by weak pointers, since they
 * may vanish by themselves. Once the pointer state is known, it also decides whether a new window
 * appears at once or waits.
 */
#include "quickopen/ui/quickopen_windows.h"

#include "quickopen/ui/auto_open_window.h"
#include "quickopen/ui/launcher_window.h"
#include "quickopen/ui/settings_dialog.h"
#include "session/ui/step_aside.h"

namespace quickopen {

QuickOpenWindows::QuickOpenWindows(session::Context& ctx, session::SessionState& state,
                                   session::Prompts& prompts)
    : ctx_(ctx),
      state_(state),
      prompts_(prompts),
      session_(makeLauncherSession(ctx)),
      launcher_(std::make_unique<TForm201>(ctx, state, prompts, session_)) {
  // When the launcher hides itself, showLauncher() is not involved, so the change is passed on
  // from here.
  connect(launcher_.get(), &TForm201::quitted, this, [this] { emit launcherShownChanged(false); });
  connect(launcher_.get(), &TForm201::autoOpenRequested, this, [this] { openAutoOpenWindow(); });
}

QuickOpenWindows::~QuickOpenWindows() {
  // These windows are created without a parent, so they are deleted here, while the session and
  // other members they may use still exist. A window already gone has a null pointer, and deleting
  // null does nothing.
  for (const auto& w : autoOpen_) delete w.data();
}

void QuickOpenWindows::stepAsideWhilePointer(const session::SessionState& state) {
  // Remembered for the auto-open windows created later, which must step aside too.
  pointerState_ = &state;
  session::stepAsideWhilePointer(launcher_.get(), state);
}

bool QuickOpenWindows::launcherShown() const { return launcher_->isVisible(); }

void QuickOpenWindows::showLauncher(bool shown) {
  if (shown) {
    launcher_->showAtStart();
  } else {
    launcher_->hide();
  }
  emit launcherShownChanged(shown);
}

void QuickOpenWindows::openSettings(QWidget* parent) {
  TForm202 dialog(ctx_, prompts_, session_, *launcher_, parent);
  prompts_.exec(dialog);
}

// The drives are asked off the window thread; the windows open or close when they answered.
void QuickOpenWindows::diskEvent(platform::DiskEvent event) {
  if (event == platform::DiskEvent::Arrived) {
    session_.disks().lookUp([this](const std::string&, bool) {
      // The setting is read when the drives have answered, so a change made during the lookup
      // counts.
      if (state_.settings().fkejian) openAutoOpenWindow();
    });
    return;
  }
  session_.disks().lookUp([this](const std::string&, bool fresh) {
    if (!fresh) return;  // no answer: the windows stay
    for (TForm20* w : autoOpenWindows()) w->diskRemoved(session_.disks().lastDrives());
  });
}

void QuickOpenWindows::offerDiskPresentAtStart() { diskEvent(platform::DiskEvent::Arrived); }

TForm20* QuickOpenWindows::openAutoOpenWindow() {
  std::string root = session_.disks().last();
  if (root.empty()) return nullptr;
  // Windows destroyed since the last call left null pointers behind; they are dropped before the
  // new one is added.
  std::erase_if(autoOpen_, [](const QPointer<TForm20>& w) { return w.isNull(); });
  auto* w = new TForm20(ctx_, state_, prompts_, std::move(root));
  autoOpen_.emplace_back(w);
  auto open = [w] {
    w->show();
    w->raise();
    w->activateWindow();
  };
  if (pointerState_) {
    session::StepAside* aside = session::stepAsideWhilePointer(w, *pointerState_, {{}, {}, open});
    // With the canvas up the window exists but is not shown; `open` was handed over above to show
    // it later.
    if (pointerState_->pointerActive()) {
      aside->holdBack();
      return w;
    }
  }
  open();
  return w;
}

std::vector<TForm20*> QuickOpenWindows::autoOpenWindows() const {
  std::vector<TForm20*> out;
  for (const auto& w : autoOpen_) {
    if (w) out.push_back(w.data());
  }
  return out;
}

}  // namespace quickopen
