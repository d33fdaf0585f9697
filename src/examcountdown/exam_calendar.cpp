/*
 * Does the calendar arithmetic of the countdown: the days left to the exam, week numbers and the
 * texts made from them. Dates become day numbers through daysOf, so differences are plain
 * subtraction and months or leap years need no special care. countDays first repairs the stored
 * date, then moves it on year by year until it is no longer past. Weekdays run from 1 for Monday
 * to 7 for Sunday throughout.
 */
#include "examcountdown/exam_calendar.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "examcountdown/countdown_settings.h"

namespace examcountdown {
namespace {

namespace chr = std::chrono;

chr::sys_days daysOf(int year, int month, int day) {
  return chr::sys_days(chr::year_month_day(chr::year(year),
                                           chr::month(static_cast<unsigned>(month)),
                                           chr::day(static_cast<unsigned>(day))));
}

// Seconds of a local moment counted from 1970-01-01 00:00 of the same calendar (no zones).
std::int64_t secondsOf(const common::DateTime& t) {
  const std::int64_t days = daysOf(t.year, t.month, t.day).time_since_epoch().count();
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

// Applied anew for each year tried, so an exam on 29 February falls on the 28th in 2027 and on the
// 29th again in 2028.
Day rolledDay(int year, int month, int day) {
  if (month == 2 && day == 29 && !isLeapYear(year)) return {year, 2, 28};
  return {year, month, day};
}

}  // namespace

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool isRealDay(int year, int month, int day) {
  // The month has to be checked before it is used as an index into kDays.
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
  return day <= last;
}

Day examDayOf(int year, int month, int day) {
  if (isRealDay(year, month, day)) return {year, month, day};
  if (year >= 1900 && year <= 9999 && month == 2 && day == 29) return {year, 2, 28};
  return {};
}

DayCount countDays(int examyear, int exammon, int examday, const common::DateTime& now) {
  Day d = examDayOf(examyear, exammon, examday);
  // The month and day as stored (29 February stays the wish for leap years).
  const int month = d.month,
            day = (d.month == exammon && exammon == 2 && examday == 29) ? 29 : d.day;
  // Skip the years long past at once; the loop below then runs at most twice.
  int year = d.year < now.year - 1 ? now.year - 1 : d.year;
  const std::int64_t nowSeconds = secondsOf(now);
  DayCount c;
  for (;;) {
    d = rolledDay(year, month, day);
    c.secondsLeft = secondsOf({d.year, d.month, d.day, 0, 0, 0, 1}) - nowSeconds;
    c.datenum = static_cast<int>(c.secondsLeft / 86400);  // truncates toward zero
    // Truncation keeps the count at 0 through the exam day: at noon half a day has passed, which
    // gives 0. At noon the day after, a day and a half gives -1 and the next year is tried. Year
    // 9999 ends the search even with a negative count.
    if (c.datenum >= 0 || year >= 9999) break;
    ++year;
  }
  c.examyear = year;
  c.examdate = d;
  return c;
}

std::string clockText(std::int64_t secondsLeft) {
  // The sign is dropped, so the clock counts up once the moment has passed. Whole days are left
  // out: 90061 seconds give 01:01:01.
  const std::int64_t s = std::llabs(secondsLeft);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>((s / 3600) % 24),
                static_cast<int>((s / 60) % 60), static_cast<int>(s % 60));
  return text;
}

std::string headingText(int examtype, const std::string& examname) {
  if (examtype == 2) return "距高考仅有 ";
  if (examtype == 3) return "距" + examname + "仅有";
  return "距中考仅有";
}

// Unlike CountdownSession::countDays, this leaves the settings unchanged when the year moves on.
CountdownStatus countdownStatus(const CountdownSettings& s, const common::DateTime& now) {
  return {headingText(s.examtype, s.examname),
          countDays(s.examyear, s.exammon, s.examday, now).datenum};
}

int weekdayOf(int year, int month, int day) {
  return static_cast<int>(chr::weekday(daysOf(year, month, day)).iso_encoding());
}

int isoWeek(int year, int month, int day) {
  const chr::sys_days date = daysOf(year, month, day);
  // The week belongs to the year of its Thursday.
  const chr::sys_days thursday = date + chr::days(4 - weekdayOf(year, month, day));
  const chr::year_month_day ymd(thursday);
  const chr::sys_days firstOfYear = chr::sys_days(ymd.year() / chr::January / 1);
  return static_cast<int>((thursday - firstOfYear).count() / 7 + 1);
}

// With startweek 36, week 36 is teaching week 1, and week 2 of the new year is 2 - 36 + 52 = 18.
int teachingWeek(int week, int startweek) {
  return week >= startweek ? week - startweek + 1 : week - startweek + 52;
}

// Turns teachingWeek round: week 2 as teaching week 18 gives 2 - 18 + 52 = 36.
int startWeekFor(int week, int teaching) {
  return week >= teaching ? week - teaching + 1 : week - teaching + 52;
}

std::string weekdayText(int weekday) {
  static constexpr const char* kNames[] = {"星期一", "星期二", "星期三", "星期四",
                                           "星期五", "星期六", "星期日"};
  if (weekday < 1 || weekday > 7) return "";
  return kNames[weekday - 1];
}

}  // namespace examcountdown
