/*
 * Searches the subsystems' settings buttons in list order.
 */
#include "session/subsystem.h"

namespace session {

const SettingsButton* settingsButtonFor(const Subsystems& subsystems, std::string_view key) {
  for (const Subsystem& s : subsystems) {
    for (const SettingsButton& b : s.settingsButtons) {
      // Points into `subsystems` itself, so it dangles once that list is destroyed or reallocated.
      if (b.key == key) return &b;
    }
  }
  return nullptr;
}

}  // namespace session
