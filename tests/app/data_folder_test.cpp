// Where the teacher's data lives: beside the program, or per user for a package install.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "common/path_utf8.h"
#include "platform/fake/fake_user_folders.h"
#include "../common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first, because an output stream creates a file but not the
// folders above it. An existing file is replaced whole, which is how the seeding test puts the
// teacher's own roster over the default. Binary mode keeps the bytes as given.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// fails when the file is missing.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, ChoiceByInstallLayout) {
  testing_util::TempDir tmp;
  const fs::path installed = tmp.path() / "usr";
  fs::create_directories(installed / "bin");
  // This folder beside bin is what makes the layout count as installed. lonelyBin below has the
  // right name but no such neighbour, so it must be treated as a portable copy.
  fs::create_directories(installed / "share" / "jiangtaitong");
  const fs::path portable = tmp.path() / "stick" / "讲台通";
  fs::create_directories(portable);
  const fs::path lonelyBin = tmp.path() / "opt" / "bin";  // a bin folder without defaults
  fs::create_directories(lonelyBin);

  struct Case {
    const char* what;
    // Filled by position in the cases: the --data-dir option, the program's folder, XDG_DATA_HOME,
    // the home folder. Reordering the fields of DataFolderInputs would change what these rows
    // mean.
    app::DataFolderInputs in;
    fs::path folder;
    // Empty means there is nothing to seed from: the data is used where it lies.
    fs::path defaults;
  };
  // Absolute on every system (on Windows "/home/t" is not).
  const std::string home = common::pathToUtf8(tmp.path() / "home");
  const std::string xdg = common::pathToUtf8(tmp.path() / "xdg");
  // The fallback below the home folder, expected both when XDG_DATA_HOME is empty and when it is
  // relative, as with "data".
  const fs::path homeData = fs::path(tmp.path() / "home" / ".local" / "share" / "jiangtaitong");
  const Case cases[] = {
      {"portable copy: its own folder", {"", portable, xdg, home}, portable, {}},
      {"a bin folder without defaults is a portable copy", {"", lonelyBin, "", home}, lonelyBin, {}},
      {"--data-dir wins", {"/srv/jt", installed / "bin", xdg, home}, "/srv/jt", {}},
      {"installed, XDG_DATA_HOME set",
       {"", installed / "bin", xdg, home},
       tmp.path() / "xdg" / "jiangtaitong", installed / "share" / "jiangtaitong"},
      {"installed, XDG_DATA_HOME relative counts as unset",
       {"", installed / "bin", "data", home}, homeData, installed / "share" / "jiangtaitong"},
      {"installed, no XDG_DATA_HOME",
       {"", installed / "bin", "", home}, homeData, installed / "share" / "jiangtaitong"},
      {"installed, no home at all: the defaults, read only", {"", installed / "bin", "", ""},
       installed / "bin", {}},
  };
  // Compared in one spelling: on Windows "/home/t" / ".local" is written with a backslash.
  auto same = [](const fs::path& p) {
    // lexically_normal works on the text alone and never asks the disk, so folders that do not
    // exist, such as /srv/jt, can be compared too.
    std::string s = common::pathToUtf8(p.lexically_normal());
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
  };
  for (const Case& c : cases) {
    const app::DataFolderChoice got = app::chooseDataFolder(c.in);
    EXPECT_EQ(same(got.folder), same(c.folder)) << c.what;
    EXPECT_EQ(same(got.defaults), same(c.defaults)) << c.what;
  }
}

// Seeding is all or nothing for a folder: once it is there, a second call does not even fill in a
// single missing file. Otherwise a wallpaper the teacher deleted would come back at the next
// start.
TEST(DataFolder, SeedsOnceAndNeverOverwritesTheTeachersFiles) {
  testing_util::TempDir tmp;
  const fs::path defaults = tmp.path() / "share";
  writeFile(defaults / "class.ini", "default roster");
  writeFile(defaults / "wallpaper" / "dusk.jpg", "jpeg");
  // Not even the parent "home" exists yet, so seeding has to make the whole path.
  const app::DataFolderChoice choice{tmp.path() / "home" / "jiangtaitong", defaults};

  // An empty string means success; anything else is the message for the teacher. The checks below
  // need the copies, so the test stops here on failure.
  ASSERT_EQ(app::seedDataFolder(choice), "");
  EXPECT_EQ(readFile(choice.folder / "class.ini"), "default roster");
  EXPECT_EQ(readFile(choice.folder / "wallpaper" / "dusk.jpg"), "jpeg");
  // No sibling with the ".new" ending may be left beside the finished folder.
  EXPECT_FALSE(fs::exists(tmp.path() / "home" / "jiangtaitong.new"));

  // The teacher's own roster, and a default removed on purpose: a later start changes nothing.
  writeFile(choice.folder / "class.ini", "my roster");
  fs::remove(choice.folder / "wallpaper" / "dusk.jpg");
  ASSERT_EQ(app::seedDataFolder(choice), "");
  EXPECT_EQ(readFile(choice.folder / "class.ini"), "my roster");
  EXPECT_FALSE(fs::exists(choice.folder / "wallpaper" / "dusk.jpg"));
}

TEST(DataFolder, SeedingThatCannotWriteSaysSoAndLeavesNothingHalfMade) {
  testing_util::TempDir tmp;
  const fs::path defaults = tmp.path() / "share";
  // The defaults are good here, so the failure can only come from the destination.
  writeFile(defaults / "class.ini", "default roster");
  // The folder's parent is a file: nothing can be made under it.
  writeFile(tmp.path() / "blocked", "a file");
  const app::DataFolderChoice choice{tmp.path() / "blocked" / "jiangtaitong", defaults};
  const std::string error = app::seedDataFolder(choice);
  EXPECT_NE(error.find("无法建立数据文件夹"), std::string::npos) << error;
  // A path below a plain file counts as not found rather than as an error, so exists returns false
  // here and does not throw.
  EXPECT_FALSE(fs::exists(choice.folder));

  // Missing defaults: a clear message too, and no empty folder that would hide them later.
  const app::DataFolderChoice gone{tmp.path() / "home" / "jiangtaitong", tmp.path() / "missing"};
  EXPECT_NE(app::seedDataFolder(gone), "");
  EXPECT_FALSE(fs::exists(gone.folder));
}

// Installed for every user of a Windows PC (the MSI package): the program's folder in the
// system's programs folder, where a teacher may not write.
TEST(DataFolder, InstalledForEveryUserKeepsEachUsersDataInTheirOwnFolder) {
  testing_util::TempDir tmp;
  const fs::path program = tmp.path() / "Program Files" / "晴川讲台通";
  const fs::path local = tmp.path() / "users" / "t" / "AppData" / "Local";
  // The name is kept as UTF-8 and has to go through pathFromUtf8: a path built straight from a
  // narrow string would be read in the local code page on Windows.
  const fs::path perUser = local / common::pathFromUtf8(app::kLocalDataFolderName);
  struct Case {
    const char* what;
    std::string dataDir;
    fs::path localAppData;
    bool installedReadOnly;
    fs::path folder, defaults;
  };
  const Case cases[] = {
      {"read-only install: the user's own folder, seeded from the program's", "", local, true,
       perUser, program},
      {"writable (an administrator's PC, a portable copy): the program's folder", "", local,
       false, program, {}},
      {"no %LOCALAPPDATA%: the program's folder, read only", "", {}, true, program, {}},
      {"a relative %LOCALAPPDATA% is none", "", "AppData", true, program, {}},
      {"--data-dir wins", common::pathToUtf8(tmp.path() / "d"), local, true, tmp.path() / "d", {}},
  };
  for (const Case& c : cases) {
    // XDG_DATA_HOME and the home folder keep their initial values, so the rows differ only in the
    // option, %LOCALAPPDATA% and the read-only flag.
    app::DataFolderInputs in;
    in.dataDirOption = c.dataDir;
    in.programFolder = program;
    in.localAppData = c.localAppData;
    in.installedReadOnly = c.installedReadOnly;
    const app::DataFolderChoice got = app::chooseDataFolder(in);
    EXPECT_EQ(got.folder, c.folder) << c.what;
    EXPECT_EQ(got.defaults, c.defaults) << c.what;
    // The school's settings are beside the program whichever folder holds the data.
    EXPECT_EQ(got.deployment, program / "deploy.ini") << c.what;
  }
}

// The question is settled in two steps: does the program lie inside one of the system's programs
// folders, and only then, can its folder be written. A write-protected stick fails the first step,
// so it answers false although it is not writable.
TEST(DataFolder, OnlyAProgramInsideTheProgramsFolderIsProbed) {
  testing_util::TempDir tmp;
  const fs::path programs = tmp.path() / "Program Files";
  const fs::path programsX86 = tmp.path() / "Program Files (x86)";
  struct Case {
    const char* what;
    fs::path programFolder;
    bool writable;
    bool installedReadOnly;
    bool probed;
  };
  const Case cases[] = {
      {"installed, read-only", programs / "晴川讲台通", false, true, true},
      {"installed, writable", programs / "晴川讲台通", true, false, true},
      {"installed into the 32-bit programs folder", programsX86 / "晴川讲台通", false, true, true},
      {"installed deeper down", programs / "学校" / "晴川讲台通", false, true, true},
      {"a write-protected stick keeps its own folder", tmp.path() / "U盘" / "晴川讲台通", false,
       false, false},
      {"a folder whose name only begins like the programs folder",
       tmp.path() / "Program Files Old" / "晴川讲台通", false, false, false},
  };
  for (const Case& c : cases) {
    // A new fake for each row, so that probed starts empty and shows this row's probe alone.
    platform::FakeUserFolders system;
    system.programs = {programs, programsX86};
    // The fake lets only the folders in this set be written; a row without an entry acts as
    // read-only.
    if (c.writable) system.writable.insert(c.programFolder);
    EXPECT_EQ(app::installedReadOnly(c.programFolder, system), c.installedReadOnly) << c.what;
    EXPECT_EQ(!system.probed.empty(), c.probed) << c.what;
  }

  // With --data-dir nothing is probed; without, the system's answers reach the choice.
  platform::FakeUserFolders system;
  // The program's folder is not put into writable, so a probe, if made, finds it read-only.
  system.programs = {programs};
  system.localAppDataFolder = tmp.path() / "Local";
  app::DataFolderInputs withOption;
  withOption.dataDirOption = common::pathToUtf8(tmp.path() / "d");
  withOption.programFolder = programs / "晴川讲台通";
  app::addSystemFolders(withOption, system);
  // The program lies inside the programs folder here, so it is the option alone that holds the
  // probe back.
  EXPECT_TRUE(system.probed.empty());
  app::DataFolderInputs plain;
  plain.programFolder = programs / "晴川讲台通";
  app::addSystemFolders(plain, system);
  EXPECT_TRUE(plain.installedReadOnly);
  EXPECT_EQ(plain.localAppData, tmp.path() / "Local");
}

TEST(DataFolder, LiesWithinComparesWholeNames) {
  // Only an absolute starting point: none of the folders below is created, because the comparison
  // needs just the names.
  const fs::path root = fs::temp_directory_path();
  struct Case {
    fs::path folder, parent;
    bool within;
  };
  // The rules in these rows: a folder lies within itself, case is ignored, ".." is resolved first
  // ("Program Files/../a" is just "a", outside), a name must match whole, and an empty parent
  // contains nothing.
  const Case cases[] = {
      {root / "Program Files" / "a", root / "Program Files", true},
      {root / "Program Files", root / "Program Files", true},
      {root / "PROGRAM FILES" / "a", root / "Program Files", true},
      {root / "Program Files" / "x" / ".." / "a", root / "Program Files", true},
      {root / "Program Files" / ".." / "a", root / "Program Files", false},
      {root / "Program Files2" / "a", root / "Program Files", false},
      {root / "Program", root / "Program Files", false},
      {root / "a", fs::path(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::liesWithin(c.folder, c.parent), c.within)
        << common::pathToUtf8(c.folder) << " in " << common::pathToUtf8(c.parent);
  }
}

TEST(DataFolder, SeedingFromTheProgramsFolderCopiesOnlyTheData) {
  testing_util::TempDir tmp;
  const fs::path program = tmp.path() / "晴川讲台通";
  struct File {
    const char* path;
    // True when the file belongs in the teacher's folder, false when it is part of the program or
    // the school's.
    bool data;
  };
  const File files[] = {
      {"classbell.exe", false},
      {"Qt6Core.dll", false},
      {"LIBSTDC++-6.DLL", false},
      {"platforms/qwindows.dll", false},
      {"translations/qtbase_zh_CN.qm", false},
      {"deploy.ini", false},
      {"使用说明.txt", false},
      {"春季时间表", true},
      {"class.ini", true},
      {"hint.wav", true},
      {"icon1.ico", true},
      {"wallpaper/dusk.jpg", true},
      {"wallpaper/deploy.ini", true},  // only the one beside the program is the school's
  };
  // Each file holds its own path as text, so a copy also proves which source it came from.
  for (const File& f : files) writeFile(program / common::pathFromUtf8(f.path), f.path);
  const app::DataFolderChoice choice{tmp.path() / "Local" / "晴川讲台通", program, {}};
  ASSERT_EQ(app::seedDataFolder(choice), "");
  for (const File& f : files) {
    const fs::path copy = choice.folder / common::pathFromUtf8(f.path);
    // Checked both ways: data must arrive, and program files must stay behind.
    EXPECT_EQ(fs::exists(copy), f.data) << f.path;
    if (f.data) {
      EXPECT_EQ(readFile(copy), f.path);
    }
  }
  // Folders that held only program files are not made.
  EXPECT_FALSE(fs::exists(choice.folder / "platforms"));
  EXPECT_FALSE(fs::exists(choice.folder / "translations"));
  // The program's folder is as it was.
  for (const File& f : files) EXPECT_TRUE(fs::exists(program / common::pathFromUtf8(f.path)));
}

}  // namespace
