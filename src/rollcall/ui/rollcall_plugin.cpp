#include "rollcall/ui/rollcall_plugin.h"

namespace rollcall {

session::Subsystem rollCallPlugin(RollCallWindows& windows, session::SessionState& state,
                                  session::BarAccess& bar) {
  session::Subsystem s;
  s.name = "课堂点名";
  // The whole panel at the right edge (its draw controls enabled in a lesson), or closed; the
  // bar, which gave way to the panel, is always on top again.
  s.commands.push_back({session::MenuPlace::AfterSettings, {}, "课堂点名", {},
                        [&windows, &state, &bar] {
                          if (state.rollCallOpen()) {
                            windows.close();
                            state.setRollCallOpen(false);
                            bar.backOnTop();
                          } else {
                            state.setRollCallOpen(true);
                            windows.openFromMenu(bar.inLesson());
                          }
                        },
                        [&state] { return state.rollCallOpen(); }, {}});
  s.settingsButtons.push_back({"classname", "设置班级与学生", "classButton",
                               [&windows](QWidget* parent) { windows.openClassSettings(parent); },
                               {}});
  s.started = [&windows] { windows.startUp(); };
  s.rollCallDock = &windows;
  return s;
}

}  // namespace rollcall
