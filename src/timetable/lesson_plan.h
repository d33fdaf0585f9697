#pragma once
// The teacher's weekly lesson plan: which periods of which weekday carry a lesson
// (我的课程.txt) and the subject of each (mylesson.ini, section "lessons", key
// weekday × 10 + period), and the texts built from them once a day.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/io_result.h"

namespace timetable {

inline constexpr std::string_view kLessonFlagsFile = "我的课程.txt";
inline constexpr std::string_view kSubjectsFile = "mylesson.ini";
inline constexpr std::string_view kNotSet = "未设置";

// Weekday 1 (Monday) … 7 (Sunday) × period 1 … 8.
class LessonFlags {
 public:
  bool lesson(int weekday, int period) const;
  void set(int weekday, int period, bool value);
  // Seven lines, Monday first; character p of a line is period p, and anything but '0' is a
  // lesson. Characters a short line lacks, and lines a short file lacks, are no lesson.
  static LessonFlags fromLines(const std::vector<std::string>& lines);

 private:
  std::array<std::array<bool, 8>, 7> flags_{};
};

struct LessonFlagsLoad {
  common::IoResult result;  // a missing file fails with a Chinese message naming it
  LessonFlags flags;        // no lessons at all when the load failed
};

LessonFlagsLoad loadLessonFlags(const std::filesystem::path& file);

// "11".."78"
std::string subjectKey(int weekday, int period);
std::string subjectOf(const common::IniFile& mylesson, int weekday, int period,
                      std::string_view def);

// The eight subjects of the weekday as one line: each followed by " ", and " ★★ " after the
// fourth; missing keys read "未设置". Every period is listed, lesson or not.
std::string todaySubjectLine(const common::IniFile& mylesson, int weekday);
// What `init` puts on the bar and its tooltip until the first tick.
std::string initBarText(const common::IniFile& mylesson, int weekday, const std::string& classname);

// What the daily rebuild keeps between days. Periods without a lesson keep their earlier
// subjects, and a day without lessons keeps the earlier last lesson period (1 after `init`).
struct DailyLessons {
  std::string todayList;     // lines ending in "\r"; the no-lesson text when empty
  std::string tomorrowList;
  std::string lessonstr;     // the bare subject line of today
  int lastLessonPeriod = 1;
  std::array<std::string, 9> todaySubjects;  // [1..8]; [0] unused

  const std::string& subject(int period) const;
};

inline constexpr std::string_view kNoLessonsToday = "今天休息，没课           ";
inline constexpr std::string_view kNoLessonsTomorrow = "明天没课，休息        \r ";

// The rebuild on the first tick of weekday w. Tomorrow's list is built only for w < 7.
void rebuildDailyLessons(DailyLessons& daily, const LessonFlags& flags,
                         const common::IniFile& mylesson, int weekday);

// Headings of the lesson hint window.
std::string todayHintHeading(const std::string& classname);  // "今日课程:(" classname ")"
std::string tomorrowHintHeading(int weekday);                 // "明日课程(" w+1 ")        "

}  // namespace timetable
