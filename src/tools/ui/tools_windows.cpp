#include "tools/ui/tools_windows.h"

#include "common/data_files.h"
#include "common/path_utf8.h"

namespace tools {

ToolsWindows::ToolsWindows(platform::Platform& platform, common::RandomSource& random,
                           std::filesystem::path dataDir, Prompts* prompts,
                           common_ui::CaptureSource capture)
    : platform_(platform),
      random_(random),
      dataDir_(std::move(dataDir)),
      prompts_(prompts ? *prompts : ownPrompts_),
      capture_(std::move(capture)) {}

ToolsWindows::~ToolsWindows() {
  if (screenshot_) delete screenshot_.data();
}

void ToolsWindows::startUp() {
  if (timer_) return;
  timer_ = std::make_unique<TForm14>(platform_, random_,
                                     dataDir_ / common::pathFromUtf8(common::files::kBellSound));
  QObject::connect(timer_.get(), &TForm14::shownChanged, [this](bool shown) {
    if (hooks_.timerShownChanged) hooks_.timerShownChanged(shown);
  });
}

void ToolsWindows::toggleTimer() {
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
  TjietuForm::Hooks h{hooks_.hideBar, hooks_.showBarAgain, hooks_.proposedName};
  screenshot_ = new TjietuForm(prompts_, capture_, std::move(h));
  screenshot_->start(delayMs);
}

}  // namespace tools
