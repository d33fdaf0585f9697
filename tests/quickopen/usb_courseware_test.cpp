/*
 * Checks the file functions behind the stick on temporary trees, with no window and no fake
 * platform. createStickFolder() makes the folder and its note, findPresentations() lists one
 * folder up to a limit, and readStick() returns the presentations of the stick's folder and root,
 * from which presentationToOpenAtOnce() picks one or none. The time is passed in, so the notes can
 * be compared byte for byte.
 */
#include "quickopen/usb_courseware.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/text_codec.h"
#include "tree_fixture.h"

namespace {

using namespace quickopen;
using quickopen_test::readBytes;
using quickopen_test::Tree;
using quickopen_test::u8path;

// The notes print this as 8:20:05: the hour without a leading zero, the seconds with one.
const common::DateTime kNow{2026, 12, 15, 8, 20, 5, 2};

// Sorted because directory order is not fixed. The order is by bytes, so capitals come first:
// Y.PPTX before x.ppt.
std::vector<std::string> shown(const std::vector<FoundFile>& found) {
  std::vector<std::string> out;
  for (const auto& f : found) out.push_back(f.shown);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(StickFolder, IsCreatedFirstThenItsNoteWritten) {
  Tree stick;
  const FolderCreated c = createStickFolder(stick.path(), launcherNote(kNow));
  EXPECT_EQ(c.outcome, FolderCreation::Created);
  EXPECT_EQ(readBytes(stick.dir.path() / u8path("课件秒开/使用说明.txt")),
            common::toLegacy(
                "使用说明\r\n本文件夹用于快速打开ppt课件\r\n请将ppt课件复制到此文件夹中，然后将U盘"
                "插入到学校的一体机上，单击文件秒开悬浮窗口即可打开课件，这样就可不用打开资源管理"
                "器再找所在打开的课件了\r\n注意：如果此文件夹里有多个ppt课件，将弹出菜单供你选择要"
                "打开的课件\r\n                                 晴川讲台通  2026/12/15 "
                "8:20:05\r\n"));
  // The second call finds the folder and says so instead of reporting a new one.
  EXPECT_EQ(createStickFolder(stick.path(), launcherNote(kNow)).outcome, FolderCreation::Existed);
}

TEST(StickFolder, AStickThatIsGoneReportsTheFailure) {
  Tree t;
  // The root itself is missing; it must not be created along with the folder.
  const FolderCreated c = createStickFolder(t.path("pulled-out"), launcherNote(kNow));
  EXPECT_EQ(c.outcome, FolderCreation::Failed);
  EXPECT_NE(c.error.find("无法在U盘中创建课件秒开文件夹"), std::string::npos);
}

TEST(StickPresentations, AreFoundInAnyCaseWithDpsOnlyWhenNoneElse) {
  Tree t{"a/x.ppt", "a/Y.PPTX", "a/z.dps", "a/w.doc", "a/dir.ppt/", "b/only.dps", "c/ p q .ppt"};
  // z.dps is dropped because real presentations are present, w.doc has the wrong type, and dir.ppt
  // is a folder despite its name.
  EXPECT_EQ(shown(findPresentations(t.path("a"), true, 49)),
            (std::vector<std::string>{"Y.PPTX", "x.ppt"}));
  EXPECT_EQ(shown(findPresentations(t.path("b"), true, 49)), std::vector<std::string>{"only.dps"});
  // The flag admits .dps files; without it, a folder holding nothing else counts as empty.
  EXPECT_TRUE(findPresentations(t.path("b"), false, 49).empty());
  EXPECT_TRUE(findPresentations(t.path("gone"), true, 49).empty());
  // Listed without its surrounding blanks, opened by its real name.
  const auto blanks = findPresentations(t.path("c"), true, 49);
  ASSERT_EQ(blanks.size(), 1u);
  EXPECT_EQ(blanks[0].shown, "p q .ppt");
  EXPECT_EQ(blanks[0].path, t.path("c/ p q .ppt"));
}

// Far more files than either limit, so the result must be exactly as long as the limit passed in.
TEST(StickPresentations, TenThousandFilesInTheRootStopAtTheLimit) {
  Tree t;
  for (int i = 0; i < 10000; ++i) t.add("root/" + std::to_string(i) + ".ppt");
  EXPECT_EQ(findPresentations(t.path("root"), false, kAutoOpenListLimit).size(), kAutoOpenListLimit);
  EXPECT_EQ(findPresentations(t.path("root"), false, kLauncherPresentationLimit).size(), 49u);
}

TEST(StickContents, AMissingFolderIsCreatedWithTheAutoOpenNote) {
  Tree stick{"root.pptx"};
  const StickContents c = readStick(stick.path(), kNow);
  // Tells how the stick was before the call; the folder exists by now.
  EXPECT_FALSE(c.folderExisted);
  EXPECT_TRUE(c.inFolder.empty());
  EXPECT_EQ(shown(c.inRoot), std::vector<std::string>{"root.pptx"});
  EXPECT_EQ(readBytes(stick.dir.path() / u8path("课件秒开/使用说明.txt")),
            common::toLegacy("本文件夹由晴川讲台通帮你自动创建的。\r\n强烈建议你将下堂课要用到ppt"
                             "，pptx，wps课件复制到本文件夹中。\r\n这样当你插入U盘时将会自动弹出窗"
                             "口。列表给出你U盘根文件夹和本文件夹中的课件。\r\n单击文件名打开课件"
                             "。\r\n\r\n  林晓岚启\r\n本文件夹创建时间：2026/12/15 8:20:05\r\n"));
  // The result points into c, so c must outlive it. The false flag below turns opening off even
  // for a single file.
  EXPECT_EQ(presentationToOpenAtOnce(c, true), &c.inRoot.front());
  EXPECT_EQ(presentationToOpenAtOnce(c, false), nullptr);
}

// The stick's folder goes before the root: one file there wins even if the root has one too, and
// two there open nothing. Only an empty folder lets the root decide, by the same rule of exactly
// one.
TEST(StickContents, OpensAtOnceOnlyTheOnlyPresentation) {
  const struct {
    std::vector<std::string> files;
    const char* opened;  // nullptr: none
  } cases[] = {
      {{"课件秒开/a.ppt"}, "a.ppt"},
      {{"课件秒开/a.ppt", "r.ppt"}, "a.ppt"},
      {{"课件秒开/a.ppt", "课件秒开/b.ppt"}, nullptr},
      {{"课件秒开/", "r.ppt"}, "r.ppt"},
      {{"课件秒开/", "r.ppt", "s.pptx"}, nullptr},
      {{"课件秒开/"}, nullptr},
  };
  for (const auto& c : cases) {
    Tree stick;
    for (const auto& f : c.files) stick.add(f);
    // Kept in a variable because f points into it.
    const StickContents contents = readStick(stick.path(), kNow);
    const FoundFile* f = presentationToOpenAtOnce(contents, true);
    if (c.opened) {
      ASSERT_NE(f, nullptr) << c.opened;
      EXPECT_EQ(f->shown, c.opened);
    } else {
      EXPECT_EQ(f, nullptr);
    }
  }
}

}  // namespace
