#pragma once
// What the widget, the full-screen show and the dialogs ask of the object that owns them all
// (ExamCountdownWindows): opening the other windows, the wallpaper, and the idle switch.
class QWidget;

namespace examcountdown {

// Where the settings dialog was opened from: what happens to the widget afterwards differs.
enum class SettingsFrom { WidgetMenu, WidgetButton, Show, Bar };

class Hub {
 public:
  virtual ~Hub() = default;
  virtual void openSettings(SettingsFrom from) = 0;
  virtual void openSloganEditor(QWidget* parent, bool fromDialog) = 0;
  // Composes and sets a new wallpaper.
  virtual void makeWallpaper() = 0;
  // A new wallpaper with the widget's current slogan, when the countdown is embedded in it and
  // the bar's switch is on (after the teacher chose a slogan by hand, or on a new day).
  virtual void renewWallpaperIfEmbedded() = 0;
  virtual void restoreWallpaper() = 0;
  // Runs the wallpaper timer exactly when embedding and the bar's switch are on.
  virtual void armWallpaperTimer() = 0;
  virtual void stopWallpaperTimer() = 0;
  // "全屏": the full-screen show, created if needed, shown if hidden; the bar in front.
  virtual void showFullScreen() = 0;
  // The idle time has passed: the show takes over the screen.
  virtual void idleTimeout() = 0;
  // The show was closed by a click, Esc or its menu.
  virtual void showClosed() = 0;
  // The widget's colours changed by themselves: the show follows.
  virtual void widgetColoursChanged() = 0;
  // The calendar day changed while the program runs.
  virtual void dayChanged() = 0;
};

}  // namespace examcountdown
