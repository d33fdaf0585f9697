/*
 * Describes quick-open to the bar as a record of callbacks that forward to the windows object: a
 * menu command, a settings button, and the steps for `started` and `startUp`.
 */
#include "quickopen/ui/quickopen_plugin.h"

namespace quickopen {

session::Subsystem quickOpenPlugin(QuickOpenWindows& windows, session::SessionState& state,
                                   platform::Drives& drives) {
  session::Subsystem s;
  s.name = "文件秒开";
  s.commands.push_back({session::MenuPlace::AfterSettings, {}, "文件秒开", "quickOpenCommand",
                        [&windows] { windows.toggleLauncher(); },
                        [&windows] { return windows.launcherShown(); }, {}});
  s.settingsButtons.push_back({"fkejian", "课件集合设置", {},
                               [&windows](QWidget* parent) { windows.openSettings(parent); },
                               [&windows](bool on) { windows.showLauncher(on); }});
  // These callbacks hold references, so the windows, the state and the drives must outlive the
  // returned record.
  s.started = [&windows, &state, &drives] {
    // The launcher steps aside while the pointer's canvas is up.
    windows.stepAsideWhilePointer(state);
    drives.watchRemovableDisks([&windows](platform::DiskEvent e) { windows.diskEvent(e); });
  };
  s.startUp = [&windows, &state] {
    // With `fkejian` off, neither the launcher nor a disk already present is offered.
    if (!state.settings().fkejian) return;
    windows.showLauncher(true);
    windows.offerDiskPresentAtStart();
  };
  return s;
}

}  // namespace quickopen
