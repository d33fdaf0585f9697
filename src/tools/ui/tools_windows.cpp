/*
 * Holds two tool windows with different lifetimes: a countdown window built once and then reused,
 * and at most one screenshot window, which deletes itself on closing. The QPointer turns null at
 * that moment, and that is what lets screenshot() open the next one.
 */
#include "tools/ui/tools_windows.h"

#include "common/data_files.h"
#include "common/picture_file.h"

namespace tools {

ToolsWindows::ToolsWindows(session::Context& ctx, session::SessionState& state,
                           session::BarControl& bar, session::Prompts& prompts,
                           session::CaptureSource capture)
    : ctx_(ctx), state_(state), bar_(bar), prompts_(prompts), capture_(std::move(capture)) {}

ToolsWindows::~ToolsWindows() {
  // The window has no parent to free it, and its hooks hold `this`, so it must not outlive this
  // object.
  if (screenshot_) delete screenshot_.data();
}

void ToolsWindows::startUp() {
  if (timer_) return;
  timer_ = std::make_unique<TForm14>(countdown_, ctx_.platform, ctx_.random,
                                     ctx_.file(common::files::kBellSound));
}

void ToolsWindows::toggleTimer() {
  // Does nothing once the timer exists, so toggling also works before the start-up call.
  startUp();
  if (timer_->isVisible()) {
    timer_->hide();
  } else {
    timer_->show();
    timer_->raise();
  }
}

bool ToolsWindows::timerShown() const { return timer_ && timer_->isVisible(); }

void ToolsWindows::screenshot(int delayMs) {
  if (screenshot_) return;
  TjietuForm::Hooks h;
  h.hideBar = [this] {
    // Read before hiding; afterwards the answer would be lost.
    form1visible_ = bar_.barVisible();
    bar_.hideBar();
  };
  h.showBarAgain = [this] { bar_.showBar(form1visible_); };
  h.proposedName = [this] {
    return QString::fromStdString(common::proposedPictureName(
        state_.settings().classname, state_.classnow(), ctx_.clock.now()));
  };
  screenshot_ = new TjietuForm(prompts_, capture_, std::move(h));
  screenshot_->start(delayMs);
}

}  // namespace tools
