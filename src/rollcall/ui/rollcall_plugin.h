#pragma once
// The roll call as the bar shows it: "课堂点名" with its check mark while the panel is open, the
// settings dialog's "设置班级与学生" (also the lesson plan editor's "管理班级"), class.ini made
// ready once the bar is up, and the panel as the bar's roll-call dock around lessons.
#include "rollcall/ui/rollcall_windows.h"
#include "session/session_state.h"
#include "session/subsystem.h"
#include "session/ui/bar_access.h"

namespace rollcall {

session::Subsystem rollCallPlugin(RollCallWindows& windows, session::SessionState& state,
                                  session::BarAccess& bar);

}  // namespace rollcall
