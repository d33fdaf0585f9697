#pragma once
// Where the small always-on-top windows appear the first time, before the teacher has moved
// them anywhere: the exam countdown widget and the quick-open launcher must not start on top of
// the bar or of each other. Plain rectangles in desktop coordinates.
#include <vector>

namespace session {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
  // The two share at least one pixel (empty boxes share none).
  bool overlaps(const Box& other) const;
};

enum class FirstPlace { CountdownWidget, Launcher };

// Room kept at the countdown widget's first place for a launcher placed before the widget is.
inline constexpr int kCountdownWidgetRoomWidth = 420;
inline constexpr int kCountdownWidgetRoomHeight = 160;
// Between a window and the screen's edge, the bar or another window.
inline constexpr int kFirstPlaceMargin = 8;

// The first place of a window `width` × `height` on the primary screen's free area `screen`,
// clear of every box in `taken` (the bar, the other window): the countdown widget wants the top
// right corner, the launcher the right edge at three fifths of the height. When the wanted place
// is taken, the first free one further down that edge, then above it, then the same on the left
// edge. A screen with no free place gives the wanted place.
Box firstPlace(FirstPlace which, const Box& screen, int width, int height,
               const std::vector<Box>& taken);

}  // namespace session
