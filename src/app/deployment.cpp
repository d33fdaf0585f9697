/*
 * Carries the settings a school fixed in deploy.ini into the teacher's lessontimer.ini.
 * applyDeployment reads them with readDeployment, lets deploymentChanges find those that differ
 * from the teacher's file, and writes only these through a SessionState. Problems are gathered as
 * notes for the caller, and a refused value does not keep the others from being applied.
 */
#include "app/deployment.h"

#include <algorithm>
#include <system_error>

#include "common/data_files.h"
#include "common/main_settings.h"
#include "common/path_utf8.h"
#include "session/session_state.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Longer than any share path (Windows paths stop at 260 characters) or school name.
constexpr std::size_t kLongestValue = 512;

bool deployable(std::string_view key) {
  return std::any_of(std::begin(kDeployableKeys), std::end(kDeployableKeys),
                     [&](std::string_view k) { return common::equalsIgnoringLatinCase(k, key); });
}

// Why a value cannot be a setting, or empty.
std::string refusal(std::string_view value) {
  // Counted in bytes: a Chinese character usually takes three in UTF-8, so about 170 of them fit.
  if (value.size() > kLongestValue) return "太长";
  // The cast matters where char is signed: the bytes of Chinese text would be negative there, fall
  // below 0x20 and be refused as control characters.
  if (std::any_of(value.begin(), value.end(),
                  [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; })) {
    return "含有控制字符";
  }
  if (value.find("\xEF\xBF\xBD") != std::string_view::npos) {
    return "含有无法识别的文字（请用 GBK 或 UTF-8 保存 deploy.ini）";
  }
  return {};
}

}  // namespace

Deployment readDeployment(const common::IniFile& deployIni) {
  Deployment d;
  if (const common::IoResult read = deployIni.readResult(); !read) {
    d.notes.push_back("无法读取学校的设置 deploy.ini：" + read.error);
    return d;
  }
  for (const std::string_view key : kDeployableKeys) {
    const std::optional<std::string> value = deployIni.read(common::kMainSection, key);
    if (!value || common::trimBlanks(*value).empty()) continue;  // left to each teacher
    if (const std::string why = refusal(*value); !why.empty()) {
      d.notes.push_back("deploy.ini 中 " + std::string(key) + " 的值" + why + "，未采用。");
      continue;
    }
    // Kept as read, with any blanks around it; trimming above only decides whether there is a
    // value at all.
    d.fixed.emplace_back(std::string(key), *value);
  }
  // A second pass over the keys the file really holds, since the loop above looks up only the
  // known ones and would miss a misspelt key.
  for (const std::string& key : deployIni.keys(common::kMainSection)) {
    if (!deployable(key)) {
      d.notes.push_back("deploy.ini 中的 " + key + " 不是学校可以统一的设置，未采用。");
    }
  }
  return d;
}

std::optional<std::string> settingInUse(const std::optional<std::string>& school,
                                        const std::optional<std::string>& teacher) {
  if (school && !common::trimBlanks(*school).empty()) return school;
  return teacher;
}

std::vector<common::IniFile::Entry> deploymentChanges(const Deployment& school,
                                                      const common::IniFile& teacher) {
  std::vector<common::IniFile::Entry> changes;
  for (const auto& [key, value] : school.fixed) {
    const std::optional<std::string> own = teacher.read(common::kMainSection, key);
    const std::optional<std::string> inUse = settingInUse(value, own);
    // Compares optionals, so a key the teacher's file lacks differs from any school value and is
    // written. If both files hold the same text there is no entry, and a later start has nothing
    // to write.
    if (inUse && inUse != own) {
      changes.push_back({std::string(common::kMainSection), key, *inUse});
    }
  }
  return changes;
}

std::vector<std::string> applyDeployment(const fs::path& deployIni, const fs::path& dataFolder) {
  std::error_code ec;
  if (deployIni.empty() || !fs::exists(deployIni, ec)) return {};
  Deployment school = readDeployment(common::IniFile(deployIni));
  const fs::path mainFile = dataFolder / common::pathFromUtf8(common::files::kMainSettings);
  const common::IniFile teacher(mainFile);
  const std::vector<common::IniFile::Entry> changes = deploymentChanges(school, teacher);
  // Returns before any settings state exists, so a file that already agrees is not written.
  if (changes.empty()) return school.notes;
  // Written as every window changes the settings: through the settings state, which keeps an
  // unreadable file as it is.
  session::SessionState state(common::loadMainSettings(teacher));
  state.setSettingsFile(mainFile);
  common::MainSettings s = state.settings();
  std::vector<std::string_view> keys;
  for (const common::IniFile::Entry& e : changes) {
    const common::MainKey& row = common::kMainSettingsTable.row(e.key);
    if (row.type != common::KeyType::Text) continue;  // the deployable keys are all text
    // textField is a pointer to member: the table row decides which field of s takes the value.
    // The type test above must come first, as only text rows are handled this way.
    s.*row.textField = e.value;
    keys.push_back(row.key);
  }
  if (const common::IoResult written = state.change(s, keys); !written) {
    school.notes.push_back("无法把学校的设置（deploy.ini）写入 lessontimer.ini：" + written.error);
  }
  return school.notes;
}

}  // namespace app
