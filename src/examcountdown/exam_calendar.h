#pragma once
// The calendar of the exam countdown: the exam day, the whole days left until it, the
// hours:minutes:seconds clock, the heading, and the teaching week counted from ISO weeks.
#include <cstdint>
#include <string>

#include "common/date_time.h"

namespace examcountdown {

struct CountdownSettings;

bool isLeapYear(int year);
// A day that exists in the calendar (year 1900 … 9999).
bool isRealDay(int year, int month, int day);

struct Day {
  int year = 2020, month = 6, day = 15;
  friend bool operator==(const Day&, const Day&) = default;
};

// The exam day as stored. A stored date that names no real day gives the default 15 June;
// 29 February in a year without one is 28 February of that year.
Day examDayOf(int year, int month, int day);

struct DayCount {
  int datenum = 0;               // whole days until the exam day's midnight, truncated toward zero
  int examyear = 2020;           // the year after rolling forward
  Day examdate;                  // the exam day counted to
  std::int64_t secondsLeft = 0;  // examdate's midnight − now (negative on the exam day)
};

// The count shows 0 from the day before the exam through the whole exam day; from the day
// after, the exam moves to the same date of the next year (28 February when the next year has
// no 29th).
DayCount countDays(int examyear, int exammon, int examday, const common::DateTime& now);

// "hh:mm:ss" of the time left within the current day of the count (absolute values, so the
// exam day itself counts the time since midnight).
std::string clockText(std::int64_t secondsLeft);

// "距中考仅有", "距高考仅有 " or "距" + name + "仅有".
std::string headingText(int examtype, const std::string& examname);
// The heading and the day count at `now`, from the settings as stored.
struct CountdownStatus {
  std::string heading;
  int days = 0;
};
CountdownStatus countdownStatus(const CountdownSettings& s, const common::DateTime& now);

// ISO 8601 week number (1 … 53) of a day.
int isoWeek(int year, int month, int day);
// Teaching week of ISO week `week`: week − startweek + 1, or + 52 across the new year.
int teachingWeek(int week, int startweek);
// The start week that makes ISO week `week` teaching week `teaching`.
int startWeekFor(int week, int teaching);

// "星期一" … "星期日" for Monday 1 … Sunday 7.
std::string weekdayText(int weekday);
// Monday 1 … Sunday 7.
int weekdayOf(int year, int month, int day);

}  // namespace examcountdown
