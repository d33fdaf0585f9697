/*
 * Checks the decision whether another program holds the screen, made from plain facts and not from
 * a live window system. Each row combines a notification state, the active window, the topmost
 * window of another program and an inhibited flag with the expected answer. The facts() helper
 * puts the same two monitors into each row, so the window frames are to be read against those.
 */
#include "platform/screen_holder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::NotificationState;
using platform::ScreenFacts;
using platform::ScreenRect;
using platform::WindowOnScreen;

constexpr ScreenRect kFirst{0, 0, 1920, 1080};
// Rectangles are left, top, right, bottom: this monitor runs from x 1920 to 3200, which makes it
// 1280 by 1024 and directly right of the first.
constexpr ScreenRect kSecond{1920, 0, 3200, 1024};
constexpr ScreenRect kWorkArea{0, 0, 1920, 1040};  // a maximised window above the taskbar

// The first member of the result says whether the window is our own; ours() below differs from
// this helper in that flag.
WindowOnScreen other(ScreenRect frame, bool fullScreenFlag = false) {
  return {false, fullScreenFlag, frame};
}
WindowOnScreen ours(ScreenRect frame) { return {true, false, frame}; }

struct Case {
  std::string name;
  ScreenFacts facts;
  bool held;
};

ScreenFacts facts(NotificationState system, std::optional<WindowOnScreen> active,
                  std::optional<WindowOnScreen> topOther = std::nullopt, bool inhibited = false) {
  ScreenFacts f;
  f.system = system;
  f.active = active;
  f.topOther = topOther;
  f.screenSaverInhibited = inhibited;
  f.monitors = {kFirst, kSecond};
  return f;
}

constexpr auto kAccepts = NotificationState::AcceptsNotifications;
constexpr auto kUnknown = NotificationState::Unknown;

TEST(ScreenHolder, DecidesWhetherAnotherProgramHoldsTheScreen) {
  // The topmost other window counts when our own window is the active one: behind our 300 by 40
  // bar a covering window gives true, behind another program's small window it gives false.
  // Covering needs every edge of a monitor reached: a frame starting at x 2020 misses the second
  // monitor's left edge at 1920 by 100 pixels, so it covers neither.
  const Case cases[] = {
      {"nothing in front", facts(kAccepts, std::nullopt), false},
      {"another program's window covering the monitor", facts(kAccepts, other(kFirst)), true},
      {"a frame larger than the monitor (borders outside)",
       facts(kAccepts, other({-8, -8, 1928, 1088})), true},
      {"a window the window manager calls full-screen", facts(kUnknown, other({0, 0, 800, 600}, true)),
       true},
      {"a maximised window leaves the taskbar", facts(kAccepts, other(kWorkArea)), false},
      {"a small window", facts(kAccepts, other({100, 100, 900, 700})), false},
      {"our own full-screen window", facts(kAccepts, ours(kFirst)), false},
      {"our own window over nothing else", facts(kAccepts, ours({0, 0, 300, 40}), std::nullopt),
       false},
      {"our bar active over another program's full-screen show",
       facts(kAccepts, ours({0, 0, 300, 40}), other(kFirst)), true},
      {"our bar active over another program's ordinary window",
       facts(kAccepts, ours({0, 0, 300, 40}), other(kWorkArea)), false},
      {"a full-screen window behind the active small window of another program",
       facts(kAccepts, other({100, 100, 900, 700}), other(kFirst)), false},
      {"the system in presentation mode", facts(NotificationState::Presentation, std::nullopt),
       true},
      {"the system busy (a full-screen program)", facts(NotificationState::Busy, std::nullopt),
       true},
      {"a Direct3D program full-screen", facts(NotificationState::FullScreenGame, std::nullopt),
       true},
      {"a store app full-screen", facts(NotificationState::App, std::nullopt), true},
      {"quiet time", facts(NotificationState::QuietTime, std::nullopt), true},
      {"the screen saver or a locked session", facts(NotificationState::NotPresent, std::nullopt),
       true},
      {"the system could not be asked", facts(kUnknown, other({100, 100, 900, 700})), false},
      {"the screen saver inhibited", facts(kAccepts, std::nullopt, std::nullopt, true), true},
      {"a video full-screen on the second monitor", facts(kAccepts, other(kSecond)), true},
      {"the first monitor's size shifted onto the second",
       facts(kAccepts, other({2020, 0, 3940, 1080})), false},
      {"a window spanning both monitors", facts(kAccepts, other({0, 0, 3200, 1080})), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::screenHeld(c.facts), c.held) << c.name;
  }
}

// By edge comparison alone, a 10 by 10 window encloses a monitor of 0 by 0, so empty monitors have
// to be ruled out separately.
TEST(ScreenHolder, AnEmptyMonitorNeverCounts) {
  // A monitor the system reports without a size must not make every window "cover" it.
  EXPECT_FALSE(platform::coversAMonitor({0, 0, 10, 10}, {ScreenRect{0, 0, 0, 0}}));
  // Passing over the empty monitor must not end the search, and a frame exactly equal to a monitor
  // covers it.
  EXPECT_TRUE(platform::coversAMonitor({0, 0, 10, 10}, {ScreenRect{0, 0, 0, 0}, {0, 0, 10, 10}}));
}

}  // namespace
