#pragma once
// What the timetable editor checks and writes: the eight period lines, the file name typed
// in its drop-down box and the editor's own month rule.
#include <filesystem>
#include <string>
#include <vector>

#include "common/io_result.h"

namespace timetable {

inline constexpr const char* kInvalidTimetableMessage = "输入数据非法，请仔细检查一下！";

// The outcome of checking rows 1 to 8. badPeriod is 1..8 for the first wrong period, 0 when
// the rows are good; reason says what is wrong with it in words a teacher understands.
struct TimetableCheck {
  int badPeriod = 0;
  std::string reason;
  bool ok() const { return badPeriod == 0; }
  // The editor's message: the fixed first line, then the period and the reason.
  std::string message() const;
};

// Each row must be exactly "HH:MM-HH:MM" in ASCII digits, hours at most 24 and minutes at
// most 59. Then the periods must follow one another (start < end ≤ next start), because a
// timetable out of order makes the bar's ticks fail; periods left as "00:00-00:00" after the
// last real period are allowed (a school with fewer than eight periods). Rows beyond the
// eighth are ignored; missing rows are wrong.
TimetableCheck checkPeriodRows(const std::vector<std::string>& rows);

// The heading and the eight rows as the file holds them, line 1 "时间".
std::vector<std::string> timetableFileLines(const std::vector<std::string>& rows);

// A timetable name typed by the teacher is a file name in the data folder: it may not be
// empty, name a folder, leave the data folder or hold characters Windows refuses in names.
bool isUsableTimetableName(const std::string& name);

// The editor's fixed rule for its drop-down box when automatic choice is ticked: months 5-9
// summer, 4 spring, 10 autumn, 11-3 winter. (The bar itself uses section "autotime".)
std::string editorSeasonForMonth(int month);

// The editor's save of the timetable file (GBK, CR LF, atomically) after a good check of the
// name and the rows. The editor then stores the name and the automatic choice as settings.
common::IoResult saveTimetable(const std::filesystem::path& dataDir, const std::string& name,
                               const std::vector<std::string>& rows);

}  // namespace timetable
