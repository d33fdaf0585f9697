// The system's answers for the data folder's choice, from this system's backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/user_folders.h"
#include "../common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(UserFolders, CreatingFilesIsProbedWithoutLeavingAnything) {
  testing_util::TempDir tmp;
  const std::unique_ptr<platform::UserFolders> system = platform::createUserFolders();
  const fs::path folder = tmp / "晴川 讲台通";
  fs::create_directories(folder);
  // The unnamed stream is destroyed at the end of this statement, which closes it, so the file is
  // on disk before the probe runs.
  std::ofstream(tmp.path() / "a file") << "x";
  struct Case {
    const char* what;
    fs::path folder;
    bool canCreate;
  };
  // The last two rows differ in cause: one path does not exist, the other exists but cannot
  // contain files. Both must answer false and not throw.
  const Case cases[] = {
      {"a folder of ours", folder, true},
      {"a folder that does not exist", tmp.path() / "missing", false},
      {"a file, not a folder", tmp.path() / "a file", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(system->canCreateFilesIn(c.folder), c.canCreate) << c.what;
  }
  // This is the one folder where creating succeeds, so a probe file left behind would show up
  // here.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST(UserFolders, TheSystemsFolders) {
  const std::unique_ptr<platform::UserFolders> system = platform::createUserFolders();
#ifdef _WIN32
  const fs::path local = system->localAppData();
  EXPECT_TRUE(local.is_absolute()) << local.string();
  EXPECT_TRUE(fs::is_directory(local)) << local.string();
  const std::vector<fs::path> programs = system->programsFolders();
  // Stops the test on an empty list, since the loop below would then pass without checking
  // anything.
  ASSERT_FALSE(programs.empty());
  for (const fs::path& p : programs) EXPECT_TRUE(fs::is_directory(p)) << p.string();
#else
  // Linux keeps per-user data under the XDG data folder, and nothing counts as a read-only
  // programs folder.
  EXPECT_EQ(system->localAppData(), fs::path());
  EXPECT_TRUE(system->programsFolders().empty());
#endif
}

}  // namespace
