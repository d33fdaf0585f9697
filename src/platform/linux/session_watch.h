#pragma once
// The Linux backend's view of the session: what X11 says about the windows in front (for
// screenHeld, screen_holder.h) and the signals with which the session asks the program to end.
// Both work for the recording fake too (JT_PLATFORM=fake), where they change nothing on the
// machine. Need a running QGuiApplication.
#include <functional>

#include "platform/screen_holder.h"

namespace platform {

// The active window, the topmost window of another program and the monitors, from the window
// manager's properties (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING, _NET_WM_STATE,
// _NET_WM_PID). Empty facts without an X11 display.
ScreenFacts x11ScreenFacts();

// Whether a program holds an inhibit of the screen saver, as the session bus last said
// (org.freedesktop.ScreenSaver's session manager, GNOME's or the freedesktop power manager's);
// each call asks again in the background. False without a session bus or such a service.
bool screenSaverInhibited();

// `onEnding` runs on the event loop once SIGTERM or SIGHUP arrives (a self-pipe read by a
// socket notifier: the signal handler itself only writes one byte). A second signal of the same
// kind ends the process the usual way, should the closing steps hang.
void watchEndSignals(std::function<void()> onEnding);

}  // namespace platform
