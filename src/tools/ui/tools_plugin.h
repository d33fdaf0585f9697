#pragma once
// The small tools as the bar shows them: "截图,,," and "倒计时" (with its check mark) after the
// docked windows' commands, and the countdown timer made once the bar is up.
#include "session/subsystem.h"
#include "tools/ui/tools_windows.h"

namespace tools {

session::Subsystem toolsPlugin(ToolsWindows& windows);

}  // namespace tools
