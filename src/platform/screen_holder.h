#pragma once
// The rule that decides whether another program holds the screen, from what a backend found out
// about the system and its windows. Plain data in, one answer out, so that every backend decides
// alike and the tests try every case on every system.
#include <optional>
#include <vector>

namespace platform {

// A rectangle of screen pixels; right and bottom lie just outside it.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What the system says about interrupting the user (Windows' user notification state; the
// values are those of QUERY_USER_NOTIFICATION_STATE). Unknown where the system says nothing.
enum class NotificationState {
  Unknown = 0,
  NotPresent = 1,         // the screen saver runs, the session is locked or switched away
  Busy = 2,               // a full-screen program runs, or presentation settings apply
  FullScreenGame = 3,     // a Direct3D program runs full-screen
  Presentation = 4,       // presentation mode
  AcceptsNotifications = 5,
  QuietTime = 6,
  App = 7,                // a full-screen app of the Windows store
};

struct WindowOnScreen {
  bool ownProcess = false;  // a window of this program
  bool fullScreen = false;  // the window manager says so (X11: _NET_WM_STATE_FULLSCREEN)
  ScreenRect frame;         // where it is, in the monitors' pixels
};

struct ScreenFacts {
  NotificationState system = NotificationState::Unknown;
  bool screenSaverInhibited = false;  // a program holds an inhibit of the screen saver
  std::optional<WindowOnScreen> active;  // the active (foreground) window, if any
  // The topmost ordinary window of another program (not a desktop, panel, tool window or a
  // minimised one), if any.
  std::optional<WindowOnScreen> topOther;
  std::vector<ScreenRect> monitors;
};

// Another program holds the screen when the system is in any state but accepting
// notifications, when the screen saver is inhibited, or when the window in front of the
// user is another program's and is full-screen or covers a whole monitor. While the active
// window is one of ours (the bar after a click), the topmost window of another program is the
// one in front of the class.
bool screenHeld(const ScreenFacts& facts);

// Whether `frame` covers the whole of one of `monitors`.
bool coversAMonitor(const ScreenRect& frame, const std::vector<ScreenRect>& monitors);

}  // namespace platform
