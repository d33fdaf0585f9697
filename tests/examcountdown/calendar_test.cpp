/*
 * Checks the date arithmetic of the exam countdown with tables of fixed dates, so no result
 * depends on the day the tests run. countDays takes the stored exam date and the current time and
 * yields the days left, the exam year to go on with, the date really used and the seconds that
 * clockText formats. Week numbers, headings and weekday names are tested as separate functions.
 */
#include <gtest/gtest.h>

#include "examcountdown/countdown_settings.h"
#include "examcountdown/exam_calendar.h"

namespace {

using common::DateTime;
using examcountdown::countDays;
using examcountdown::Day;

DateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  // The last DateTime value is 1 for every date, so no expected result here may rely on it.
  return {y, m, d, h, mi, s, 1};
}

TEST(DayCount, CountsWholeDaysAndRollsOverTheDayAfterTheExam) {
  struct Case {
    const char* what;
    int examyear, exammon, examday;
    DateTime now;
    int datenum, examyear_after;
    Day examdate;
  };
  // datenum is the time to midnight at the start of the exam day, in whole days rounded down: from
  // 1 March 08:00 to 15 June is 106 days less 8 hours, so 105. It stays 0 throughout the exam day,
  // and from the next midnight the year moves on. 29 February becomes 28 only in common years,
  // while an impossible date falls back to 15 June.
  const Case cases[] = {
      {"a year ahead", 2026, 6, 15, at(2025, 6, 15, 0, 0, 0), 365, 2026, {2026, 6, 15}},
      {"the morning before", 2026, 6, 15, at(2026, 6, 14, 10), 0, 2026, {2026, 6, 15}},
      {"a day and a minute before", 2026, 6, 15, at(2026, 6, 13, 23, 59), 1, 2026, {2026, 6, 15}},
      {"exam morning", 2026, 6, 15, at(2026, 6, 15, 0, 0, 1), 0, 2026, {2026, 6, 15}},
      {"exam evening", 2026, 6, 15, at(2026, 6, 15, 23, 59, 59), 0, 2026, {2026, 6, 15}},
      {"the day after", 2026, 6, 15, at(2026, 6, 16, 0, 0, 0), 364, 2027, {2027, 6, 15}},
      {"default year long past", 2020, 6, 15, at(2026, 3, 1, 8), 105, 2026, {2026, 6, 15}},
      {"past this year's date", 2020, 6, 15, at(2026, 7, 1, 8), 348, 2027, {2027, 6, 15}},
      {"29 Feb kept in a leap year", 2028, 2, 29, at(2028, 2, 1), 28, 2028, {2028, 2, 29}},
      {"29 Feb rolls to 28 Feb", 2028, 2, 29, at(2028, 3, 1), 364, 2029, {2029, 2, 28}},
      {"29 Feb stored for a common year", 2027, 2, 29, at(2027, 1, 1), 58, 2027, {2027, 2, 28}},
      {"29 Feb comes back in the next leap year",
       2031,
       2,
       29,
       at(2032, 1, 1),
       59,
       2032,
       {2032, 2, 29}},
      {"31 April is no day: the default", 2026, 4, 31, at(2026, 1, 1), 165, 2026, {2026, 6, 15}},
      {"month 13: the default", 2026, 13, 1, at(2026, 6, 16), 364, 2027, {2027, 6, 15}},
      {"year 0: the default", 0, 6, 15, at(2026, 6, 14, 12), 0, 2026, {2026, 6, 15}},
  };
  for (const Case& c : cases) {
    const auto r = countDays(c.examyear, c.exammon, c.examday, c.now);
    EXPECT_EQ(r.datenum, c.datenum) << c.what;
    EXPECT_EQ(r.examyear, c.examyear_after) << c.what;
    EXPECT_EQ(r.examdate, c.examdate) << c.what;
  }
}

TEST(DayCount, ClockShowsTheTimeLeftInTheDay) {
  struct Case {
    DateTime now;
    const char* text;
  };
  const Case cases[] = {
      {at(2026, 6, 14, 10, 0, 0), "14:00:00"},
      {at(2026, 6, 14, 23, 59, 58), "00:00:02"},
      {at(2026, 6, 10, 13, 25, 30), "10:34:30"},
      {at(2026, 6, 15, 9, 5, 7), "09:05:07"},  // the exam day: time since midnight
  };
  for (const Case& c : cases) {
    const auto r = countDays(2026, 6, 15, c.now);
    EXPECT_EQ(examcountdown::clockText(r.secondsLeft), c.text);
  }
}

TEST(TeachingWeek, IsoWeeksOfTheCalendar) {
  struct Case {
    int y, m, d, week;
  };
  // An ISO week belongs to the year that holds its Thursday: 30 December 2024 is a Monday whose
  // Thursday is 2 January 2025, so it is in week 1, while Friday 1 January 2027 is still in week
  // 53 of 2026.
  const Case cases[] = {
      {2026, 1, 1, 1},  {2027, 1, 1, 53},  {2021, 1, 3, 53},   {2021, 1, 4, 1},
      {2026, 3, 5, 10}, {2024, 12, 30, 1}, {2026, 12, 31, 53}, {2026, 6, 15, 25},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(examcountdown::isoWeek(c.y, c.m, c.d), c.week) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST(TeachingWeek, BothWaysAcrossTheNewYear) {
  struct Case {
    int isoWeek, teaching, startweek;
  };
  // Within a year startweek is isoWeek - teaching + 1, as in 10 - 3 + 1 = 8. The rows that cross
  // the new year add 51 to that: 2 - 20 + 1 = -17 gives 34, and back again 2 - 34 + 1 = -31 gives
  // 20.
  const Case cases[] = {
      {10, 3, 8},   {2, 20, 34}, {1, 1, 1},   {36, 1, 36},
      {52, 17, 36}, {5, 22, 35}, {20, 20, 1}, {9, 1, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(examcountdown::startWeekFor(c.isoWeek, c.teaching), c.startweek)
        << c.isoWeek << " " << c.teaching;
    EXPECT_EQ(examcountdown::teachingWeek(c.isoWeek, c.startweek), c.teaching)
        << c.isoWeek << " " << c.startweek;
  }
}

TEST(Heading, FollowsTheExamType) {
  EXPECT_EQ(examcountdown::headingText(1, "期末考试"), "距中考仅有");
  // Types 1 and 2 ignore the given name, and the text for type 2 ends in a space that the
  // comparison includes.
  EXPECT_EQ(examcountdown::headingText(2, "期末考试"), "距高考仅有 ");
  EXPECT_EQ(examcountdown::headingText(3, "班主任生日"), "距班主任生日仅有");
}

TEST(Weekday, NamesMondayToSunday) {
  EXPECT_EQ(examcountdown::weekdayOf(2026, 6, 15), 1);
  EXPECT_EQ(examcountdown::weekdayOf(2026, 6, 21), 7);
  EXPECT_EQ(examcountdown::weekdayText(1), "星期一");
  EXPECT_EQ(examcountdown::weekdayText(7), "星期日");
}

}  // namespace
