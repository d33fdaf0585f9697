/*
 * Adds a fresh random part to the fixed collapse delay.
 */
#include "rollcall/panel_rules.h"

namespace rollcall {

int collapseIntervalMs(common::RandomSource& random) {
  return kCollapseIntervalMs + random.below(30'000);
}

}  // namespace rollcall
