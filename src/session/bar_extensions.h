#pragma once
// How a subsystem plugs into the bar: its commands in the bar's menu, what the bar's one-shot
// start-up timer opens for it, what a click on the bar does to it, and the dialogs that the
// bar's settings dialog opens for it. main fills one BarExtensions before it creates the bar;
// the bar reads it and knows nothing else of the subsystems.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace session {

// Places in the bar's main menu for other subsystems' commands, in menu order: after
// "课堂点名" come the exam countdown's submenu, "文件秒开", "截图,,," and "倒计时"; after
// "显示桌面" comes "更换壁纸".
enum class MenuPlace { ExamCountdown, QuickOpen, Screenshot, Timer, AfterShowDesktop };

struct MenuCommand {
  MenuPlace place = MenuPlace::ExamCountdown;
  QString submenu;     // empty: an item of the main menu; else an item of this submenu
  QString caption;
  QString objectName;  // for tests and end-to-end scripts
  std::function<void()> triggered;
  std::function<bool()> checked;  // empty: no check mark; asked each time the menu opens
  std::function<bool()> visible;  // empty: always shown; asked each time the menu opens
};

// What a command may ask of the bar (the screenshot hides it and brings it back).
class BarControl {
 public:
  virtual ~BarControl() = default;
  virtual bool barVisible() const = 0;
  // Hides the bar and its lesson hint window; until showBar the tracker does not show it.
  virtual void hideBar() = 0;
  // Ends a hideBar: the bar comes back when `visible` (it was shown before).
  virtual void showBar(bool visible) = 0;
};

struct BarExtensions {
  std::vector<MenuCommand> commands;
  // Run by the start-up timer ten seconds after start, in this order, before the roll-call
  // panel and the pointer toolbar are docked.
  std::vector<std::function<void()>> startUp;
  // The bar's closing steps ("退出", the end of the session, an error stop), before it saves
  // its settings: what a subsystem must undo on the machine before the program ends (the
  // countdown gives the desktop's wallpaper back).
  std::vector<std::function<void()>> closing;
  // A click on the bar, before its menu pops up (the full-screen show closes).
  std::vector<std::function<void()>> barClicked;
  // Opened modally over the settings dialog by its buttons; an empty one hides its button.
  std::function<void(QWidget* parent)> classSettings;
  std::function<void(QWidget* parent)> countdownSettings;
  std::function<void(QWidget* parent)> quickOpenSettings;
  // The settings dialog's "文件秒开" check box was saved: show or hide the launcher.
  std::function<void(bool show)> showLauncher;
};

// For main: a BarControl that forwards to the bar once it exists.
class BarControlProxy final : public BarControl {
 public:
  void attach(BarControl* bar) { bar_ = bar; }
  bool barVisible() const override { return bar_ && bar_->barVisible(); }
  void hideBar() override {
    if (bar_) bar_->hideBar();
  }
  void showBar(bool visible) override {
    if (bar_) bar_->showBar(visible);
  }

 private:
  BarControl* bar_ = nullptr;
};

}  // namespace session
