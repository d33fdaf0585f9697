#pragma once
// Geometry and timing of the roll-call panel (TForm7) at the right screen edge: what counts as
// a click rather than a drag, where the panel goes when it docks, slides or collapses, and when
// the collapse timer fires next.
#include <optional>

#include "common/random.h"

namespace rollcall {

// Press-to-release tolerances: the start button "点名" takes a release up to 10 pixels away on
// both axes as a click, the dock tab and the dot up to 9, the display's result up to 9.
inline constexpr int kStartClickTolerance = 10;
inline constexpr int kTabClickTolerance = 9;
inline constexpr int kDisplayClickTolerance = 9;
bool isClick(int pressX, int pressY, int releaseX, int releaseY, int tolerance);

inline constexpr int kTabWidth = 16;
inline constexpr int kSlideStep = 5;
// The next left edge while sliding towards the edge, or nothing once only the tab shows.
std::optional<int> slideStep(int left, int screenWidth);

// The collapse timer after a draw is hidden: 90 s plus up to 30 s, so that panels on
// neighbouring classroom screens do not all shrink at once.
int collapseIntervalMs(common::RandomSource& random);
inline constexpr int kCollapseIntervalMs = 90'000;
inline constexpr int kSlideDelayMs = 12'000;
inline constexpr int kRecordAreaMs = 60'000;

// The panel counts as docked (and is closed at the end of a lesson) when its left edge lies
// beyond screen width − 22.
bool isDockedAtEdge(int left, int screenWidth);

// Top of the panel when the bar opens it docked around a lesson: the saved `form7top`, but no
// lower than 500 pixels above the bottom of the screen.
int dockedOpeningTop(int form7top, int screenHeight);
// Top when the menu opens it: `form7top`, or 30 % of the screen height when that lies off
// screen (below screen height − 20, or above 0).
int menuOpeningTop(int form7top, int screenHeight);

// Opacities (of 255).
inline constexpr int kOpacityDocked = 220;
inline constexpr int kOpacityRecordArea = 200;
inline constexpr int kOpacityCollapsed = 100;
inline constexpr int kOpacityLessonStart = 80;

}  // namespace rollcall
