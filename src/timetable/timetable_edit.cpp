/*
 * Checks eight typed period rows, turns them into the lines of a timetable file and writes that
 * file only when both the name and the rows pass. A save goes through the name check, the row
 * check and the conversion to lines in that order, and the first refusal ends it with its message.
 * The row check itself has two passes: the minute arithmetic reads fixed character positions, so
 * it may only run on rows whose format has already passed. Nothing is remembered between calls.
 */
#include "timetable/timetable_edit.h"

#include "common/text_codec.h"
#include "common/text_list.h"
#include "timetable/timetable_file.h"

namespace timetable {
namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

int twoDigits(const std::string& row, size_t at) {
  return (row[at] - '0') * 10 + (row[at + 1] - '0');
}

// The format check of one row; empty when it is good.
std::string formatProblem(const std::string& row) {
  if (row.empty()) return "没有填写时间";
  // Characters and bytes are both counted because every position below is a byte index.
  // "08：00-08:45" with a full-width colon has 11 characters but 13 bytes, so it ends up here and
  // gets the message about full-width characters.
  if (common::utf8Length(row) != 11 || row.size() != 11) {
    for (unsigned char c : row) {
      if (c >= 0x80) return "“" + row + "”中有全角或中文字符，请使用半角数字和符号";
    }
    return "“" + row + "”应为11个字符，格式为 HH:MM-HH:MM（如 08:00-08:45）";
  }
  if (row[2] != ':' || row[8] != ':' || row[5] != '-') {
    return "“" + row + "”的格式应为 HH:MM-HH:MM（如 08:00-08:45）";
  }
  for (size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 9u, 10u}) {
    if (!isAsciiDigit(row[i])) return "“" + row + "”中的小时和分钟必须是数字";
  }
  if (twoDigits(row, 0) > 24 || twoDigits(row, 6) > 24) return "“" + row + "”中的小时不能大于24";
  if (twoDigits(row, 3) > 59 || twoDigits(row, 9) > 59) return "“" + row + "”中的分钟不能大于59";
  return {};
}

// Minutes since midnight, for a row that passed formatProblem: "08:00-08:45" starts at 480 and
// ends at 525.
int startMinutes(const std::string& row) { return twoDigits(row, 0) * 60 + twoDigits(row, 3); }
int endMinutes(const std::string& row) { return twoDigits(row, 6) * 60 + twoDigits(row, 9); }

}  // namespace

std::string TimetableCheck::message() const {
  if (ok()) return {};
  return std::string(kInvalidTimetableMessage) + "\r第" + std::to_string(badPeriod) + "节：" +
         reason;
}

TimetableCheck checkPeriodRows(const std::vector<std::string>& rows) {
  // Format first, row by row: the first bad row decides.
  for (int p = 1; p <= kPeriods; ++p) {
    // A missing row is treated as an empty one, so five good rows give a refusal at period 6.
    const std::string row = static_cast<size_t>(p) <= rows.size() ? rows[static_cast<size_t>(p - 1)]
                                                                   : std::string();
    if (std::string problem = formatProblem(row); !problem.empty()) return {p, problem};
  }
  // Then the order. Trailing "00:00-00:00" rows are unused periods.
  int last = kPeriods;
  while (last > 1 && rows[static_cast<size_t>(last - 1)] == "00:00-00:00") --last;
  // Period 1 is never skipped as unused, so a table holding only "00:00-00:00" fails there, as
  // does an unused row before a real one.
  for (int p = 1; p <= last; ++p) {
    const std::string& row = rows[static_cast<size_t>(p - 1)];
    if (startMinutes(row) >= endMinutes(row)) {
      return {p, "“" + row + "”的下课时间必须晚于上课时间"};
    }
    if (p > 1) {
      const std::string& previous = rows[static_cast<size_t>(p - 2)];
      // Equal times pass: a period may start at the very minute the previous one ends.
      if (startMinutes(row) < endMinutes(previous)) {
        return {p, "“" + row + "”的上课时间早于第" + std::to_string(p - 1) + "节的下课时间（" +
                       previous.substr(6) + "），各节必须按时间先后排列、不能重叠"};
      }
    }
  }
  return {};
}

std::vector<std::string> timetableFileLines(const std::vector<std::string>& rows) {
  // The result has nine lines whatever the number of rows, because loadTimetable refuses a file
  // with fewer.
  std::vector<std::string> lines{"时间"};
  for (int p = 0; p < kPeriods; ++p) {
    lines.push_back(static_cast<size_t>(p) < rows.size() ? rows[static_cast<size_t>(p)] : "");
  }
  return lines;
}

bool isUsableTimetableName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.size() > 200) return false;
  // The bytes must be unsigned: as signed char, those of Chinese characters would be negative and
  // look like control characters.
  for (unsigned char c : name) {
    if (c < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
      return false;
    }
  }
  // Windows drops trailing dots and blanks, so "a." and "a" would be the same file.
  const char tail = name.back();
  if (tail == '.' || tail == ' ' || name.front() == ' ') return false;
  return true;
}

std::string editorSeasonForMonth(int month) {
  if (month >= 5 && month <= 9) return std::string(seasonFileName(2));
  if (month == 4) return std::string(seasonFileName(1));
  if (month == 10) return std::string(seasonFileName(3));
  return std::string(seasonFileName(4));
}

common::IoResult saveTimetable(const std::filesystem::path& dataDir, const std::string& name,
                               const std::vector<std::string>& rows) {
  if (!isUsableTimetableName(name)) {
    return common::IoResult::failure("时间表名称“" + name +
                                     "”不能用作文件名：不能为空，也不能含有 \\ / : * ? \" < > |");
  }
  if (const TimetableCheck check = checkPeriodRows(rows); !check.ok()) {
    return common::IoResult::failure(check.message());
  }
  if (auto r = common::saveTextList(timetablePath(dataDir, name), timetableFileLines(rows)); !r) {
    return common::IoResult::failure("无法保存时间表“" + name + "”：" + r.error);
  }
  return {};
}

}  // namespace timetable
