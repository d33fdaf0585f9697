#pragma once
// The file-system calls that may wait for a long time: a picture folder on the school's server
// that stopped answering, a dying USB stick. Code that must not wait (the window thread) hands
// them to a TimeLimitedWork; tests put a folder access in that blocks until they release it.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "common/io_result.h"

namespace common {

class FolderAccess {
 public:
  virtual ~FolderAccess() = default;
  // The regular files directly in `folder`, in no particular order; nothing when the folder
  // cannot be listed (missing, removed, unreadable).
  virtual std::optional<std::vector<std::filesystem::path>> files(
      const std::filesystem::path& folder) = 0;
  virtual bool isFolder(const std::filesystem::path& path) = 0;
  virtual bool exists(const std::filesystem::path& path) = 0;
  // Creates one folder (its parent must exist); an existing folder is a failure.
  virtual IoResult createFolder(const std::filesystem::path& folder) = 0;
};

// The folders as the system has them.
std::shared_ptr<FolderAccess> systemFolderAccess();

}  // namespace common
