#pragma once
// What the choice of the data folder asks of the system: the user's own folder for programs'
// data, the folders into which programs are installed for every user, and whether this user may
// create files in a folder. One backend per system (win/user_folders_win.cpp,
// linux/user_folders_linux.cpp) and a fake for tests (fake/fake_user_folders.h). The data folder
// is chosen before anything else starts, so this is a small role of its own, not a part of
// Platform.
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class UserFolders {
 public:
  UserFolders() = default;
  UserFolders(const UserFolders&) = delete;
  UserFolders& operator=(const UserFolders&) = delete;
  virtual ~UserFolders() = default;

  // The user's folder for programs' local data: %LOCALAPPDATA% on Windows. Empty where the
  // system has none of its own (on Linux the XDG data folder serves instead).
  virtual std::filesystem::path localAppData() = 0;
  // The folders into which programs are installed for every user of the machine
  // (%ProgramFiles%, %ProgramFiles(x86)% on Windows); none on Linux.
  virtual std::vector<std::filesystem::path> programsFolders() = 0;
  // Whether this user may create a file in `folder` now: a file is made there and removed at
  // once. The user's rights, a read-only medium and a missing folder all give false.
  virtual bool canCreateFilesIn(const std::filesystem::path& folder) = 0;
};

// This system's backend.
std::unique_ptr<UserFolders> createUserFolders();

}  // namespace platform
