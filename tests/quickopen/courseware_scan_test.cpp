/*
 * Builds small folder trees on disk, scans them with scanCourseware and checks the menu that comes
 * back. The result keeps its entries in one flat list; subjects, children and files are indices
 * into it, which the helpers turn into sorted text so that listing order does not matter. The
 * tests cover which files are listed, the order and enabling of subjects and programs, the two
 * limits, links and nested subjects, cancelling and unusual names. The last two check the text
 * helpers for menu captions and program command lines.
 */
#include "quickopen/courseware_scan.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tree_fixture.h"

namespace {

using namespace quickopen;
using quickopen_test::Tree;
namespace fs = std::filesystem;

// The menu below an entry as text, one line a child ("[folder]" or the file's caption), sorted
// where the file system's listing order is not ours to fix.
std::vector<std::string> childCaptions(const ScanResult& r, int entry) {
  // The brackets keep a folder apart from a file entry of the same name, as the test that lists
  // folders as files needs.
  std::vector<std::string> out;
  for (const int c : r.entries[static_cast<size_t>(entry)].children) {
    const MenuEntry& e = r.entries[static_cast<size_t>(c)];
    out.push_back(e.kind == MenuEntry::Kind::Folder ? "[" + e.caption + "]" : e.caption);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Captions without their running numbers, for listings whose order the file system decides.
std::vector<std::string> childNames(const ScanResult& r, int entry) {
  std::vector<std::string> out = childCaptions(r, entry);
  // "(3) a.ppt" has its first ") " at index 2, so the text from index 4 remains. Only that first
  // prefix goes, so a leading blank in the file's own name survives. Folders start with "[" and
  // pass unchanged.
  for (std::string& s : out) {
    if (s.front() == '(') s = s.substr(s.find(") ") + 2);
  }
  // Sorted again because the numbers decided the first order: "(0) c.ppt" comes before "(1) a.ppt"
  // until they are cut off.
  std::sort(out.begin(), out.end());
  return out;
}

ScanRequest requestFor(std::vector<NamedPath> subjects, FileTypes types = {}) {
  ScanRequest r;
  r.subjects = std::move(subjects);
  r.types = std::move(types);
  return r;
}

// Case counts, and only the last extension does, so "f.ppt.bak" is out. ".ppt" is listed although
// std::filesystem would see a name without an extension there.
TEST(CoursewareScan, ExtensionsCompareExactly) {
  const struct {
    const char* name;
    bool listed;
  } cases[] = {
      {"a.ppt", true},   {"b.PPT", false}, {"c.pptx", true}, {"d.docx", false}, {"e.dps", true},
      {"f.ppt.bak", false}, {"noext", false}, {".ppt", true},
  };
  const FileTypes presentations;  // ppt, pptx, dps on
  for (const auto& c : cases) EXPECT_EQ(listsEntry(presentations, c.name), c.listed) << c.name;

  // The fifth flag turns on the user's own extension list; with usertype off, the list stays
  // filled but has no effect. The fourth flag, used below, lists any name, even one without an
  // extension.
  FileTypes user{false, false, false, false, true, {"docx", "mp4"}};
  EXPECT_TRUE(listsEntry(user, "a.docx"));
  EXPECT_TRUE(listsEntry(user, "a.mp4"));
  EXPECT_FALSE(listsEntry(user, "a.ppt"));
  user.usertype = false;
  EXPECT_FALSE(listsEntry(user, "a.docx"));
  FileTypes every{false, false, false, true, false, {}};
  EXPECT_TRUE(listsEntry(every, "anything"));
}

TEST(CoursewareScan, AFolderListsItsMatchingFilesAndEverySubfolder) {
  Tree t{"语文/a.ppt", "语文/b.PPT", "语文/c.pptx", "语文/d.docx", "语文/第一单元/e.ppt",
         "语文/空/"};
  const auto r = scanCourseware(requestFor({{"语文", t.path("语文")}}));
  ASSERT_EQ(r->subjectEntries.size(), 1u);
  const int subject = r->subjectEntries[0];
  // Sorting is by bytes, so "[" comes before the lower-case names and the expected lists have to
  // be written in that order.
  EXPECT_EQ(childNames(*r, subject),
            (std::vector<std::string>{"[空]", "[第一单元]", "a.ppt", "c.pptx"}));
  EXPECT_TRUE(r->limitMessage.empty());
  EXPECT_EQ(r->fileEntries.size(), 3u);
  // Running numbers count every file entry of the scan from 0, in the order they were found.
  for (size_t i = 0; i < r->fileEntries.size(); ++i) {
    // rfind with position 0 can match only at the start, so this tests that the caption begins
    // with its number.
    const MenuEntry& e = r->entries[static_cast<size_t>(r->fileEntries[i])];
    EXPECT_EQ(e.caption.rfind("(" + std::to_string(i) + ") ", 0), 0u) << e.caption;
    EXPECT_TRUE(fs::exists(quickopen_test::u8path(e.path))) << e.path;
  }
  EXPECT_EQ(r->folderEntries, 3u);  // the subject, 第一单元, 空
}

// The same folder gives two children here: a folder entry to open and a numbered file entry, which
// is why both "[sub]" and "sub" are expected.
TEST(CoursewareScan, EveryTypeListsFoldersAsFilesToo) {
  Tree t{"k/x.txt", "k/sub/"};
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}}, {false, false, false, true, false, {}}));
  EXPECT_EQ(childNames(*r, r->subjectEntries[0]),
            (std::vector<std::string>{"[sub]", "sub", "x.txt"}));
}

// subjectEntries run backwards through the request, so the stick, given last, comes first in the
// menu, while subjectFolders keep the order of the request.
TEST(CoursewareScan, SubjectsComeInReverseOrderWithTheStickFirst) {
  Tree t{"语文/", "数学/", "stick/课件秒开/"};
  const auto r = scanCourseware(requestFor(
      {{"语文", t.path("语文")}, {"数学", t.path("数学")}, {"课件秒开", t.path("stick/课件秒开")}}));
  std::vector<std::string> top;
  for (const int e : r->subjectEntries) top.push_back(r->entries[static_cast<size_t>(e)].caption);
  EXPECT_EQ(top, (std::vector<std::string>{"课件秒开", "数学", "语文"}));
  std::vector<std::string> folders;
  for (const auto& s : r->subjectFolders) folders.push_back(s.caption);
  EXPECT_EQ(folders, (std::vector<std::string>{"语文", "数学", "课件秒开"}));
}

TEST(CoursewareScan, MissingSubjectFoldersAreDisabledAndProgramsNeedASubject) {
  Tree t{"语文/", "bin/p.exe"};
  ScanRequest req = requestFor({{"语文", t.path("语文")}, {"英语", t.path("nowhere")}, {"空", ""}});
  // A full path is enabled only if its file exists, and for a quoted command line the quoted part
  // is what counts, without "-x". The bare name "notepad" stays enabled although no such file is
  // in the tree.
  req.software = {{"画图", t.path("bin/p.exe")},
                  {"坏的", t.path("gone/p.exe")},
                  {"带参数", "\"" + t.path("bin/p.exe") + "\" -x"},
                  {"在路径中", "notepad"}};
  const auto r = scanCourseware(req);
  std::vector<std::pair<std::string, bool>> subjects, programs;
  for (const auto& s : r->subjectFolders) subjects.emplace_back(s.caption, s.enabled);
  for (const auto& s : r->software) programs.emplace_back(s.caption, s.enabled);
  EXPECT_EQ(subjects, (std::vector<std::pair<std::string, bool>>{
                          {"语文", true}, {"英语", false}, {"空", false}}));
  EXPECT_EQ(programs, (std::vector<std::pair<std::string, bool>>{
                          {"画图", true}, {"坏的", false}, {"带参数", true}, {"在路径中", true}}));
  for (const int e : r->subjectEntries) {
    const MenuEntry& m = r->entries[static_cast<size_t>(e)];
    EXPECT_EQ(m.enabled, m.caption == "语文") << m.caption;
  }

  // The four programs are still in the request; without subjects none of them is returned.
  req.subjects.clear();
  EXPECT_TRUE(scanCourseware(req)->software.empty());
}

TEST(CoursewareScan, StopsWithItsMessageWhenFilesPassTheLimit) {
  Tree t;
  for (int i = 0; i < 4000; ++i) t.add("k/" + std::to_string(i) + ".ppt");
  t.add("later/z.ppt");
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}, {"later", t.path("later")}}));
  // The entry that passes the limit is still added before the scan stops, hence the one extra. The
  // name index must stay in step with the file entries after such a stop too.
  EXPECT_EQ(r->fileEntries.size(), kFileEntryLimit + 1);
  EXPECT_EQ(r->limitMessage, kTooManyFiles);
  // Nothing is added after the stop: not even the next subject.
  EXPECT_EQ(r->subjectEntries.size(), 1u);
  EXPECT_EQ(r->names.size(), r->fileEntries.size());
}

TEST(CoursewareScan, StopsWithItsMessageWhenFoldersPassTheLimit) {
  Tree t;
  for (int i = 0; i < 1100; ++i) t.add("k/" + std::to_string(i) + "/");
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}}));
  // The count includes the subject itself: one subject plus kFolderEntryLimit children makes the
  // limit plus one, so the children alone stand exactly at the limit.
  EXPECT_EQ(r->folderEntries, kFolderEntryLimit + 1);
  EXPECT_EQ(r->limitMessage, kTooManyFolders);
  EXPECT_EQ(r->entries[static_cast<size_t>(r->subjectEntries[0])].children.size(), kFolderEntryLimit);
}

// All the subjects point at one empty folder, so the limit is reached by the subjects' own
// entries, not by anything found below them.
TEST(CoursewareScan, ThousandsOfSubjectsStopAtTheFolderLimit) {
  Tree t{"k/"};
  std::vector<NamedPath> subjects;
  for (int i = 0; i < 5000; ++i) subjects.push_back({"s" + std::to_string(i), t.path("k")});
  const auto r = scanCourseware(requestFor(subjects));
  EXPECT_EQ(r->subjectEntries.size(), kFolderEntryLimit + 1);
  EXPECT_EQ(r->limitMessage, kTooManyFolders);
}

TEST(CoursewareScan, ALinkBackToAParentIsListedButNotEntered) {
  Tree t{"k/a.ppt", "k/sub/b.ppt"};
  std::error_code ec;
  fs::create_directory_symlink(t.dir.path() / "k", t.dir.path() / "k/sub/loop", ec);
  // Creating links can need special rights, on Windows for example, so a refusal skips the test.
  if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
  fs::create_directory_symlink(t.dir.path() / "nowhere", t.dir.path() / "k/dangling", ec);
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}}));
  EXPECT_TRUE(r->limitMessage.empty());
  // Entering the loop would find a.ppt again through k/sub/loop and raise this count. The dangling
  // link must not show up among the subject's children below.
  EXPECT_EQ(r->fileEntries.size(), 2u);
  int sub = -1;
  for (const int c : r->entries[static_cast<size_t>(r->subjectEntries[0])].children) {
    if (r->entries[static_cast<size_t>(c)].caption == "sub") sub = c;
  }
  // Stops the test before -1 could be used as an index.
  ASSERT_GE(sub, 0);
  EXPECT_EQ(childNames(*r, sub), (std::vector<std::string>{"[loop]", "b.ppt"}));
  EXPECT_EQ(childNames(*r, r->subjectEntries[0]), (std::vector<std::string>{"[sub]", "a.ppt"}));
}

TEST(CoursewareScan, ASubjectInsideAnotherIsNotListedTwice) {
  Tree t{"k/a.ppt", "k/math/b.ppt"};
  const auto r = scanCourseware(requestFor({{"数学", t.path("k/math")}, {"全部", t.path("k")}}));
  // b.ppt is counted once. Subjects are listed in reverse, so entry 0 is 全部 and entry 1 is 数学.
  EXPECT_EQ(r->fileEntries.size(), 2u);
  // 全部 holds a.ppt only: its math folder is the subject 数学, already listed.
  EXPECT_EQ(childNames(*r, r->subjectEntries[0]), (std::vector<std::string>{"a.ppt"}));
  EXPECT_EQ(childNames(*r, r->subjectEntries[1]), (std::vector<std::string>{"b.ppt"}));
}

TEST(CoursewareScan, ACancelledScanSaysSo) {
  Tree t{"k/a.ppt"};
  // The flag is set before the scan starts; a result still comes back, marked as cancelled and
  // without files.
  std::atomic<bool> cancel{true};
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}}), &cancel);
  EXPECT_TRUE(r->cancelled);
  EXPECT_TRUE(r->fileEntries.empty());
}

TEST(CoursewareScan, OddNamesArriveUnchangedAndAreIndexed) {
#ifdef _WIN32
  // Windows refuses double quotes in names, and a long name under the temporary folder would
  // pass the old path length limit.
  const std::string names[] = {"R&D.ppt", "-rf.ppt", " blank .ppt", std::string(120, 'x') + ".ppt",
                               "𠀀字.ppt"};
#else
  // The long name has 250 characters with its extension, just under the 255 bytes that common file
  // systems allow.
  const std::string names[] = {"R&D.ppt", "say \"hi\".ppt", "-rf.ppt", " blank .ppt",
                               std::string(246, 'x') + ".ppt", "𠀀字.ppt"};
#endif
  Tree t;
  for (const auto& n : names) t.add("k/" + n);
  const auto r = scanCourseware(requestFor({{"k", t.path("k")}}));
  std::vector<std::string> want(std::begin(names), std::end(names));
  std::sort(want.begin(), want.end());
  EXPECT_EQ(childNames(*r, r->subjectEntries[0]), want);
  // A lower-case query finds "R&D.ppt", so the index ignores case and holds the plain name, not
  // one with a doubled ampersand.
  EXPECT_EQ(r->names.find("r&d", 10).size(), 1u);
}

// Menus take a single & as the mark of a shortcut key and show a doubled one as a plain &. Each is
// doubled, even in text that already has a pair.
TEST(MenuText, DoublesAmpersandsOnly) {
  EXPECT_EQ(menuText("(0) R&D.ppt"), "(0) R&&D.ppt");
  EXPECT_EQ(menuText("&&"), "&&&&");
  EXPECT_EQ(menuText("第一课.ppt"), "第一课.ppt");
}

// Without quotes nothing is split at blanks, so a path with spaces stays whole. If the closing
// quote is absent, everything after the opening one is taken.
TEST(ProgramPart, TakesTheQuotedProgramOrTheWholeLine) {
  EXPECT_EQ(programPart("\"C:\\Program Files\\a.exe\" -x"), "C:\\Program Files\\a.exe");
  EXPECT_EQ(programPart("C:\\Program Files\\a.exe"), "C:\\Program Files\\a.exe");
  EXPECT_EQ(programPart("\"unterminated"), "unterminated");
}

}  // namespace
