#pragma once
// The values of the settings dialog (TForm5) and what its "确定" does with them, apart from
// the window: the check of typed values, the keys written to lessontimer.ini in their order,
// and the autorun entry.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/main_settings.h"
#include "common/ini_file.h"
#include "platform/platform.h"

namespace app {

// Longest teacher, school or class name kept (in characters): longer ones would not fit on
// the bar or the information board.
inline constexpr int kMaxNameLength = 40;

struct SettingsForm {
  std::string username;
  std::string fontname;
  std::string classname;
  int fontsize = 22;
  common::Color fontcolor = 255, backcolor = 16777215, bordercolor = 12823;
  bool fhintwindow = true;  // the inverse of "不弹出提示窗"
  bool fborder = true, fsound = true, fschool = true, fcountdown = true;
  std::string soundfile = "hint.wav";
  bool autorun = true;
  bool freporttime = true;
  int dianmin = 1, jiaobian = 1;
  bool lessonhint = true, fautocolor = true, ftransparent = true, fkejian = true;
  bool fautopoweroff = true;
  int poweroffhour = 21;
  std::string poweroffminute = "40";  // an editable drop-down: the text as typed
  int trandparentvalue = 0;
  std::string schoolname = "星河中学";  // kept by the bar, written when the bar closes
};

// The form as the dialog shows it on opening.
SettingsForm formFromSettings(const MainSettings& s);

// The choices of the shutdown hour and minute boxes, in their order.
std::vector<std::string> powerOffHourChoices();    // "20" … "23", "0" … "19"
std::vector<std::string> powerOffMinuteChoices();  // "0", "05", … "55"

// Empty when the form may be saved, else a Chinese message naming the wrong field. Checked
// before anything is written, so that a wrong value never leaves half of the keys saved.
std::string checkSettingsForm(const SettingsForm& f);

// The keys of section "info" that "确定" writes, in this order: username, fontname,
// classname, fontsize, fontcolor, backcolor, bordercolor, fhintwindow, fborder, fsound,
// fschool, fcountdown, soundfile, autorun, freporttime, dianmin, jiaobian, lessonhint,
// fautocolor, ftransparent, fkejian, fautopoweroff, poweroffhour, poweroffminute,
// trandparentvalue, and last schoolname (also written by the bar at exit). The form must have
// passed checkSettingsForm.
std::vector<common::IniFile::Entry> settingsEntries(const SettingsForm& f);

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
AutorunChange applyAutorun(platform::Platform& platform, bool wanted, const std::string& command,
                           const std::function<void(const std::string&)>& beforeWrite);

}  // namespace app
