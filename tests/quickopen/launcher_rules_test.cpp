#include "quickopen/launcher_rules.h"

#include <gtest/gtest.h>

#include "tree_fixture.h"

namespace {

using namespace quickopen;
using quickopen_test::readBytes;
using quickopen_test::Tree;
using quickopen_test::u8path;
using quickopen_test::writeBytes;

constexpr Extent kScreen{1920, 1080};
constexpr Extent kLauncher{32, 62};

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

TEST(LauncherRules, IsBroughtBackWhenOffTheRightOrBottom) {
  EXPECT_EQ(keepOnScreen({1889, 988}, kLauncher, kScreen), (Placement{1888, 988}));
  EXPECT_EQ(keepOnScreen({500, 989}, kLauncher, kScreen), (Placement{500, 988}));
  EXPECT_EQ(keepOnScreen({5000, 5000}, kLauncher, kScreen), (Placement{1888, 988}));
  EXPECT_EQ(keepOnScreen({10, 10}, kLauncher, kScreen), (Placement{10, 10}));
}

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
    bool removeBlanks;
    const char* program;
  } cases[] = {
      {"D:\\k\\a b.pptx", true, true, "wpp.exe"},
      {"D:\\k\\a.ppt", true, true, "wpp.exe"},
      {"D:\\k\\a.PPT", true, false, ""},   // exactly ".ppt" or ".pptx"
      {"D:\\k\\a.dps", true, false, ""},
      {"D:\\k\\a b.pptx", false, false, ""},
      {"D:\\k.ppt\\notes", true, false, ""},  // a dot in the folder is no extension
  };
  for (const auto& c : cases) {
    const FileOpening o = planFileOpening(c.path, c.listed, "wpp.exe");
    EXPECT_EQ(o.removeBlanks, c.removeBlanks) << c.path;
    EXPECT_EQ(o.program, c.program) << c.path;
  }
}

TEST(LauncherRules, PresentationsAreKnownInAnyCase) {
  for (const char* p : {"a.ppt", "A.PPTX", "x/y.Dps"}) EXPECT_TRUE(isPresentation(p)) << p;
  for (const char* p : {"a.doc", "ppt", "x.ppt/y", "a.exe"}) EXPECT_FALSE(isPresentation(p)) << p;
}

TEST(RenameWithoutBlanks, RenamesInsideTheFolderAndNeverOverAnotherFile) {
  Tree t{"第 1 课/a b .pptx", "k/c d.pptx", "k/cd.pptx", "k/plain.pptx"};
  writeBytes(t.dir.path() / u8path("k/cd.pptx"), "theirs");

  const Renamed r = renameWithoutBlanks(t.path("第 1 课/a b .pptx"));
  EXPECT_TRUE(r.renamed);
  EXPECT_EQ(r.path, t.path("第 1 课/ab.pptx"));  // the folder keeps its blanks
  EXPECT_TRUE(std::filesystem::exists(u8path(r.path)));
  EXPECT_FALSE(std::filesystem::exists(t.dir.path() / u8path("第 1 课/a b .pptx")));

  const Renamed taken = renameWithoutBlanks(t.path("k/c d.pptx"));
  EXPECT_FALSE(taken.renamed);
  EXPECT_EQ(taken.path, t.path("k/c d.pptx"));  // the original opens instead
  EXPECT_EQ(readBytes(t.dir.path() / u8path("k/cd.pptx")), "theirs");
  EXPECT_TRUE(std::filesystem::exists(t.dir.path() / u8path("k/c d.pptx")));

  EXPECT_EQ(renameWithoutBlanks(t.path("k/plain.pptx")).path, t.path("k/plain.pptx"));
  const Renamed gone = renameWithoutBlanks(t.path("k/pulled out.pptx"));
  EXPECT_FALSE(gone.renamed);
  EXPECT_EQ(gone.path, t.path("k/pulled out.pptx"));
  EXPECT_FALSE(std::filesystem::exists(t.dir.path() / u8path("k/pulledout.pptx")));
}

}  // namespace
