#pragma once
// The small tools as the bar reaches them: the countdown timer TForm14, made at program start
// and kept, shown and hidden by "倒计时"; and the screenshot TjietuForm, made for each "截图,,,"
// and gone when it closes. tools_plugin.h gives the bar both commands.
#include <QPointer>
#include <memory>
#include <vector>

#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/bar_access.h"
#include "session/ui/prompts.h"
#include "session/ui/screen_capture.h"
#include "tools/ui/countdown_window.h"
#include "tools/ui/screenshot_window.h"

namespace tools {

class ToolsWindows {
 public:
  // An empty `capture` takes the real screen.
  ToolsWindows(session::Context& ctx, session::SessionState& state, session::BarControl& bar,
               session::Prompts& prompts, session::CaptureSource capture = {});
  ~ToolsWindows();

  // At program start: the countdown timer, hidden and standing at its full time until opened.
  void startUp();
  // "倒计时": hides the timer when it is shown, else shows it.
  void toggleTimer();
  bool timerShown() const;
  TForm14* timer() { return timer_.get(); }
  // The classroom timer's count, kept for the run whether its window is shown or not.
  CountdownTimer& countdown() { return countdown_; }

  // "截图,,,": remembers whether the bar is shown, hides it and its hint window, waits
  // `delayMs` for them to leave the screen, freezes the screen; when the screenshot closes the
  // bar comes back if it had been shown. Nothing while a screenshot is open.
  void screenshot(int delayMs = 300);
  TjietuForm* screenshotWindow() { return screenshot_.data(); }

 private:
  session::Context& ctx_;
  session::SessionState& state_;
  session::BarControl& bar_;
  session::Prompts& prompts_;
  session::CaptureSource capture_;
  CountdownTimer countdown_;
  std::unique_ptr<TForm14> timer_;
  QPointer<TjietuForm> screenshot_;
  bool form1visible_ = true;
};

}  // namespace tools
