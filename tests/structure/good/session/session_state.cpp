/*
 * Hands only the named keys to the save and returns its result to the caller.
 */
#include "session/session_state.h"

namespace session {
common::IoResult SessionState::change(const common::MainSettings& s,
                                      std::span<const std::string_view> keys) {
  common::IniFile ini(dataDir_ / common::files::kMainSettings);
  return common::saveMainSettings(ini, s, keys);
}
}  // namespace session
