/*
 * Turns the stored settings into an editable draft, checks the draft and turns it back into
 * settings to store; the autorun entry is handled separately through the platform interface. The
 * shutdown minute travels as text until the end, because the user may type anything there. Ranges
 * come from the main settings table, so the limits tested and those quoted in messages cannot
 * drift apart.
 */
#include "app/settings_form.h"

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "schoolshare/share_address.h"

namespace app {
namespace {

bool hasLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

// Returns the first problem found, or an empty string. Length is counted in characters, not bytes,
// so 40 Chinese characters pass although they take 120 bytes in UTF-8.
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

// "lo到hi" for the range of a key of the main settings.
std::string rangeOf(std::string_view key) {
  const common::MainKey& row = common::kMainSettingsTable.row(key);
  return std::to_string(row.min) + "到" + std::to_string(row.max);
}

bool inRange(std::string_view key, const common::MainSettings& s) {
  return common::kMainSettingsTable.row(key).inRange(s);
}

}  // namespace

// The minute is not padded: a stored 5 becomes "5", while the drop-down's own choice reads "05".
SettingsDraft draftFromSettings(const common::MainSettings& s) {
  return {s, std::to_string(s.poweroffminute)};
}

std::vector<std::string> powerOffHourChoices() {
  std::vector<std::string> out{"20", "21", "22", "23"};
  for (int h = 0; h <= 19; ++h) out.push_back(std::to_string(h));
  return out;
}

// Zero stands alone as "0"; the loop then pads only 5, giving "05", "10" and so on up to "55".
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
  if (!inRange("fontsize", f)) return "文字大小必须在" + rangeOf("fontsize") + "之间。";
  if (!inRange("poweroffhour", f)) return "定时关机的小时必须在" + rangeOf("poweroffhour") + "之间。";
  // The draft's own `poweroffminute` may be out of date, so the typed number goes into a copy for
  // the range check. Text that does not parse is refused before that check is reached.
  common::MainSettings typed = f;
  const auto minute = common::parseIniInteger(d.minuteText);
  if (minute) typed.poweroffminute = *minute;
  if (!minute || !inRange("poweroffminute", typed)) {
    return "定时关机的分钟“" + d.minuteText + "”不是" + rangeOf("poweroffminute") +
           "之间的整数，请重新输入。";
  }
  if (!inRange("trandparentvalue", f)) {
    return "文字透明度必须在" + rangeOf("trandparentvalue") + "之间。";
  }
  if (!inRange("dianmin", f) || !inRange("jiaobian", f)) return "窗口显示方式无效。";
  if (!inRange("belloffset", f)) return "铃声校准必须在" + rangeOf("belloffset") + "秒之间。";
  if (const auto share = schoolshare::parseShareAddress(f.schoolshare); !share.problem.empty()) {
    return "学校共享文件夹：" + share.problem;
  }
  return {};
}

common::MainSettings settingsToSave(const SettingsDraft& d) {
  common::MainSettings s = d.settings;
  // The fallback 0 is only reached by a draft that skipped `checkSettingsDraft`, which refuses
  // text that does not parse.
  s.poweroffminute = common::parseIniInteger(d.minuteText).value_or(0);
  return s;
}

// Writes or deletes only when the entry's presence differs from `wanted`, so saving again with the
// same tick changes nothing and shows no message. A failed write is reported in `result`, a failed
// deletion only in `message`.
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
