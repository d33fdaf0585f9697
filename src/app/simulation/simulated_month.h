#pragma once
// The simulated school month of the hidden option --simulate-days (month_simulation.h) as main
// starts it. It counts every Qt object through Qt's hooks for debugging tools, so only the
// builds that test or measure the program have it (jt_app_simulation); the others link
// no_simulated_month.cpp, where `simulatedMonthBuilt()` is false.
#include <QDateTime>
#include <functional>
#include <memory>
#include <ostream>

#include "session/clock.h"
#include "session/session_state.h"

namespace app {

struct SimulatedMonthHooks {
  std::function<void()> tick;         // one tick of the bar
  std::function<bool()> pointerOpen;  // the pointer toolbar is open
  // Each morning after the first, the clock already on it. What checks for a new day on a
  // wall-clock timer of its own (the exam countdown looks every half minute, which in a
  // simulated month passes only every few weeks) is told here, as a real morning would.
  std::function<void()> newDay;
};

class SimulatedMonth {
 public:
  virtual ~SimulatedMonth() = default;
  // Sets the clock to the first school morning at or after `from` and starts; the event loop
  // is asked to end after the last day's line.
  virtual void start(const QDateTime& from) = 0;
};

bool simulatedMonthBuilt();
// Before the QApplication is made: the objects are counted from then on.
void prepareSimulatedMonth();
// `days` school days, one line a day to `out` (null when the build has none). What the session
// reports (the roll-call panel opening) counts from here on.
std::unique_ptr<SimulatedMonth> makeSimulatedMonth(session::Clock& clock,
                                                   session::SessionState& state, int days,
                                                   SimulatedMonthHooks hooks, std::ostream& out);

}  // namespace app
