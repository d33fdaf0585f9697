// The program as it is shipped: no simulated month (see simulated_month.h).
#include "app/simulation/simulated_month.h"

namespace app {

bool simulatedMonthBuilt() { return false; }

void prepareSimulatedMonth() {}

std::unique_ptr<SimulatedMonth> makeSimulatedMonth(session::Clock&, session::SessionState&, int,
                                                   SimulatedMonthHooks, std::ostream&) {
  return nullptr;
}

}  // namespace app
