#pragma once
// The small tools as the bar reaches them: the countdown timer TForm14, made at program start
// and kept, shown and hidden by "倒计时"; and the screenshot TjietuForm, made for each "截图,,,"
// and gone when it closes.
#include <QPointer>
#include <filesystem>
#include <functional>
#include <memory>

#include "common/random.h"
#include "common_ui/screen_capture.h"
#include "platform/platform.h"
#include "tools/ui/countdown_window.h"
#include "tools/ui/prompts.h"
#include "tools/ui/screenshot_window.h"

namespace tools {

class ToolsWindows {
 public:
  struct Hooks {
    // Around a screenshot: see TjietuForm::Hooks.
    std::function<void()> hideBar;
    std::function<void()> showBarAgain;
    std::function<QString()> proposedName;
    // The timer was shown or hidden (by "倒计时", "关闭" or "×").
    std::function<void(bool shown)> timerShownChanged;
  };
  // `prompts` nullptr: the real message boxes and dialogs. An empty `capture`: the real screen.
  ToolsWindows(platform::Platform& platform, common::RandomSource& random,
               std::filesystem::path dataDir, Prompts* prompts = nullptr,
               common_ui::CaptureSource capture = {});
  ~ToolsWindows();
  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // At program start: the countdown timer, hidden, counting from now.
  void startUp();
  // "倒计时": hides the timer when it is shown, else shows it.
  void toggleTimer();
  bool timerShown() const;
  TForm14* timer() { return timer_.get(); }

  // "截图,,,": hides the bar, waits `delayMs`, freezes the screen. Nothing while one is open.
  void screenshot(int delayMs = 300);
  TjietuForm* screenshotWindow() { return screenshot_.data(); }

 private:
  platform::Platform& platform_;
  common::RandomSource& random_;
  std::filesystem::path dataDir_;
  Prompts ownPrompts_;
  Prompts& prompts_;
  common_ui::CaptureSource capture_;
  Hooks hooks_;
  std::unique_ptr<TForm14> timer_;
  QPointer<TjietuForm> screenshot_;
};

}  // namespace tools
