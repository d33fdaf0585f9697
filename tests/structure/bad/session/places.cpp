/*
 * Saves the settings named by kPlaceKeys to lessontimer.ini in the given folder.
 */
#include "session/places.h"

namespace session {
void savePlaces(const std::filesystem::path& dir, const common::MainSettings& s) {
  common::IniFile ini(dir / "lessontimer.ini");
  (void)common::saveMainSettings(ini, s, kPlaceKeys);
}
}  // namespace session
