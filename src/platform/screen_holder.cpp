/*
 * Answers from the facts passed in and keeps no state: the system's state comes first, then the
 * screen saver, and the front window counts only when neither has settled it.
 */
#include "platform/screen_holder.h"

namespace platform {

bool coversAMonitor(const ScreenRect& frame, const std::vector<ScreenRect>& monitors) {
  for (const ScreenRect& m : monitors) {
    // An empty rectangle such as 0,0,0,0 would count as covered by any frame around that point.
    if (m.right <= m.left || m.bottom <= m.top) continue;
    if (frame.left <= m.left && frame.top <= m.top && frame.right >= m.right &&
        frame.bottom >= m.bottom) {
      return true;
    }
  }
  return false;
}

bool screenHeld(const ScreenFacts& facts) {
  if (facts.system != NotificationState::Unknown &&
      facts.system != NotificationState::AcceptsNotifications) {
    return true;
  }
  if (facts.screenSaverInhibited) return true;
  const WindowOnScreen* front = nullptr;
  if (facts.active && !facts.active->ownProcess) {
    front = &*facts.active;
  } else if (facts.topOther && !facts.topOther->ownProcess) {
    front = &*facts.topOther;
  }
  return front && (front->fullScreen || coversAMonitor(front->frame, facts.monitors));
}

}  // namespace platform
