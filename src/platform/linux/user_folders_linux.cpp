#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/user_folders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Linux installs keep the data under the XDG data folder (app/data_folder.h); there is no
// system folder of programs here that a teacher could not write into by accident.
class LinuxUserFolders final : public UserFolders {
 public:
  fs::path localAppData() override { return {}; }
  std::vector<fs::path> programsFolders() override { return {}; }

  bool canCreateFilesIn(const fs::path& folder) override {
    const fs::path probe = folder / (".jt-write-test-" + std::to_string(getpid()));
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
  }
};

}  // namespace

std::unique_ptr<UserFolders> createUserFolders() { return std::make_unique<LinuxUserFolders>(); }

}  // namespace platform
