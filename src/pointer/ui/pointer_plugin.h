#pragma once
// The pointer as the bar shows it: "电子教鞭" with its check mark while the toolbar is open, and
// the toolbar as the bar's pointer dock around lessons.
#include "pointer/ui/pointer_windows.h"
#include "session/subsystem.h"

namespace pointer {

session::Subsystem pointerPlugin(PointerWindows& windows);

}  // namespace pointer
