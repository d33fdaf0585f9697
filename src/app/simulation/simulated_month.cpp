/*
 * Supplies the working simulated month: one call installs the object counters, another builds the
 * runner, which takes over the hooks but only refers to clock, state and stream.
 */
#include "app/simulation/simulated_month.h"

#include "app/simulation/month_simulation.h"

namespace app {

bool simulatedMonthBuilt() { return true; }

void prepareSimulatedMonth() { census::install(); }

std::unique_ptr<SimulatedMonth> makeSimulatedMonth(session::Clock& clock,
                                                   session::SessionState& state, int days,
                                                   SimulatedMonthHooks hooks, std::ostream& out) {
  return std::make_unique<MonthSimulation>(clock, state, days, std::move(hooks), out);
}

}  // namespace app
