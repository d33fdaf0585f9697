/*
 * Links the exam countdown and the bar in both directions. CountdownBar answers the countdown from
 * the session settings and from the bar, with empty results while there is no bar.
 * addExamCountdown puts menu commands and callbacks into the bar's extensions, and these call the
 * countdown windows. The callbacks hold exam and state by reference, so both must live as long as
 * the extensions can be called.
 */
#include "app/exam_countdown_link.h"

#include <utility>

namespace app {

bool CountdownBar::countdownSwitch() const { return state_.settings().fcountdown; }

void CountdownBar::setCountdownSwitch(bool on) {
  // An unchanged switch returns early, so setSettings is not called for nothing.
  if (state_.settings().fcountdown == on) return;
  // setSettings takes the whole record, so the other settings are copied along with the one that
  // changes.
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

QString CountdownBar::lessonText() const { return bar_ ? bar_->lessonstr() : QString(); }

examcountdown::BarLink::Copy CountdownBar::barCopy() const {
  if (!bar_) return {};
  const common::Color c = bar_->colors().text;
  return {bar_->barText(), bar_->barFont(),
          QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c)), bar_->pos()};
}

void CountdownBar::raiseBar() {
  if (bar_ && bar_->isVisible()) bar_->raise();
}

// Call it once for each ext: the lists are appended to, so a second call would double the commands
// and callbacks.
void addExamCountdown(session::BarExtensions& ext, examcountdown::ExamCountdownWindows& exam,
                      session::SessionState& state) {
  using session::MenuPlace;
  const QString sub = "中考高考倒计时";
  ext.commands.push_back({MenuPlace::ExamCountdown,
                          sub,
                          "设置...",
                          "examSettings",
                          [&exam] { exam.settingsFromBar(); },
                          {},
                          {}});
  ext.commands.push_back({MenuPlace::ExamCountdown,
                          sub,
                          "更换墙纸",
                          "examChangeWallpaper",
                          [&exam] { exam.changeWallpaperFromBar(); },
                          {},
                          {}});
  ext.commands.push_back({MenuPlace::ExamCountdown,
                          sub,
                          "恢复桌面壁纸",
                          "examRestoreWallpaper",
                          [&exam] { exam.restoreWallpaperFromBar(); },
                          {},
                          {}});
  ext.commands.push_back({MenuPlace::ExamCountdown,
                          sub,
                          "全屏显示倒计时",
                          "examFullScreen",
                          [&exam] { exam.fullScreenFromBar(); },
                          {},
                          {}});
  // This command toggles, so it also passes a function that reports whether the small window is
  // showing.
  ext.commands.push_back({MenuPlace::ExamCountdown,
                          sub,
                          "显示倒计时小窗口",
                          "examWidget",
                          [&exam] { exam.toggleWidgetFromBar(); },
                          [&exam] { return exam.widgetVisible(); },
                          {}});
  // Runs the same action as the submenu's wallpaper command, but its last function ties it to the
  // countdown switch, read afresh at each call.
  ext.commands.push_back({MenuPlace::AfterShowDesktop,
                          {},
                          "更换壁纸",
                          "changeWallpaper",
                          [&exam] { exam.changeWallpaperFromBar(); },
                          {},
                          [&state] { return state.settings().fcountdown; }});
  // The switch is read when the callback runs, not when it is registered, so a change in between
  // counts.
  ext.startUp.push_back([&exam, &state] {
    if (state.settings().fcountdown) {
      exam.startUp();
    } else {
      exam.startUpWithCountdownOff();
    }
  });
  ext.closing.push_back([&exam] { exam.closeDown(); });
  // The switch turned off in the settings dialog: no more wallpapers, no idle show.
  QObject::connect(&state, &session::SessionState::changed, &exam,
                   [&exam, &state, wasOn = state.settings().fcountdown](
                       session::Change what) mutable {
                     // Other kinds of change leave before wasOn is touched, so it keeps the switch
                     // as last seen in a settings change.
                     if (what != session::Change::Settings) return;
                     const bool on = state.settings().fcountdown;
                     // exchange stores the new state and returns the old one, so only a step from
                     // on to off gets through; further settings changes while it is off find false
                     // and do nothing. It must stay left of the && so that wasOn is updated every
                     // time.
                     if (std::exchange(wasOn, on) && !on) exam.countdownSwitchedOff();
                   });
  ext.barClicked.push_back([&exam] { exam.barClicked(); });
  // Hands the dialog's window on as the parent, where the menu command above calls settingsFromBar
  // without one.
  ext.countdownSettings = [&exam](QWidget* parent) { exam.settingsFromBar(parent); };
}

}  // namespace app
