// Where the teacher's data lives: beside the program, or per user for a package install.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "common/path_utf8.h"
#include "../common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFolder, ChoiceByInstallLayout) {
  testing_util::TempDir tmp;
  const fs::path installed = tmp.path() / "usr";
  fs::create_directories(installed / "bin");
  fs::create_directories(installed / "share" / "jiangtaitong");
  const fs::path portable = tmp.path() / "stick" / "讲台通";
  fs::create_directories(portable);
  const fs::path lonelyBin = tmp.path() / "opt" / "bin";  // a bin folder without defaults
  fs::create_directories(lonelyBin);

  struct Case {
    const char* what;
    app::DataFolderInputs in;
    fs::path folder;
    fs::path defaults;
  };
  // Absolute on every system (on Windows "/home/t" is not).
  const std::string home = common::pathToUtf8(tmp.path() / "home");
  const std::string xdg = common::pathToUtf8(tmp.path() / "xdg");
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

TEST(DataFolder, SeedsOnceAndNeverOverwritesTheTeachersFiles) {
  testing_util::TempDir tmp;
  const fs::path defaults = tmp.path() / "share";
  writeFile(defaults / "class.ini", "default roster");
  writeFile(defaults / "wallpaper" / "dusk.jpg", "jpeg");
  const app::DataFolderChoice choice{tmp.path() / "home" / "jiangtaitong", defaults};

  ASSERT_EQ(app::seedDataFolder(choice), "");
  EXPECT_EQ(readFile(choice.folder / "class.ini"), "default roster");
  EXPECT_EQ(readFile(choice.folder / "wallpaper" / "dusk.jpg"), "jpeg");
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
  writeFile(defaults / "class.ini", "default roster");
  // The folder's parent is a file: nothing can be made under it.
  writeFile(tmp.path() / "blocked", "a file");
  const app::DataFolderChoice choice{tmp.path() / "blocked" / "jiangtaitong", defaults};
  const std::string error = app::seedDataFolder(choice);
  EXPECT_NE(error.find("无法建立数据文件夹"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(choice.folder));

  // Missing defaults: a clear message too, and no empty folder that would hide them later.
  const app::DataFolderChoice gone{tmp.path() / "home" / "jiangtaitong", tmp.path() / "missing"};
  EXPECT_NE(app::seedDataFolder(gone), "");
  EXPECT_FALSE(fs::exists(gone.folder));
}

}  // namespace
