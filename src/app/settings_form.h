#pragma once
// What the settings dialog (TForm5) saves, apart from the window: the check of typed values,
// the keys written to lessontimer.ini in their order, and the autorun entry.
#include <functional>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/main_settings.h"
#include "platform/platform.h"

namespace app {

// Longest teacher, school or class name kept (in characters): longer ones would not fit on
// the bar or the information board.
inline constexpr int kMaxNameLength = 40;

// The dialog's values: the settings as the controls show them, and the shutdown minute as
// typed (an editable drop-down).
struct SettingsDraft {
  common::MainSettings settings;
  std::string minuteText = "40";
};

SettingsDraft draftFromSettings(const common::MainSettings& s);

// The choices of the shutdown hour and minute boxes, in their order.
std::vector<std::string> powerOffHourChoices();    // "20" … "23", "0" … "19"
std::vector<std::string> powerOffMinuteChoices();  // "0", "05", … "55"

// Empty when the draft may be saved, else a Chinese message naming the wrong field. Checked
// before anything is written, so that a wrong value never leaves half of the keys saved.
std::string checkSettingsDraft(const SettingsDraft& d);

// The settings that "确定" stores, as the keys common::kSettingsDialogKeys in their order (the
// minute as a number). The draft must have passed the check.
common::MainSettings settingsToSave(const SettingsDraft& d);

// The autorun entry after "确定". `message` is what the dialog shows (may be empty).
struct AutorunChange {
  common::IoResult result;  // failure stops "确定": the dialog stays open
  std::string message;
};
inline constexpr const char* kAutorunFirewallMessage =
    "有些防火墙会阻止访问注册表，请选择　“允许”或　“放过”   林晓岚启";
inline constexpr const char* kAutorunRemovedMessage = "删除注册表键值成功，本软件下次不再随系统启动。";
inline constexpr const char* kAutorunRemoveFailedMessage = "删除注册表键值失败，原因未知";
// Ticked: the entry is written when missing (the firewall warning comes first, shown by the
// caller through `beforeWrite`). Unticked: an existing entry is deleted.
AutorunChange applyAutorun(platform::Autorun& platform, bool wanted, const std::string& command,
                           const std::function<void(const std::string&)>& beforeWrite);

}  // namespace app
