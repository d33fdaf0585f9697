/*
 * Settles which timetable name is in use and reads such a file into eight periods of four short
 * texts. The loader takes the lines after the heading and cuts each by character position,
 * stepping over whole UTF-8 sequences so that a multi-byte character counts as one. The texts are
 * not checked for being numbers here; that happens when a caller passes one to timeTextValue.
 */
#include "timetable/timetable_file.h"

#include "common/main_settings.h"

#include "common/path_utf8.h"
#include "common/text_list.h"

namespace timetable {
namespace {

// Byte length of the UTF-8 sequence that starts with lead byte c (1 for stray bytes, so that a
// broken sequence still advances).
size_t sequenceLength(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  // Bytes from 0xF5 up also get here and count as stray, since UTF-8 has no such lead byte.
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

// Characters first..first+count-1 (1-based) of a UTF-8 line; shorter when the line ends first.
std::string characters(std::string_view line, size_t first, size_t count) {
  size_t index = 1;
  size_t pos = 0;
  std::string out;
  while (pos < line.size() && index < first + count) {
    const size_t len = std::min(sequenceLength(static_cast<unsigned char>(line[pos])),
                                line.size() - pos);
    // Earlier characters must be walked too, as their byte lengths vary: in "08：00-08:45"
    // character 4 begins at byte offset 5, not 3.
    if (index >= first) out.append(line.substr(pos, len));
    pos += len;
    ++index;
  }
  return out;
}

}  // namespace

std::string_view seasonFileName(int season) {
  if (season < 1 || season > 4) return {};
  return kSeasonFileNames[static_cast<size_t>(season - 1)];
}

std::string chooseTimetableName(const common::IniFile& lessontimer, int month,
                                const std::string& current) {
  const common::MainSettings s = common::loadMainSettings(lessontimer);
  if (s.autotimetable) {
    const int season = lessontimer.readInteger("autotime", std::to_string(month), 1);
    const std::string_view name = seasonFileName(season);
    return name.empty() ? current : std::string(name);
  }
  return s.timetable;
}

PeriodText splitPeriodLine(std::string_view line) {
  // Characters 3, 6 and 9 are the separators and are passed over unchecked: "08:00-08:45" gives
  // "08", "00", "08", "45".
  return {characters(line, 1, 2), characters(line, 4, 2), characters(line, 7, 2),
          characters(line, 10, 2)};
}

std::optional<int> timeTextValue(std::string_view text) { return common::parseIniInteger(text); }

std::filesystem::path timetablePath(const std::filesystem::path& folder, std::string_view name) {
  return folder / common::pathFromUtf8(name);
}

TimetableLoad loadTimetable(const std::filesystem::path& file) {
  TimetableLoad load;
  const std::string name = common::pathToUtf8(file.filename());
  const common::TextListLoad text = common::loadTextList(file);
  if (!text.result) {
    load.result = common::IoResult::failure("无法读取时间表文件“" + name + "”：" + text.result.error);
    return load;
  }
  load.lineCount = static_cast<int>(text.lines.size());
  for (int p = 0; p < kPeriods; ++p) {
    const size_t line = static_cast<size_t>(p) + 1;  // line 1 is the heading
    // Filled before the length check below, so a failed load still carries what was there: a file
    // of six lines gives periods 1 to 5.
    if (line < text.lines.size()) load.timetable.periods[static_cast<size_t>(p)] =
        splitPeriodLine(text.lines[line]);
  }
  if (load.lineCount < kPeriods + 1) {
    load.result = common::IoResult::failure(
        "时间表文件“" + name + "”不完整：应有9行（第1行为标题，第2至9行为第1至8节的时间），" +
        (load.lineCount == 0 ? std::string("文件是空的") :
                               "只有" + std::to_string(load.lineCount) + "行") +
        "。请重新设定学校时间表。");
  }
  return load;
}

}  // namespace timetable
