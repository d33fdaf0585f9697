#pragma once
// How the bar reaches the exam countdown: the countdown's view of the bar (its switch and names
// from the session, today's lessons and the bar's text from the bar) and the bar's commands for
// it (the submenu "中考高考倒计时", "更换壁纸", the start-up step, the click that closes the
// full-screen show, the settings dialog's "倒计时设置").
#include "app/ui/bar_window.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/exam_windows.h"
#include "session/bar_extensions.h"
#include "session/session_state.h"

namespace app {

class CountdownBar final : public examcountdown::BarLink {
 public:
  explicit CountdownBar(session::SessionState& state) : state_(state) {}
  // The bar is created after the countdown's windows (they are part of its extensions).
  void attach(TForm1* bar) { bar_ = bar; }

  bool countdownSwitch() const override;
  void setCountdownSwitch(bool on) override;
  QString schoolName() const override;
  QString className() const override;
  QString lessonText() const override;
  Copy barCopy() const override;
  void raiseBar() override;

 private:
  session::SessionState& state_;
  TForm1* bar_ = nullptr;
};

void addExamCountdown(session::BarExtensions& ext, examcountdown::ExamCountdownWindows& exam,
                      session::SessionState& state);

}  // namespace app
