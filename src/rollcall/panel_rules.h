#pragma once
// Geometry and timing of the roll-call panel (TForm7) at the right screen edge: how far a
// release may lie from its press and still be a click, the sizes and margins of its docking,
// its opacities, and when the collapse timer fires next. (The edge itself is the session's
// RightEdge.)
#include <optional>

#include "common/random.h"

namespace rollcall {

// Press-to-release tolerances: the start button "点名" takes a release up to 10 pixels away on
// both axes as a click, the dock tab and the dot up to 9, the display's result up to 9.
inline constexpr int kStartClickTolerance = 10;
inline constexpr int kTabClickTolerance = 9;
inline constexpr int kDisplayClickTolerance = 9;

inline constexpr int kTabWidth = 16;
inline constexpr int kSlideStep = 5;

// The collapse timer after a draw is hidden: 90 s plus up to 30 s, so that panels on
// neighbouring classroom screens do not all shrink at once.
int collapseIntervalMs(common::RandomSource& random);
inline constexpr int kCollapseIntervalMs = 90'000;
inline constexpr int kSlideDelayMs = 12'000;
inline constexpr int kRecordAreaMs = 60'000;

// The panel counts as docked (and is closed at the end of a lesson) when its left edge lies
// beyond the screen's edge − 22.
inline constexpr int kDockedMargin = 22;
// Opened docked around a lesson, the panel's top is the saved `form7top`, but no lower than
// 500 pixels above the bottom of the screen.
inline constexpr int kDockedBottomReserve = 500;
// Opened from the menu, its top is `form7top`, or 30 % of the screen height when that lies off
// the screen (lower than 20 pixels above its bottom, or above it).
inline constexpr int kMenuBottomMargin = 20;
inline constexpr double kMenuTopFraction = 0.3;

// Opacities (of 255).
inline constexpr int kOpacityDocked = 220;
inline constexpr int kOpacityRecordArea = 200;
inline constexpr int kOpacityCollapsed = 100;
inline constexpr int kOpacityLessonStart = 80;

}  // namespace rollcall
