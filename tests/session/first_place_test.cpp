// The first places of the countdown widget and the launcher: clear of the bar and of each other.
#include "session/first_place.h"

#include <gtest/gtest.h>

namespace {

using session::Box;
using session::FirstPlace;
using session::firstPlace;

constexpr Box kScreen{0, 0, 1920, 1040};  // 1920 × 1080 less a taskbar at the bottom
constexpr Box kBarTopCentre{760, 0, 400, 40};
constexpr int kLauncherWidth = 32, kLauncherHeight = 59;
constexpr int kWidgetWidth = 420, kWidgetHeight = 160;

TEST(FirstPlace, ClearOfTheBarAndOfEachOther) {
  const Box widgetFirst = firstPlace(FirstPlace::CountdownWidget, kScreen, kWidgetWidth,
                                     kWidgetHeight, {kBarTopCentre});
  const struct {
    const char* what;
    FirstPlace which;
    Box screen;
    int width, height;
    std::vector<Box> taken;
    Box expected;
  } cases[] = {
      {"widget: top right", FirstPlace::CountdownWidget, kScreen, kWidgetWidth, kWidgetHeight,
       {kBarTopCentre}, {1492, 8, kWidgetWidth, kWidgetHeight}},
      {"widget: below a bar docked at the top right", FirstPlace::CountdownWidget, kScreen,
       kWidgetWidth, kWidgetHeight, {{1500, 0, 420, 40}}, {1492, 48, kWidgetWidth, kWidgetHeight}},
      {"launcher: right edge, below the widget", FirstPlace::Launcher, kScreen, kLauncherWidth,
       kLauncherHeight, {kBarTopCentre, widgetFirst}, {1880, 624, kLauncherWidth, kLauncherHeight}},
      {"launcher: below a widget the teacher moved to its place", FirstPlace::Launcher, kScreen,
       kLauncherWidth, kLauncherHeight, {kBarTopCentre, {1500, 600, 420, 160}},
       {1880, 768, kLauncherWidth, kLauncherHeight}},
      {"launcher: above a bar docked at the bottom right", FirstPlace::Launcher, kScreen,
       kLauncherWidth, kLauncherHeight, {{1700, 560, 220, 480}},
       {1880, 488, kLauncherWidth, kLauncherHeight}},
      {"widget: a second screen right of the first", FirstPlace::CountdownWidget,
       {1920, 0, 1280, 1024}, kWidgetWidth, kWidgetHeight, {kBarTopCentre},
       {2772, 8, kWidgetWidth, kWidgetHeight}},
      {"widget: the right edge is full, the left one is free", FirstPlace::CountdownWidget,
       kScreen, kWidgetWidth, kWidgetHeight, {{1400, 0, 520, 1040}},
       {8, 8, kWidgetWidth, kWidgetHeight}},
      {"widget: nothing free anywhere keeps the wanted place", FirstPlace::CountdownWidget,
       kScreen, kWidgetWidth, kWidgetHeight, {kScreen}, {1492, 8, kWidgetWidth, kWidgetHeight}},
  };
  for (const auto& c : cases) {
    const Box got = firstPlace(c.which, c.screen, c.width, c.height, c.taken);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.left << "," << got.top;
  }
}

TEST(FirstPlace, BoxesOverlapOnlyWhenTheyShareAPixel) {
  const Box a{10, 10, 10, 10};
  const struct {
    Box b;
    bool overlaps;
  } cases[] = {
      {{19, 19, 5, 5}, true}, {{20, 10, 5, 5}, false}, {{10, 20, 5, 5}, false},
      {{0, 0, 40, 40}, true}, {{12, 12, 0, 5}, false},  // an empty box covers nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(a.overlaps(c.b), c.overlaps) << c.b.left << "," << c.b.top;
    EXPECT_EQ(c.b.overlaps(a), c.overlaps) << c.b.left << "," << c.b.top;
  }
}

}  // namespace
