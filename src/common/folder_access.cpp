/*
 * Answers folder questions straight from the file system through one shared object without state.
 * File-system errors come back as results, not exceptions: an empty optional, false, or a failure
 * with a message.
 */
#include "common/folder_access.h"

#include "common/os/os_primitives.h"
#include "common/path_utf8.h"

namespace common {
namespace {

namespace fs = std::filesystem;

class SystemFolderAccess final : public FolderAccess {
 public:
  std::optional<std::vector<fs::path>> files(const fs::path& folder) override {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    if (ec) return std::nullopt;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code fileEc;
      if (it->is_regular_file(fileEc)) out.push_back(it->path());
    }
    // An increment that fails also ends the loop, so without this check a listing cut short would
    // pass for a complete one.
    if (ec) return std::nullopt;
    return out;
  }
  bool isFolder(const fs::path& path) override {
    std::error_code ec;
    return fs::is_directory(path, ec);
  }
  bool exists(const fs::path& path) override {
    std::error_code ec;
    return fs::exists(path, ec);
  }
  IoResult createFolder(const fs::path& folder) override {
    std::error_code ec;
    // An existing folder gives false with no error code, so the message then carries no reason.
    if (fs::create_directory(folder, ec) && !ec) return IoResult::success();
    return IoResult::failure("无法创建文件夹 " + pathToUtf8(folder) +
                             (ec ? "\r" + os::errorText(ec) : std::string()));
  }
};

}  // namespace

std::shared_ptr<FolderAccess> systemFolderAccess() {
  static const std::shared_ptr<FolderAccess> access = std::make_shared<SystemFolderAccess>();
  return access;
}

}  // namespace common
