/*
 * Turns the weekly flag file and the subjects of the ini file into the texts shown for a day.
 * loadLessonFlags reads the lines, and LessonFlags::fromLines cuts them into characters and sets
 * one flag for each. subjectOf fetches a subject under the key that subjectKey builds.
 * rebuildDailyLessons joins both sources in a DailyLessons, which carries some values over from
 * one rebuild to the next. Weekdays and periods count from 1; they are shifted by one to index the
 * flags and the file's lines, but not todaySubjects.
 */
#include "timetable/lesson_plan.h"

#include "common/path_utf8.h"
#include "common/text_list.h"

namespace timetable {
namespace {

bool inRange(int weekday, int period) {
  return weekday >= 1 && weekday <= 7 && period >= 1 && period <= 8;
}

// Splits a UTF-8 line into its characters, so that a wide character in a hand-edited file
// takes one period, not two or three.
std::vector<std::string_view> charactersOf(std::string_view line) {
  // The views point into the line, so the caller must keep it alive. The lead byte alone decides
  // the length: "0课1" gives three entries of 1, 3 and 1 bytes. A byte that cannot start a sequence
  // counts as a character of its own.
  std::vector<std::string_view> out;
  size_t pos = 0;
  while (pos < line.size()) {
    const auto c = static_cast<unsigned char>(line[pos]);
    size_t len = 1;
    if (c >= 0xF0 && c <= 0xF4) len = 4;
    else if (c >= 0xE0 && c <= 0xEF) len = 3;
    else if (c >= 0xC2 && c < 0xE0) len = 2;
    // A sequence cut off by the end of the line takes just the bytes that are left, so pos never
    // passes line.size().
    len = std::min(len, line.size() - pos);
    out.push_back(line.substr(pos, len));
    pos += len;
  }
  return out;
}

}  // namespace

bool LessonFlags::lesson(int weekday, int period) const {
  if (!inRange(weekday, period)) return false;
  return flags_[static_cast<size_t>(weekday - 1)][static_cast<size_t>(period - 1)];
}

void LessonFlags::set(int weekday, int period, bool value) {
  if (!inRange(weekday, period)) return;
  flags_[static_cast<size_t>(weekday - 1)][static_cast<size_t>(period - 1)] = value;
}

LessonFlags LessonFlags::fromLines(const std::vector<std::string>& lines) {
  LessonFlags flags;
  for (int w = 1; w <= 7 && static_cast<size_t>(w) <= lines.size(); ++w) {
    const auto chars = charactersOf(lines[static_cast<size_t>(w - 1)]);
    for (int p = 1; p <= 8 && static_cast<size_t>(p) <= chars.size(); ++p) {
      // The line "0100" sets period 2 only; periods 5 to 8 keep the false of a new LessonFlags. A
      // blank is not "0" and so counts as a lesson.
      flags.set(w, p, chars[static_cast<size_t>(p - 1)] != "0");
    }
  }
  return flags;
}

LessonFlagsLoad loadLessonFlags(const std::filesystem::path& file) {
  LessonFlagsLoad load;
  const common::TextListLoad text = common::loadTextList(file);
  if (!text.result) {
    load.result = common::IoResult::failure("无法读取课程文件“" +
                                            common::pathToUtf8(file.filename()) + "”：" +
                                            text.result.error);
    return load;
  }
  load.flags = LessonFlags::fromLines(text.lines);
  return load;
}

// Weekday 3, period 2 gives "32". Periods stay below 10, so no two cells of the week share a key.
std::string subjectKey(int weekday, int period) { return std::to_string(weekday * 10 + period); }

std::string subjectOf(const common::IniFile& mylesson, int weekday, int period,
                      std::string_view def) {
  return mylesson.readString("lessons", subjectKey(weekday, period), def);
}

std::string todaySubjectLine(const common::IniFile& mylesson, int weekday) {
  std::string line;
  for (int p = 1; p <= 8; ++p) {
    line += subjectOf(mylesson, weekday, p, kNotSet);
    line += " ";
    if (p == 4) line += " ★★ ";
  }
  return line;
}

std::string initBarText(const common::IniFile& mylesson, int weekday,
                        const std::string& classname) {
  return "今天是星期" + std::to_string(weekday) + " 今日课程：(" + classname + ")" +
         todaySubjectLine(mylesson, weekday);
}

const std::string& DailyLessons::subject(int period) const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string none;
  if (period < 1 || period > 8) return none;
  return todaySubjects[static_cast<size_t>(period)];
}

void rebuildDailyLessons(DailyLessons& daily, const LessonFlags& flags,
                         const common::IniFile& mylesson, int weekday) {
  daily.todayList.clear();
  daily.tomorrowList.clear();
  daily.lessonstr.clear();
  for (int p = 1; p <= 8; ++p) {
    daily.lessonstr += subjectOf(mylesson, weekday, p, kNotSet);
    daily.lessonstr += " ";
    if (p == 4) daily.lessonstr += " ★★ ";
    if (flags.lesson(weekday, p)) {
      // p rises, so the last assignment wins and leaves the day's final lesson.
      daily.lastLessonPeriod = p;
      const std::string subject = subjectOf(mylesson, weekday, p, "");
      daily.todayList += "第" + std::to_string(p) + "节　" + subject + "      )" + "\r";
      daily.todaySubjects[static_cast<size_t>(p)] = subject;
    }
    // On weekday 7 nothing is added, so the list gets the no-lesson text below.
    if (weekday < 7 && flags.lesson(weekday + 1, p)) {
      daily.tomorrowList += "第" + std::to_string(p) + "节　" +
                            subjectOf(mylesson, weekday + 1, p, "") + "        )" + "\r";
    }
  }
  if (daily.todayList.empty()) daily.todayList = kNoLessonsToday;
  if (daily.tomorrowList.empty()) daily.tomorrowList = kNoLessonsTomorrow;
}

std::string todayHintHeading(const std::string& classname) {
  return "今日课程:(" + classname + ")";
}

std::string tomorrowHintHeading(int weekday) {
  return "明日课程(" + std::to_string(weekday + 1) + ")        ";
}

}  // namespace timetable
