/*
 * Quotes an executable's path and writes it as the autorun entry; when the name already has a
 * value, both outcome fields keep their defaults.
 */
#include "platform/autorun.h"

namespace platform {

std::string autorunCommand(const std::string& executablePath) {
  return "\"" + executablePath + "\"";
}

AutorunOutcome ensureAutorun(Autorun& autorun, const std::string& name,
                             const std::string& command) {
  AutorunOutcome outcome;
  if (autorun.autorunValue(name).has_value()) return outcome;
  outcome.result = autorun.setAutorunValue(name, command);
  outcome.written = outcome.result.ok;
  return outcome;
}

}  // namespace platform
