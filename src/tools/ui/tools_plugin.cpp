#include "tools/ui/tools_plugin.h"

namespace tools {

session::Subsystem toolsPlugin(ToolsWindows& windows) {
  session::Subsystem s;
  s.name = "小工具";
  s.commands.push_back({session::MenuPlace::AfterSettings, {}, "截图,,,", "screenshotCommand",
                        [&windows] { windows.screenshot(); }, {}, {}});
  s.commands.push_back({session::MenuPlace::AfterSettings, {}, "倒计时", "timerCommand",
                        [&windows] { windows.toggleTimer(); },
                        [&windows] { return windows.timerShown(); }, {}});
  // The countdown timer is made at start, after the bar and its boards; it counts only once a
  // teacher opens it.
  s.started = [&windows] { windows.startUp(); };
  return s;
}

}  // namespace tools
