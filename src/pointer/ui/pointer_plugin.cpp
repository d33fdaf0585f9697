#include "pointer/ui/pointer_plugin.h"

namespace pointer {

session::Subsystem pointerPlugin(PointerWindows& windows) {
  session::Subsystem s;
  s.name = "电子教鞭";
  // Opens the toolbar in full at the right edge, or ends the drawing and closes it.
  s.commands.push_back({session::MenuPlace::AfterSettings, {}, "电子教鞭", "N24",
                        [&windows] {
                          if (windows.isOpen()) windows.close();
                          else windows.open();
                        },
                        [&windows] { return windows.isOpen(); }, {}});
  s.pointerDock = &windows;
  return s;
}

}  // namespace pointer
