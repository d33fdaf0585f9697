/*
 * Decides whether the bytes of a shared file may be taken. They are decoded to UTF-8 first, then
 * handed to the checker of their kind, which returns an empty string for good content or a Chinese
 * reason for the first problem it finds. The month map's parser runs that same check before it
 * converts anything, so a map it returns has twelve seasons from 1 to 4. The list of files is
 * built once, and lookups hand out pointers into it.
 */
#include "schoolshare/shared_files.h"

#include "common/data_files.h"
#include "common/ini_file.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "timetable/lesson_plan_edit.h"
#include "timetable/timetable_edit.h"
#include "timetable/timetable_file.h"

namespace schoolshare {
namespace {

// Both limits are inclusive and apply after cleaning: 200 subjects pass and 201 are refused; a
// name of 20 characters passes.
constexpr size_t kMaxSubjects = 200;
constexpr size_t kMaxSubjectLength = 20;

// The first line is a title and its content is not checked; lines after the last period are
// ignored. The message spells out nine lines and eight periods, so it has to change together with
// kPeriods.
std::string checkTimetable(std::string_view text) {
  const std::vector<std::string> lines = common::splitLines(text);
  if (lines.size() < timetable::kPeriods + 1) {
    return "文件不完整：应有9行（第1行为标题，第2至9行为第1至8节的时间），" +
           (lines.empty() ? std::string("文件是空的") : "只有" + std::to_string(lines.size()) + "行");
  }
  // The size test above keeps this range inside the file. The title is skipped, so rows[0] is
  // period 1.
  const std::vector<std::string> rows(lines.begin() + 1, lines.begin() + 1 + timetable::kPeriods);
  const timetable::TimetableCheck check = timetable::checkPeriodRows(rows);
  if (check.ok()) return {};
  return "第" + std::to_string(check.badPeriod) + "节：" + check.reason;
}

// Section "autotime" as the settings file reads it: names without regard to Latin case,
// blanks trimmed, ';' comments, the first section and the first key of a name count.
std::array<std::optional<std::string>, 12> seasonValues(std::string_view text) {
  // Slot 0 is January. An empty slot means that the key was absent, which checkSeasonMap reports
  // differently from a value that is present but wrong.
  std::array<std::optional<std::string>, 12> values;
  bool inSection = false;
  bool seenSection = false;
  for (const std::string& raw : common::splitLines(text)) {
    const std::string_view line = common::trimBlanks(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      // For "[autotime]" the bracket is found at 9, so 8 characters are taken from index 1.
      // Without a closing bracket the rest of the line is the name.
      const std::string_view name =
          common::trimBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
      const bool match = common::equalsIgnoringLatinCase(name, "autotime");
      // This has to come before seenSection is updated, or the first matching section would count
      // as a repeat and be skipped.
      inSection = match && !seenSection;
      seenSection = seenSection || match;
      continue;
    }
    if (!inSection) continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const auto month = common::parseIniInteger(common::trimBlanks(line.substr(0, eq)));
    if (!month || *month < 1 || *month > 12) continue;
    auto& slot = values[static_cast<size_t>(*month - 1)];
    // A repeated month keeps its first value: "3=1" followed by "3=2" leaves 1 in slot 2.
    if (!slot) slot = std::string(common::trimBlanks(line.substr(eq + 1)));
  }
  return values;
}

std::string checkSeasonMap(std::string_view text) {
  const auto values = seasonValues(text);
  for (int m = 1; m <= 12; ++m) {
    const auto& v = values[static_cast<size_t>(m - 1)];
    if (!v) return "缺少" + std::to_string(m) + "月的时间表（[autotime] 中应有 1 到 12 共12个月）";
    const auto season = common::parseIniInteger(*v);
    if (!season || *season < 1 || *season > 4) {
      return std::to_string(m) + "月的值“" + *v + "”不对：应为1（春季）、2（夏季）、3（秋季）或4（冬季）";
    }
  }
  return {};
}

std::string checkSubjectList(std::string_view text) {
  const std::vector<std::string> subjects = timetable::cleanSubjectList(std::string(text));
  if (subjects.empty()) return "科目列表是空的";
  if (subjects.size() > kMaxSubjects) {
    return "科目太多（" + std::to_string(subjects.size()) + "个，最多" +
           std::to_string(kMaxSubjects) + "个）";
  }
  for (const std::string& s : subjects) {
    if (common::utf8Length(s) > kMaxSubjectLength) {
      return "科目名称“" + s + "”太长（最多" + std::to_string(kMaxSubjectLength) + "个字）";
    }
  }
  return {};
}

}  // namespace

// The function-local static is built on the first call, and later calls return the same vector.
// Its names are views into common::files, so those constants must stay alive as long as the list.
const std::vector<SharedFile>& sharedFiles() {
  static const std::vector<SharedFile> files = [] {
    std::vector<SharedFile> out;
    for (std::string_view season : common::files::kSeasonTimetables) {
      out.push_back({season, SharedKind::Timetable});
    }
    out.push_back({common::files::kSchoolSeasonMap, SharedKind::SeasonMap});
    out.push_back({common::files::kSubjectList, SharedKind::SubjectList});
    return out;
  }();
  return files;
}

std::vector<std::string> sharedFileNames() {
  std::vector<std::string> names;
  for (const SharedFile& f : sharedFiles()) names.emplace_back(f.name);
  return names;
}

// Matches the name exactly, case included, and gives null for a name not in the list. The pointer
// stays valid because the list never changes after it is built.
const SharedFile* findSharedFile(std::string_view name) {
  for (const SharedFile& f : sharedFiles()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::string checkSharedBytes(SharedKind kind, std::string_view bytes) {
  const std::string text = common::decodeText(bytes).utf8;
  // Tested after decoding, since UTF-16 text has zero bytes in its raw form: "1" is stored as 31
  // and 00.
  if (text.find('\0') != std::string::npos) return "这不是文本文件";
  switch (kind) {
    case SharedKind::Timetable: return checkTimetable(text);
    case SharedKind::SeasonMap: return checkSeasonMap(text);
    case SharedKind::SubjectList: return checkSubjectList(text);
  }
  return {};
}

std::optional<std::array<int, 12>> parseSeasonMap(std::string_view bytes) {
  const std::string text = common::decodeText(bytes).utf8;
  if (!checkSeasonMap(text).empty()) return std::nullopt;
  const auto values = seasonValues(text);
  std::array<int, 12> map{};
  // Both dereferences rely on the check above, which has already parsed all twelve values from the
  // same text.
  for (size_t i = 0; i < 12; ++i) map[i] = *common::parseIniInteger(*values[i]);
  return map;
}

}  // namespace schoolshare
