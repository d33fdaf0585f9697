/*
 * Settings, named paths, recent items and the subject list are written to files in a temporary
 * folder, then read back or compared byte for byte. Most functions take a `common::IniFile` on
 * kejian.ini and touch their own sections of it; the subject list has a separate text file.
 * Writers return a result whose `ok` or `outcome` the tests check before they trust what was
 * stored.
 */
#include "quickopen/quickopen_settings.h"

#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "tree_fixture.h"

namespace {

using namespace quickopen;
using quickopen_test::readBytes;
using quickopen_test::TempDir;
using quickopen_test::writeBytes;

// The files hold text in the legacy code page while the literals here are UTF-8, so expected and
// prepared bytes both pass through this conversion.
std::string gbk(const std::string& utf8) { return common::toLegacy(utf8); }

TEST(QuickOpenSettings, AMissingFileGivesEveryDefault) {
  TempDir dir;
  const Settings s = loadSettings(common::IniFile(dir / "kejian.ini"));
  EXPECT_TRUE(s.tiebian);
  EXPECT_TRUE(s.touming);
  EXPECT_EQ(s.toumingvalue, 40);
  // With no stored position the launcher goes to half the screen's size: 1920 / 2 = 960 across and
  // 1080 / 2 = 540 down.
  EXPECT_EQ(resolvedLeft(s, 1920), 960);
  EXPECT_EQ(resolvedTop(s, 1080), 540);
  EXPECT_TRUE(s.fonefileautoopen);
  EXPECT_TRUE(s.ppt && s.pptx && s.dps);
  EXPECT_FALSE(s.everytype || s.usertype);
  EXPECT_EQ(s.usertypestr, "docx exe swf doc jpg mp3 avi wmv mp4 xls xlsx flv ");
#ifdef _WIN32
  EXPECT_EQ(s.pptopensoft,
            "C:\\Users\\Administrator\\AppData\\Local\\Kingsoft\\WPS Office\\ksolaunch.exe");
#else
  EXPECT_EQ(s.pptopensoft, "");  // the desktop's program for presentations
#endif
}

TEST(QuickOpenSettings, ReadsStoredValuesAndFallsBackOnBadOnes) {
  TempDir dir;
  // Good and bad values are mixed on purpose: one bad entry falls back by itself and does not
  // spoil its neighbours. `left=abc` is replaced while `top=12` beside it is kept.
  writeBytes(dir / "kejian.ini",
             gbk("[info]\r\ntiebian=0\r\ntoumingvalue=300\r\ntop=12\r\nleft=abc\r\n"
                 "pptopensoft=D:\\演示\\p.exe\r\n[filetype]\r\nppt=0\r\neverytype=1\r\n"
                 "usertypestr=mp4\r\n"));
  const Settings s = loadSettings(common::IniFile(dir / "kejian.ini"));
  EXPECT_FALSE(s.tiebian);
  EXPECT_EQ(s.toumingvalue, 255);  // an opacity beyond the scale is its end
  EXPECT_EQ(resolvedTop(s, 1080), 12);
  EXPECT_EQ(resolvedLeft(s, 1920), 960);  // unreadable: centred
  EXPECT_EQ(s.pptopensoft, "D:\\演示\\p.exe");
  EXPECT_FALSE(s.ppt);
  EXPECT_TRUE(s.everytype);
  EXPECT_EQ(s.usertypestr, "mp4");
}

TEST(QuickOpenSettings, TheDialogsOptionsGoIntoTheirSectionsInOneWrite) {
  TempDir dir;
  writeBytes(dir / "kejian.ini", gbk("[subject]\r\n语文=D:\\课件\\语文\r\n"));
  common::IniFile ini(dir / "kejian.ini");
  Settings s = defaultSettings();
  s.tiebian = false;
  s.toumingvalue = 120;
  s.everytype = true;
  s.pptopensoft = "D:\\p.exe";
  s.usertypestr = "mp4 ";
  ASSERT_TRUE(saveOptions(ini, s).ok);
  // The comparison covers the whole file, so it also fixes the order of the keys and shows that
  // the [subject] section survives. The blank after "mp4 " is not stored. The position and
  // `fonefileautoopen` are absent because `saveOptions` leaves them to the two writers called
  // next.
  EXPECT_EQ(readBytes(dir / "kejian.ini"),
            gbk("[subject]\r\n语文=D:\\课件\\语文\r\n[info]\r\ntiebian=0\r\ntouming=1\r\n"
                "toumingvalue=120\r\npptopensoft=D:\\p.exe\r\n[filetype]\r\nppt=1\r\npptx=1\r\n"
                "dps=1\r\neverytype=1\r\nusertype=0\r\nusertypestr=mp4\r\n"));
  ASSERT_TRUE(savePosition(ini, 7, 9).ok);
  ASSERT_TRUE(saveOneFileAutoOpen(ini, false).ok);
  const Settings back = loadSettings(ini);
  EXPECT_EQ(back.left, 7);
  EXPECT_EQ(back.top, 9);
  EXPECT_FALSE(back.fonefileautoopen);
  // The two later writers change their own keys and must not undo the options saved before them.
  EXPECT_EQ(back.toumingvalue, 120);
}

TEST(QuickOpenSettings, UserTypesSplitAtBlanksSkippingEmptyPieces) {
  const struct {
    const char* text;
    std::vector<std::string> types;
  } cases[] = {
      {"docx  mp4 ", {"docx", "mp4"}},
      {"", {}},
      {"   ", {}},
      {" jpg", {"jpg"}},
      {"docx exe swf doc jpg mp3 avi wmv mp4 xls xlsx flv ",
       {"docx", "exe", "swf", "doc", "jpg", "mp3", "avi", "wmv", "mp4", "xls", "xlsx", "flv"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitUserTypes(c.text), c.types) << c.text;
}

// A name becomes the key of an ini line, so text that would break or change the line is refused:
// "=", a leading "[", ";" or blank, a line break, or nothing at all.
TEST(QuickOpenSettings, NamesAreRefusedWhenTakenInAnyCaseOrNotStorable) {
  TempDir dir;
  common::IniFile ini(dir / "kejian.ini");
  EXPECT_EQ(addNamedPath(ini, kSubjectSection, "Math", "D:\\m").outcome, AddName::Added);
  const struct {
    const char* name;
    AddName outcome;
  } cases[] = {
      {"Math", AddName::Duplicate}, {"MATH", AddName::Duplicate}, {"a=b", AddName::Unstorable},
      {"[x]", AddName::Unstorable}, {";x", AddName::Unstorable},   {" x", AddName::Unstorable},
      {"", AddName::Unstorable},    {"a\nb", AddName::Unstorable}, {"语文", AddName::Added},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addNamedPath(ini, kSubjectSection, c.name, "D:\\other").outcome, c.outcome) << c.name;
  }
  // The refused duplicates were given "D:\\other", yet "Math" still has its first path.
  EXPECT_EQ(readNamedPaths(ini, kSubjectSection),
            (std::vector<NamedPath>{{"Math", "D:\\m"}, {"语文", "D:\\other"}}));
  // The lookup ignores case just as the duplicate check does, so two names differing in case alone
  // could not be told apart.
  EXPECT_EQ(lookUpNamedPath(ini, kSubjectSection, "math"), "D:\\m");
  ASSERT_TRUE(removeNamedPath(ini, kSubjectSection, "Math").ok);
  EXPECT_EQ(readNamedPaths(ini, kSubjectSection), (std::vector<NamedPath>{{"语文", "D:\\other"}}));
}

TEST(QuickOpenSettings, AFileThatCannotBeReadIsNotWrittenOver) {
  TempDir dir;
  std::filesystem::create_directory(dir / "kejian.ini");  // exists, cannot be read as a file
  common::IniFile ini(dir / "kejian.ini");
  // An unreadable file must not be taken for an empty one: writing then would replace all its
  // entries with this single name. The failure comes with an error text for the user.
  const AddNameResult r = addNamedPath(ini, kSoftwareSection, "画图", "C:\\mspaint.exe");
  EXPECT_EQ(r.outcome, AddName::WriteFailed);
  EXPECT_FALSE(r.error.empty());
}

TEST(RecentLists, AnOpenedFileAndItsFolderGoToTheTopOnceAndElevenAreStored) {
  TempDir dir;
  writeBytes(dir / "kejian.ini",
             gbk("[recentfile]\r\n0=D:\\a\\old.ppt\r\n[recentdir]\r\n0=D:\\a\\\r\n"));
  common::IniFile ini(dir / "kejian.ini");
  RecentLists recent = loadRecent(ini);
  ASSERT_EQ(recent.files, std::vector<std::string>{"D:\\a\\old.ppt"});
  // Twelve files on top of the stored one make 13 in memory. The file keeps the newest eleven,
  // "11.ppt" down to "1.ppt", so "0.ppt" and "old.ppt" are dropped there.
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(recordOpenedFile(ini, recent, "D:\\b\\" + std::to_string(i) + ".ppt").ok);
  }
  ASSERT_TRUE(recordOpenedFile(ini, recent, "D:\\b\\3.ppt").ok);  // present: stays where it is
  EXPECT_EQ(recent.files.size(), 13u);
  EXPECT_EQ(recent.files.front(), "D:\\b\\11.ppt");
  // All twelve files share one folder, which is listed once and stands above the older one.
  EXPECT_EQ(recent.folders, (std::vector<std::string>{"D:\\b\\", "D:\\a\\"}));
  const RecentLists stored = loadRecent(ini);
  ASSERT_EQ(stored.files.size(), 11u);
  EXPECT_EQ(stored.files.front(), "D:\\b\\11.ppt");
  EXPECT_EQ(stored.files.back(), "D:\\b\\1.ppt");
  EXPECT_EQ(stored.folders, recent.folders);

  // Noting the same folder twice adds one row: two folders become three, with the new one on top.
  noteOpenedFolder(recent, "D:\\c");
  noteOpenedFolder(recent, "D:\\c");
  EXPECT_EQ(recent.folders.front(), "D:\\c");
  EXPECT_EQ(recent.folders.size(), 3u);
  EXPECT_EQ(loadRecent(ini).folders.size(), 2u);  // folders opened from the menu are not stored
}

// Both kinds of separator are recognised, and a bare file name has an empty folder part.
TEST(RecentLists, FolderPartKeepsItsSeparator) {
  EXPECT_EQ(folderPart("D:\\课件\\a.ppt"), "D:\\课件\\");
  EXPECT_EQ(folderPart("/home/t/a.ppt"), "/home/t/");
  EXPECT_EQ(folderPart("a.ppt"), "");
}

TEST(SubjectList, IsReadAndWrittenInTheLegacyCodePageWithCrLf) {
  TempDir dir;
  // A missing file is not an error here; it simply gives an empty list.
  EXPECT_TRUE(loadSubjectList(dir / "subjectlist.txt").empty());
  ASSERT_TRUE(saveSubjectList(dir / "subjectlist.txt", {"数学", "物理"}).ok);
  EXPECT_EQ(readBytes(dir / "subjectlist.txt"), gbk("数学\r\n物理\r\n"));
  const auto list = loadSubjectList(dir / "subjectlist.txt");
  EXPECT_TRUE(listsSubject(list, "物理"));
  EXPECT_FALSE(listsSubject(list, "语文"));
  // An empty subject is not listed even when the list holds an empty entry, so a lesson without a
  // subject cannot match a blank line.
  EXPECT_FALSE(listsSubject({""}, ""));
}

}  // namespace
