#include "platform/autorun.h"

namespace platform {

std::string autorunCommand(const std::string& executablePath) {
  return "\"" + executablePath + "\"";
}

AutorunOutcome ensureAutorun(Platform& platform, const std::string& name,
                             const std::string& command) {
  AutorunOutcome outcome;
  if (platform.autorunValue(name).has_value()) return outcome;
  outcome.result = platform.setAutorunValue(name, command);
  outcome.written = outcome.result.ok;
  return outcome;
}

}  // namespace platform
