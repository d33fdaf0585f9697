// Quick-open's session without its windows: the named folders and programs, the options and
// subjects of the settings dialog, the disk's folder, the presentation program and the recent
// items, each kept in step with kejian.ini and subjectlist.txt.
#include "quickopen/launcher_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/text_codec.h"
#include "quickopen/courseware_scan.h"
#include "quickopen/usb_courseware.h"
#include "tree_fixture.h"

namespace {

using namespace quickopen;
using quickopen_test::Tree;
using quickopen_test::writeBytes;

// `data` must stay declared before the two paths: members are initialised in declaration order,
// and both paths are built from its temporary folder. Neither file exists until a test or a
// session writes it.
struct LauncherSessionTest : ::testing::Test {
  Tree data;
  std::filesystem::path kejian = data.dir.path() / "kejian.ini";
  std::filesystem::path subjects = data.dir.path() / "subjectlist.txt";

  // The session gets an empty drive list and a runner that calls its task on the spot, so its work
  // is done when the call returns and no real drive is listed. Tests report a disk themselves
  // through `diskFound`.
  LauncherSession make(const std::filesystem::path& settingsFile) {
    return LauncherSession(
        settingsFile, subjects, [] { return std::vector<common::DriveInfo>{}; },
        [](std::function<void()> task) { task(); });
  }
  LauncherSession make() { return make(kejian); }
};

TEST_F(LauncherSessionTest, ANameIsAddedAndRemovedInTheFileAndTheListTogether) {
  struct Case {
    NamedList list;
    std::string_view section;
  } cases[] = {{NamedList::Folders, kSubjectSection}, {NamedList::Software, kSoftwareSection}};
  for (const Case& c : cases) {
    LauncherSession session = make();
    session.load();
    // Whatever `load` gives for a file without the name is the baseline, so the test does not
    // depend on that list being empty.
    const std::vector<NamedPath> before = session.named(c.list);
    EXPECT_EQ(session.add(c.list, "Maths", "/courseware/maths").outcome, AddName::Added);
    EXPECT_EQ(session.add(c.list, "MATHS", "/elsewhere").outcome, AddName::Duplicate);
    EXPECT_EQ(session.add(c.list, "a=b", "/x").outcome, AddName::Unstorable);
    // One row is expected after three calls: the refused names leave no trace, and the duplicate
    // does not replace the stored path with "/elsewhere".
    std::vector<NamedPath> expected = before;
    expected.push_back({"Maths", "/courseware/maths"});
    EXPECT_EQ(session.named(c.list), expected) << c.section;
    EXPECT_EQ(readNamedPaths(common::IniFile(kejian), c.section), expected) << c.section;

    // A second session on the same file proves that the name was stored and not just kept in the
    // first one's memory.
    LauncherSession reread = make();
    reread.load();
    EXPECT_EQ(reread.named(c.list), expected) << c.section;

    ASSERT_TRUE(session.remove(c.list, "Maths").ok);
    EXPECT_EQ(session.named(c.list), before) << c.section;
    EXPECT_EQ(readNamedPaths(common::IniFile(kejian), c.section), before) << c.section;
  }
}

TEST_F(LauncherSessionTest, AWriteThatFailsChangesNothing) {
  // The parent folder does not exist, so kejian.ini cannot be written. The subject list has its
  // own file in a folder that does exist, yet it must stay unchanged in the session too: the
  // options and the subjects are taken together or not at all.
  LauncherSession session = make(data.dir.path() / "missing folder" / "kejian.ini");
  session.load();
  EXPECT_EQ(session.add(NamedList::Folders, "Maths", "/courseware/maths").outcome,
            AddName::WriteFailed);
  EXPECT_TRUE(session.subjects().empty());

  Settings options = session.settings();
  options.tiebian = !options.tiebian;
  options.pptopensoft = "/opt/wps/wpp";
  EXPECT_FALSE(session.saveOptions(options, {"数学"}).ok);
  // `options` holds the flipped value, so its negation is the value from before the refused save.
  EXPECT_EQ(session.settings().tiebian, !options.tiebian);
  EXPECT_NE(session.settings().pptopensoft, "/opt/wps/wpp");
  EXPECT_TRUE(session.subjectList().empty());
}

TEST_F(LauncherSessionTest, ConfirmedOptionsAreWrittenAndTakenAndReadBack) {
  LauncherSession session = make();
  session.load();
  Settings options = session.settings();
  options.everytype = true;
  options.pptopensoft = "/opt/wps/wpp";
  ASSERT_TRUE(session.saveOptions(options, {"数学", "物理"}).ok);
  EXPECT_TRUE(session.settings().everytype);
  EXPECT_EQ(session.subjectList(), (std::vector<std::string>{"数学", "物理"}));
  EXPECT_EQ(quickopen_test::readBytes(subjects), common::toLegacy("数学\r\n物理\r\n"));

  LauncherSession reread = make();
  reread.load();
  EXPECT_TRUE(reread.settings().everytype);
  EXPECT_EQ(reread.settings().pptopensoft, "/opt/wps/wpp");
  EXPECT_EQ(reread.subjectList(), session.subjectList());
}

TEST_F(LauncherSessionTest, TheDisksFolderIsTheLastSubjectUntilTheNextLoad) {
  writeBytes(kejian, "[subject]\r\nmaths=/courseware/maths\r\n");
  LauncherSession session = make();
  session.load();
  // An empty root means that no disk was found: no row is added and the root stays empty.
  session.diskFound("");
  EXPECT_EQ(session.subjects(), (std::vector<NamedPath>{{"maths", "/courseware/maths"}}));
  EXPECT_EQ(session.diskRoot(), "");
  const std::string root = data.path("stick");
  session.diskFound(root);
  EXPECT_EQ(session.diskRoot(), root);
  EXPECT_EQ(session.subjects(),
            (std::vector<NamedPath>{{"maths", "/courseware/maths"},
                                    {std::string(kStickFolder), stickFolderOf(root)}}));
  // The disk's row is not in kejian.ini, so rebuilding the list from the file drops it. To show it
  // again after a load, `diskFound` has to be called again.
  session.load();
  EXPECT_EQ(session.subjects(), (std::vector<NamedPath>{{"maths", "/courseware/maths"}}));
}

// Presentations of a listed subject go to `pptopensoft`; anything else to its own program.
TEST_F(LauncherSessionTest, ThePresentationProgramFollowsTheLessonsSubject) {
  writeBytes(kejian, "[info]\r\npptopensoft=/opt/wps/wpp\r\n");
  writeBytes(subjects, common::toLegacy("数学\r\n"));
  LauncherSession session = make();
  session.load();
  struct Case {
    const char* classnow;
    const char* file;
    const char* program;
    const char* stickProgram;
  } cases[] = {
      {"数学", "/c/a.pptx", "/opt/wps/wpp", "/opt/wps/wpp"},
      {"数学", "/c/a.doc", "", "/opt/wps/wpp"},
      {"语文", "/c/a.ppt", "", ""},
      {"", "/c/a.ppt", "", ""},
  };
  // `planOpening` weighs the subject and the file's extension, `stickProgram` the subject alone.
  // For the listed subject and "a.doc" the first gives no program while the second still gives
  // "/opt/wps/wpp".
  for (const Case& c : cases) {
    EXPECT_EQ(session.planOpening(c.file, c.classnow).program, c.program)
        << c.classnow << " " << c.file;
    EXPECT_EQ(session.stickProgram(c.classnow), c.stickProgram) << c.classnow;
  }
}

TEST_F(LauncherSessionTest, AnOpenedFileIsRememberedInTheFileAFolderForTheRunOnly) {
  LauncherSession session = make();
  session.load();
  // The recent items have a load of their own; `next` below calls just this one and still finds
  // the stored file.
  session.loadRecent();
  ASSERT_TRUE(session.fileOpened("/c/maths/a.pptx").ok);
  session.folderOpened("/c/english");
  EXPECT_EQ(session.recent().files, std::vector<std::string>{"/c/maths/a.pptx"});
  EXPECT_EQ(session.recent().folders.front(), "/c/english");

  LauncherSession next = make();
  next.loadRecent();
  EXPECT_EQ(next.recent().files, std::vector<std::string>{"/c/maths/a.pptx"});
  // The test looks for this one folder instead of expecting an empty list, because opening a file
  // can store that file's folder as well.
  EXPECT_TRUE(std::find(next.recent().folders.begin(), next.recent().folders.end(), "/c/english") ==
              next.recent().folders.end());
}

}  // namespace
