#pragma once
// The exam countdown as the bar shows it: the submenu "中考高考倒计时", "更换壁纸" after
// "显示桌面" while the countdown switch is on, the settings dialog's "倒计时设置", the widget and
// the first wallpaper at start-up, the show closed by a click on the bar, and the teacher's own
// wallpaper given back when the switch goes off and when the program ends. CountdownBar is the
// countdown's view of the bar, made before the countdown's windows.
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/exam_windows.h"
#include "session/session_state.h"
#include "session/subsystem.h"
#include "session/ui/bar_access.h"

namespace examcountdown {

class CountdownBar final : public BarLink {
 public:
  CountdownBar(session::SessionState& state, session::BarAccess& bar) : state_(state), bar_(bar) {}

  bool countdownSwitch() const override;
  void setCountdownSwitch(bool on) override;
  QString schoolName() const override;
  QString className() const override;
  QString lessonText() const override;
  Copy barCopy() const override;
  void raiseBar() override;

 private:
  session::SessionState& state_;
  session::BarAccess& bar_;
};

session::Subsystem examCountdownPlugin(ExamCountdownWindows& windows,
                                       session::SessionState& state);

}  // namespace examcountdown
