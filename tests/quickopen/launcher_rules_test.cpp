/*
 * The launcher's placement, click and file rules are called as free functions on plain values, so
 * no window is needed. The placement tests share one screen and one launcher size; the click and
 * file tests use neither.
 */
#include "quickopen/launcher_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace quickopen;

constexpr Extent kScreen{1920, 1080};
constexpr Extent kLauncher{32, 62};

// Positions are the launcher's top left corner, so its own size comes off the screen first. Left
// 1859 exceeds 1920 - 32 - 30 = 1858 and becomes 1920 - 32 = 1888.
TEST(LauncherRules, SnapsToAnEdgeWithinItsMargin) {
  const struct {
    Placement at, snapped;
  } cases[] = {
      {{25, 500}, {0, 500}},       // near the left edge
      {{35, 500}, {35, 500}},      // just outside it
      {{30, 29}, {30, 0}},         // near the top
      {{1858, 500}, {1858, 500}},  // 1920 - 32 - 30 is still inside
      {{1859, 500}, {1888, 500}},  // beyond: flush with the right edge
      {{500, 948}, {500, 948}},    // 1080 - 62 - 70
      {{500, 949}, {500, 978}},    // near the bottom: 40 pixels above it
      {{-50, -50}, {0, 0}},        // dragged off the screen
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snapToEdges(c.at, kLauncher, kScreen), c.snapped)
        << c.at.left << "," << c.at.top;
  }
}

// The right limit is flush at 1920 - 32 = 1888, but the bottom keeps 30 pixels free: 1080 - 62 -
// 30 = 988. A snap to the bottom gives 978, so this rule leaves a snapped launcher alone.
TEST(LauncherRules, IsBroughtBackWhenOffTheRightOrBottom) {
  EXPECT_EQ(keepOnScreen({1889, 988}, kLauncher, kScreen), (Placement{1888, 988}));
  EXPECT_EQ(keepOnScreen({500, 989}, kLauncher, kScreen), (Placement{500, 988}));
  EXPECT_EQ(keepOnScreen({5000, 5000}, kLauncher, kScreen), (Placement{1888, 988}));
  EXPECT_EQ(keepOnScreen({10, 10}, kLauncher, kScreen), (Placement{10, 10}));
}

// 119 and 81 lie 19 pixels either way and still click; 20 on one axis is enough to make it a drag.
TEST(LauncherRules, AClickMovesLessThanTwentyPixelsOnBothAxes) {
  EXPECT_TRUE(isClick(100, 100, 119, 81));
  EXPECT_FALSE(isClick(100, 100, 120, 100));
  EXPECT_FALSE(isClick(100, 100, 100, 80));
  EXPECT_TRUE(isClick(100, 100, 100, 100));
}

TEST(LauncherRules, OnlyListedSubjectsPresentationsGoToThePresentationProgram) {
  const struct {
    const char* path;
    bool listed;
    const char* program;
  } cases[] = {
      {"D:\\k\\a b.pptx", true, "wpp.exe"},
      {"D:\\k\\a.ppt", true, "wpp.exe"},
      {"D:\\k\\a.PPT", true, ""},   // exactly ".ppt" or ".pptx"
      {"D:\\k\\a.dps", true, ""},
      {"D:\\k\\a b.pptx", false, ""},
      {"D:\\k.ppt\\notes", true, ""},  // a dot in the folder is no extension
  };
  for (const auto& c : cases) {
    const FileOpening o = planFileOpening(c.path, c.listed, "wpp.exe");
    EXPECT_EQ(o.program, c.program) << c.path;
  }
}

TEST(LauncherRules, PresentationsAreKnownInAnyCase) {
  for (const char* p : {"a.ppt", "A.PPTX", "x/y.Dps"}) EXPECT_TRUE(isPresentation(p)) << p;
  for (const char* p : {"a.doc", "ppt", "x.ppt/y", "a.exe"}) EXPECT_FALSE(isPresentation(p)) << p;
}

}  // namespace
