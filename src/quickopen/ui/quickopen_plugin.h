#pragma once
// Courseware quick-open as the bar shows it: "文件秒开" with its check mark while the launcher
// is shown, the launcher at start-up when `fkejian` is on, the settings dialog's "课件集合设置"
// beside the "文件秒开" box (which shows or hides the launcher at once), and the auto-open
// window at every disk arrival (a disk already in at start counts as one).
#include "platform/platform.h"
#include "quickopen/ui/quickopen_windows.h"
#include "session/session_state.h"
#include "session/subsystem.h"

namespace quickopen {

session::Subsystem quickOpenPlugin(QuickOpenWindows& windows, session::SessionState& state,
                                   platform::Drives& drives);

}  // namespace quickopen
