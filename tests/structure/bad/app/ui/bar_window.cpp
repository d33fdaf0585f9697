#include "app/ui/bar_window.h"

#include "rollcall/ui/rollcall_windows.h"
#include "session/bar_extensions.h"
