/*
 * Each setFair call writes fairround to the settings file at once.
 */
#include "rollcall/ui/panel.h"

namespace rollcall {
void Panel::setFair(bool on) {
  common::IniFile ini(dir_ / common::files::kMainSettings);
  ini.writeBool("info", "fairround", on);
}
}  // namespace rollcall
