#pragma once
// How a subsystem plugs into the bar: one description of its menu commands, its buttons in the
// bar's settings dialog, its start-up jobs, the window it docks at the screen's edge (if any),
// and what it does when the settings change, at a click on the bar and when the program ends.
// main builds the list of descriptions once and hands it to the bar, which reads nothing else
// of the subsystems.
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "session/docks.h"

class QWidget;

namespace session {

// Places in the bar's main menu for the subsystems' commands. Within a place the commands come
// in the order of the subsystem list, each subsystem's in the order it gives them.
enum class MenuPlace {
  AfterSettings,     // after "设置...", before "总在最前"
  AfterShowDesktop,  // after "显示桌面", before "关闭屏幕"
};

struct MenuCommand {
  MenuPlace place = MenuPlace::AfterSettings;
  QString submenu;     // empty: an item of the main menu; else an item of this submenu
  QString caption;
  QString objectName;  // for tests and end-to-end scripts
  std::function<void()> triggered;
  // Empty: no check mark. Asked when the menu opens and whenever the session state changes.
  std::function<bool()> checked;
  std::function<bool()> visible;  // empty: always shown; asked each time the menu opens
};

// A button of the bar's settings dialog that opens one of the subsystem's own dialogs.
struct SettingsButton {
  // The lessontimer.ini key whose control the button belongs to (the class box for
  // "classname", a switch's check box); the button of a switch is enabled while it is ticked.
  // Empty, or a key without a control of its own: the button goes to the row of other
  // subsystems' buttons.
  std::string key;
  QString caption;
  QString objectName;
  std::function<void(QWidget* parent)> open;  // modal over `parent`
  // The switch's check box was ticked or cleared, before "确定" (the launcher comes and goes
  // with "文件秒开").
  std::function<void(bool on)> switchToggled;
};

struct Subsystem {
  QString name;  // what the subsystem is called in messages and tests
  std::vector<MenuCommand> commands;
  std::vector<SettingsButton> settingsButtons;
  // Run once when the bar has been made, before it first shows.
  std::function<void()> started;
  // Run by the bar's start-up timer ten seconds after start, before the docked windows open.
  std::function<void()> startUp;
  // The window the bar docks at the screen's edge around lessons (at most one of each kind
  // in the whole list).
  RollCallDock* rollCallDock = nullptr;
  PointerDock* pointerDock = nullptr;
  // The main settings were replaced (the settings dialog, a reload).
  std::function<void()> settingsChanged;
  // A click on the bar, before its menu pops up.
  std::function<void()> barClicked;
  // The bar's closing steps ("退出", the end of the session, an error stop), before it saves
  // its settings: what the subsystem must undo on the machine before the program ends.
  std::function<void()> closing;
};

using Subsystems = std::vector<Subsystem>;

// The settings dialog's button for `key` from the first subsystem that offers one.
const SettingsButton* settingsButtonFor(const Subsystems& subsystems, std::string_view key);

}  // namespace session
