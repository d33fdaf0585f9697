/*
 * Small stateless checks; in refused(), the space (U+0020) is the first character let through.
 */
#include "pointer/tool_catalogue.h"

namespace pointer {
bool refused(QChar c) { return c.unicode() < 0x20; }
bool isTable(const ToolRow& row) { return row.family == Family::Table && row.code != kNoTool; }
int steps(int n) {
  switch (n) {
    case kFirst: return 1;
    default: return 0;
  }
}
}  // namespace pointer
