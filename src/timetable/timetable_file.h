#pragma once
// The four seasonal timetable files, which one is in use, and their eight period lines.
//
// A period line is "HH:MM-HH:MM". Only characters 1-2, 4-5, 7-8 and 10-11 are taken, and they
// are kept as text: they are turned into numbers each time the tracker uses them, so a time
// that is not a number makes that tick fail rather than the load (the tracker counts failed
// ticks and ends the program after the fourth; see period_tracker.h).
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/ini_file.h"
#include "common/data_files.h"
#include "common/io_result.h"

namespace timetable {

inline constexpr int kPeriods = 8;

// Season 1..4 → file name; anything else gives an empty view.
std::string_view seasonFileName(int season);
inline constexpr const auto& kSeasonFileNames = common::files::kSeasonTimetables;

// The timetable name that `init` settles on. With `autotimetable` (section "info", default 1)
// the month's key in section "autotime" (default 1) picks the season; a value outside 1..4
// leaves `current` as it was. Without it, key "timetable" of section "info" is used
// (default "春季时间表"). month is 1..12.
std::string chooseTimetableName(const common::IniFile& lessontimer, int month,
                                const std::string& current);

// One period as the file holds it. Texts may be empty or hold anything when the line was
// short or malformed.
struct PeriodText {
  std::string startHour, startMinute, endHour, endMinute;
};

struct Timetable {
  std::array<PeriodText, kPeriods> periods;  // periods[0] is period 1
};

// The four texts of one period line (characters counted as Unicode characters, not bytes).
PeriodText splitPeriodLine(std::string_view line);

// A time text as a number, with the settings file's integer rules; nullopt when it is not one.
std::optional<int> timeTextValue(std::string_view text);

struct TimetableLoad {
  // Failure for a missing or unreadable file, and for a file with fewer than nine lines
  // (heading + eight periods). The message is Chinese and names the file.
  common::IoResult result;
  // The periods the file holds; the missing ones of a short file stay empty, so a tracker fed
  // with them fails exactly the ticks that need them.
  Timetable timetable;
  int lineCount = 0;
};

// GBK, UTF-8 and UTF-16 files with or without a byte-order mark are read alike.
TimetableLoad loadTimetable(const std::filesystem::path& file);

// folder / name, for names kept as UTF-8 text.
std::filesystem::path timetablePath(const std::filesystem::path& folder, std::string_view name);

}  // namespace timetable
