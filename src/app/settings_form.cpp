#include "app/settings_form.h"

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "schoolshare/share_address.h"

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


}  // namespace

SettingsDraft draftFromSettings(const common::MainSettings& s) {
  return {s, std::to_string(s.poweroffminute)};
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

std::string checkSettingsDraft(const SettingsDraft& d) {
  const common::MainSettings& f = d.settings;
  if (auto e = checkName("教师姓名", f.username, true); !e.empty()) return e;
  if (auto e = checkName("学校名称", f.schoolname, true); !e.empty()) return e;
  if (auto e = checkName("班级名", f.classname, false); !e.empty()) return e;
  if (hasLineBreak(f.soundfile) || hasLineBreak(f.fontname)) return "声音文件和字体的名称不能含有换行。";
  if (f.fontsize < 5 || f.fontsize > 60) return "文字大小必须在5到60之间。";
  if (f.poweroffhour < 0 || f.poweroffhour > 23) return "定时关机的小时必须在0到23之间。";
  const auto minute = common::parseIniInteger(d.minuteText);
  if (!minute || *minute < 0 || *minute > 59) {
    return "定时关机的分钟“" + d.minuteText + "”不是0到59之间的整数，请重新输入。";
  }
  if (f.trandparentvalue < 0 || f.trandparentvalue > 90) return "文字透明度必须在0到90之间。";
  if (f.dianmin < 0 || f.dianmin > 2 || f.jiaobian < 0 || f.jiaobian > 2) return "窗口显示方式无效。";
  if (f.belloffset < -common::kMaxBellOffset || f.belloffset > common::kMaxBellOffset) {
    return "铃声校准必须在-" + std::to_string(common::kMaxBellOffset) + "到" +
           std::to_string(common::kMaxBellOffset) + "秒之间。";
  }
  if (const auto share = schoolshare::parseShareAddress(f.schoolshare); !share.problem.empty()) {
    return "学校共享文件夹：" + share.problem;
  }
  return {};
}

common::MainSettings settingsToSave(const SettingsDraft& d) {
  common::MainSettings s = d.settings;
  s.poweroffminute = common::parseIniInteger(d.minuteText).value_or(0);
  return s;
}

AutorunChange applyAutorun(platform::Autorun& platform, bool wanted, const std::string& command,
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
