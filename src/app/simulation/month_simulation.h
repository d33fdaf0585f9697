#pragma once
// The simulated school month (hidden option --simulate-days N): the real program, its windows
// and its timers, run through N school days on a simulated clock that moves five seconds per
// turn of the event loop, as fast as the machine allows. The bar ticks on every step, so every
// lesson, bell, board, hourly report and docked window of a day happens as on a real day.
// At the end of each day it prints one line of what the process holds:
//
//   school_day 3 rss_kb 81234 windows 14 shown 3 timers 21 handles 37 objects 2210
//       rollcall_opens 8 pointer_opens 8
//
// (on one line), so that a benchmark can look for growth from day to day.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/simulation/simulated_month.h"
#include "session/clock.h"
#include "session/session_state.h"

namespace app {

// School days are weekdays, from 06:30 to 18:30. The first morning at or after `t`: `t` itself
// on a weekday before 18:30, else 06:30 of the next weekday.
QDateTime firstSchoolMorning(const QDateTime& t);
// 06:30 of the weekday after `day`.
QDateTime nextSchoolMorning(const QDate& day);
constexpr int kSchoolDayEndMinute = 18 * 60 + 30;

// Every QObject of the process, counted as it is made and destroyed (through Qt's hooks for
// debugging tools), and the timers the main thread's event loop holds for them. Install before
// the first window is made; objects made earlier are not counted.
namespace census {
void install();
int objects();
int timers();
}  // namespace census

class MonthSimulation : public QObject, public SimulatedMonth {
  Q_OBJECT
 public:
  using Hooks = SimulatedMonthHooks;
  MonthSimulation(session::Clock& clock, session::SessionState& state, int days, Hooks hooks,
                  std::ostream& out);

  void start(const QDateTime& from) override;

 private:
  void step();
  void endDay();

  session::Clock& clock_;
  session::SessionState& state_;
  int days_;
  Hooks hooks_;
  std::ostream& out_;
  QTimer timer_;
  int day_ = 0;
  int rollCallOpens_ = 0;
  int pointerOpens_ = 0;
  bool pointerWasOpen_ = false;
};

}  // namespace app
