#include "app/settings_form.h"

#include "common/ini_file.h"
#include "common/text_codec.h"

namespace app {
namespace {

bool hasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

std::string checkName(const std::string& label, const std::string& value, bool mayBeEmpty) {
  if (!mayBeEmpty && value.empty()) return label + "不能为空。";
  if (hasLineBreak(value)) return label + "不能含有换行。";
  if (common::utf8Length(value) > static_cast<size_t>(kMaxNameLength)) {
    return label + "太长了：最多" + std::to_string(kMaxNameLength) + "个字。";
  }
  if (!value.empty() && (value.front() == ' ' || value.back() == ' ')) {
    return label + "的开头和结尾不能是空格。";
  }
  return {};
}

std::string colorText(common::Color c) { return std::to_string(static_cast<int>(c)); }
const char* flag(bool b) { return b ? "1" : "0"; }

}  // namespace

SettingsForm formFromSettings(const MainSettings& s) {
  SettingsForm f;
  f.username = s.username;
  f.fontname = s.fontname;
  f.classname = s.classname;
  f.fontsize = s.fontsize;
  f.fontcolor = s.fontcolor;
  f.backcolor = s.backcolor;
  f.bordercolor = s.bordercolor;
  f.fhintwindow = s.fhintwindow;
  f.fborder = s.fborder;
  f.fsound = s.fsound;
  f.fschool = s.fschool;
  f.fcountdown = s.fcountdown;
  f.soundfile = s.soundfile;
  f.autorun = s.autorun;
  f.freporttime = s.freporttime;
  f.dianmin = s.dianmin;
  f.jiaobian = s.jiaobian;
  f.lessonhint = s.lessonhint;
  f.fautocolor = s.fautocolor;
  f.ftransparent = s.ftransparent;
  f.fkejian = s.fkejian;
  f.fautopoweroff = s.fautopoweroff;
  f.poweroffhour = s.poweroffhour;
  f.poweroffminute = std::to_string(s.poweroffminute);
  f.trandparentvalue = s.trandparentvalue;
  f.schoolname = s.schoolname;
  return f;
}

std::vector<std::string> powerOffHourChoices() {
  std::vector<std::string> out{"20", "21", "22", "23"};
  for (int h = 0; h <= 19; ++h) out.push_back(std::to_string(h));
  return out;
}

std::vector<std::string> powerOffMinuteChoices() {
  std::vector<std::string> out{"0"};
  for (int m = 5; m <= 55; m += 5) out.push_back((m < 10 ? "0" : "") + std::to_string(m));
  return out;
}

std::string checkSettingsForm(const SettingsForm& f) {
  if (auto e = checkName("教师姓名", f.username, true); !e.empty()) return e;
  if (auto e = checkName("学校名称", f.schoolname, true); !e.empty()) return e;
  if (auto e = checkName("班级名", f.classname, false); !e.empty()) return e;
  if (hasLineBreak(f.soundfile) || hasLineBreak(f.fontname)) return "声音文件和字体的名称不能含有换行。";
  if (f.fontsize < 5 || f.fontsize > 60) return "文字大小必须在5到60之间。";
  if (f.poweroffhour < 0 || f.poweroffhour > 23) return "定时关机的小时必须在0到23之间。";
  const auto minute = common::parseIniInteger(f.poweroffminute);
  if (!minute || *minute < 0 || *minute > 59) {
    return "定时关机的分钟“" + f.poweroffminute + "”不是0到59之间的整数，请重新输入。";
  }
  if (f.trandparentvalue < 0 || f.trandparentvalue > 90) return "文字透明度必须在0到90之间。";
  if (f.dianmin < 0 || f.dianmin > 2 || f.jiaobian < 0 || f.jiaobian > 2) return "窗口显示方式无效。";
  return {};
}

std::vector<common::IniFile::Entry> settingsEntries(const SettingsForm& f) {
  const std::string minute = std::to_string(common::parseIniInteger(f.poweroffminute).value_or(0));
  return {
      {kInfo, "username", f.username},
      {kInfo, "fontname", f.fontname},
      {kInfo, "classname", f.classname},
      {kInfo, "fontsize", std::to_string(f.fontsize)},
      {kInfo, "fontcolor", colorText(f.fontcolor)},
      {kInfo, "backcolor", colorText(f.backcolor)},
      {kInfo, "bordercolor", colorText(f.bordercolor)},
      {kInfo, "fhintwindow", flag(f.fhintwindow)},
      {kInfo, "fborder", flag(f.fborder)},
      {kInfo, "fsound", flag(f.fsound)},
      {kInfo, "fschool", flag(f.fschool)},
      {kInfo, "fcountdown", flag(f.fcountdown)},
      {kInfo, "soundfile", f.soundfile},
      {kInfo, "autorun", flag(f.autorun)},
      {kInfo, "freporttime", flag(f.freporttime)},
      {kInfo, "dianmin", std::to_string(f.dianmin)},
      {kInfo, "jiaobian", std::to_string(f.jiaobian)},
      {kInfo, "lessonhint", flag(f.lessonhint)},
      {kInfo, "fautocolor", flag(f.fautocolor)},
      {kInfo, "ftransparent", flag(f.ftransparent)},
      {kInfo, "fkejian", flag(f.fkejian)},
      {kInfo, "fautopoweroff", flag(f.fautopoweroff)},
      {kInfo, "poweroffhour", std::to_string(f.poweroffhour)},
      {kInfo, "poweroffminute", minute},
      {kInfo, "trandparentvalue", std::to_string(f.trandparentvalue)},
      // Written here too, so that a school name typed in the dialog survives a crash or a
      // power cut before the bar closes; the bar still writes it at exit.
      {kInfo, "schoolname", f.schoolname},
  };
}

AutorunChange applyAutorun(platform::Platform& platform, bool wanted, const std::string& command,
                           const std::function<void(const std::string&)>& beforeWrite) {
  AutorunChange change;
  const bool present = platform.autorunValue("classbell").has_value();
  if (wanted) {
    if (present) return change;
    if (beforeWrite) beforeWrite(kAutorunFirewallMessage);
    change.result = platform.setAutorunValue("classbell", command);
    return change;
  }
  if (!present) return change;
  const auto r = platform.removeAutorunValue("classbell");
  change.message = r.ok ? kAutorunRemovedMessage : kAutorunRemoveFailedMessage;
  return change;
}

}  // namespace app
