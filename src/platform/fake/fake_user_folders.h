#pragma once
// The user's folders as a test sets them, and a record of the folders asked about.
#include <filesystem>
#include <set>
#include <vector>

#include "platform/user_folders.h"

namespace platform {

class FakeUserFolders final : public UserFolders {
 public:
  std::filesystem::path localAppDataFolder;
  std::vector<std::filesystem::path> programs;
  std::set<std::filesystem::path> writable;   // folders in which files can be created
  std::vector<std::filesystem::path> probed;  // every folder canCreateFilesIn was asked about

  std::filesystem::path localAppData() override { return localAppDataFolder; }
  std::vector<std::filesystem::path> programsFolders() override { return programs; }
  bool canCreateFilesIn(const std::filesystem::path& folder) override {
    probed.push_back(folder);
    return writable.count(folder) > 0;
  }
};

}  // namespace platform
