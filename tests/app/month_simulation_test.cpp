// The simulated school month's own stepping: whole weekdays from 06:30 to 18:30 on the
// simulated clock, one line per day, and each new morning announced with the clock on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <sstream>
#include <string>
#include <vector>

#include "../common/qt_application.h"
#include "app/simulation/month_simulation.h"
#include "session/clock.h"
#include "session/session_state.h"

namespace {

TEST(MonthSimulation, RunsWeekdaysAndTellsEachNewMorning) {
  testing_util::application();
  struct Case {
    const char* start;      // the simulation starts at the first school morning from here
    int days;
    std::vector<const char*> mornings;  // what newDay sees on the clock, in order
  };
  const Case cases[] = {
      // Thursday afternoon: the rest of Thursday, Friday, then over the weekend to Monday.
      {"2027-03-04 14:00", 3, {"2027-03-05 06:30", "2027-03-08 06:30"}},
      // Saturday evening: nothing until Monday morning; one day, no new morning after it.
      {"2027-03-06 20:00", 1, {}},
      // After school on a Friday: Monday is the first day.
      {"2027-03-05 18:30", 2, {"2027-03-09 06:30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    session::Clock clock;
    session::SessionState state;
    std::vector<QString> seen;
    QDateTime firstTick;
    QDateTime lastTick;
    int ticks = 0;
    std::ostringstream out;
    app::MonthSimulation month(
        clock, state, c.days,
        app::MonthSimulation::Hooks{
            [&] {
              if (!firstTick.isValid()) firstTick = clock.nowQt();
              lastTick = clock.nowQt();
              ++ticks;
            },
            {},
            [&] { seen.push_back(clock.nowQt().toString("yyyy-MM-dd HH:mm")); }},
        out);
    month.start(QDateTime::fromString(c.start, "yyyy-MM-dd HH:mm"));
    QApplication::exec();

    std::vector<QString> expected;
    for (const char* m : c.mornings) expected.emplace_back(m);
    EXPECT_EQ(seen, expected);
    // The day ends at 18:30 and no step is taken on a weekend.
    EXPECT_EQ(lastTick.time(), QTime(18, 30));
    EXPECT_LE(lastTick.date().dayOfWeek(), 5);
    EXPECT_LE(firstTick.date().dayOfWeek(), 5);
    const std::string text = out.str();
    for (int d = 1; d <= c.days; ++d) {
      EXPECT_NE(text.find("school_day " + std::to_string(d) + " rss_kb "), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("school_day " + std::to_string(c.days + 1) + " "), std::string::npos);
    // A whole day is 12 hours of five-second steps; the first may start in the afternoon.
    EXPECT_GE(ticks, (c.days - 1) * 12 * 720);
    EXPECT_LE(ticks, c.days * 12 * 720 + c.days);
  }
}

}  // namespace
