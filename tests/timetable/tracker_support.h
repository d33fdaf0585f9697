#pragma once
// Shared pieces of the tracker tests: timetables from lines, a lesson plan written to a
// fresh folder, and the clock as plain values.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "../common/temp_dir.h"
#include "common/text_codec.h"
#include "timetable/period_tracker.h"

namespace tt_test {

inline const std::vector<std::string> kSpring = {
    "08:00-08:45", "08:55-09:40", "10:00-10:45", "10:55-11:40",
    "14:00-14:45", "14:55-15:40", "15:50-16:35", "16:45-17:30"};

inline timetable::Timetable makeTimetable(const std::vector<std::string>& periodLines) {
  timetable::Timetable t;
  for (size_t i = 0; i < periodLines.size() && i < t.periods.size(); ++i) {
    t.periods[i] = timetable::splitPeriodLine(periodLines[i]);
  }
  return t;
}

// Weekday 1 = Monday; the date itself does not matter to the tracker.
inline common::DateTime at(int weekday, int hour, int minute, int second = 0) {
  common::DateTime d;
  d.year = 2025;
  d.month = 3;
  d.day = 2 + weekday;  // 2025-03-03 is a Monday
  d.hour = hour;
  d.minute = minute;
  d.second = second;
  d.weekday = weekday;
  return d;
}

inline std::string testData(const std::string& name) {
  return std::string(JT_TEST_DATA_DIR) + "/timetable/" + name;
}

// A tracker with the spring timetable, a lesson plan in a temp folder (mylesson.ini in GBK, as
// the editor writes it) and default settings.
struct TrackerRig {
  testing_util::TempDir dir;
  timetable::PeriodTracker tracker;

  // flagLines: Monday first, as 我的课程.txt holds them. subjects: {key, subject}.
  explicit TrackerRig(const std::vector<std::string>& flagLines,
                      const std::vector<std::pair<std::string, std::string>>& subjects = {
                          {"11", "数学"}, {"12", "语文"}, {"13", "英语"}, {"14", "物理"},
                          {"15", "历史"}, {"16", "体育"}, {"17", "地理"}, {"18", "班会"}},
                      const std::vector<std::string>& periods = kSpring) {
    std::string ini = "[lessons]\r\n";
    for (const auto& [key, subject] : subjects) ini += key + "=" + subject + "\r\n";
    testing_util::writeBytes(dir / "mylesson.ini", common::toLegacy(ini));
    tracker.setSubjects(common::IniFile(dir / "mylesson.ini"));
    tracker.setLessonFlags(timetable::LessonFlags::fromLines(flagLines));
    tracker.setTimetable(makeTimetable(periods));
  }

  timetable::TickResult tick(int weekday, int hour, int minute,
                             const timetable::TickInputs& in = {}) {
    return tracker.tick(at(weekday, hour, minute), in);
  }
};

}  // namespace tt_test
