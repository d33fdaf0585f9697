/*
 * Joins the countdown to the bar in both directions. CountdownBar answers the countdown's
 * questions from the session state and the bar, while examCountdownPlugin() fills a Subsystem
 * whose callbacks pass menu clicks, start-up, settings changes and closing on to
 * ExamCountdownWindows. The callbacks hold `windows` and `state` by reference, so both must
 * outlive the returned Subsystem.
 */
#include "examcountdown/ui/exam_countdown_plugin.h"

#include <memory>
#include <utility>

namespace examcountdown {

bool CountdownBar::countdownSwitch() const { return state_.settings().fcountdown; }

void CountdownBar::setCountdownSwitch(bool on) {
  // The bar's commands ask for the switch on at each click; an unchanged value ends here, so
  // setSettings() runs for real changes alone.
  if (state_.settings().fcountdown == on) return;
  // The whole settings are copied and one flag changed, so the other settings go back as they
  // were.
  common::MainSettings s = state_.settings();
  s.fcountdown = on;
  state_.setSettings(s);
}

QString CountdownBar::schoolName() const {
  return QString::fromStdString(state_.settings().schoolname);
}

QString CountdownBar::className() const {
  return QString::fromStdString(state_.settings().classname);
}

QString CountdownBar::lessonText() const { return bar_.lessonText(); }

BarLink::Copy CountdownBar::barCopy() const { return bar_.barCopy(); }

void CountdownBar::raiseBar() { bar_.raiseBar(); }

session::Subsystem examCountdownPlugin(ExamCountdownWindows& windows,
                                       session::SessionState& state) {
  using session::MenuPlace;
  session::Subsystem s;
  s.name = "中考高考倒计时";
  const QString sub = "中考高考倒计时";
  s.commands = {
      {MenuPlace::AfterSettings, sub, "设置...", "examSettings",
       [&windows] { windows.settingsFromBar(); }, {}, {}},
      {MenuPlace::AfterSettings, sub, "更换墙纸", "examChangeWallpaper",
       [&windows] { windows.changeWallpaperFromBar(); }, {}, {}},
      {MenuPlace::AfterSettings, sub, "恢复桌面壁纸", "examRestoreWallpaper",
       [&windows] { windows.restoreWallpaperFromBar(); }, {}, {}},
      {MenuPlace::AfterSettings, sub, "全屏显示倒计时", "examFullScreen",
       [&windows] { windows.fullScreenFromBar(); }, {}, {}},
      {MenuPlace::AfterSettings, sub, "显示倒计时小窗口", "examWidget",
       [&windows] { windows.toggleWidgetFromBar(); }, [&windows] { return windows.widgetVisible(); },
       {}},
      {MenuPlace::AfterShowDesktop, {}, "更换壁纸", "changeWallpaper",
       [&windows] { windows.changeWallpaperFromBar(); }, {},
       [&state] { return state.settings().fcountdown; }},
  };
  s.settingsButtons.push_back({"fcountdown", "倒计时设置", {},
                               [&windows](QWidget* parent) { windows.settingsFromBar(parent); },
                               {}});
  // The widget steps aside while the pointer's canvas is up.
  s.started = [&windows, &state] { windows.stepAsideWhilePointer(state); };
  // The switch is read when start-up runs, not when the Subsystem is built.
  s.startUp = [&windows, &state] {
    if (state.settings().fcountdown) {
      windows.startUp();
    } else {
      windows.startUpWithCountdownOff();
    }
  };
  // The switch turned off in the settings dialog: no more wallpapers, no idle show.
  s.settingsChanged = [&windows, &state,
                       wasOn = std::make_shared<bool>(state.settings().fcountdown)] {
    const bool on = state.settings().fcountdown;
    // exchange() stores the new value and yields the old one: on then off calls
    // countdownSwitchedOff(), off then off does not. The remembered value sits behind a
    // shared_ptr, so copies of this callback share it.
    if (std::exchange(*wasOn, on) && !on) windows.countdownSwitchedOff();
  };
  s.barClicked = [&windows] { windows.barClicked(); };
  s.closing = [&windows] { windows.closeDown(); };
  return s;
}

}  // namespace examcountdown
