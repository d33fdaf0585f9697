#include "app/data_folder.h"

#include <system_error>

#include "common/os/os_primitives.h"
#include "common/path_utf8.h"

namespace app {

namespace fs = std::filesystem;

fs::path installedDefaults(const fs::path& programFolder) {
  if (programFolder.filename() != "bin") return {};
  const fs::path defaults = programFolder.parent_path() / "share" / "jiangtaitong";
  std::error_code ec;
  return fs::is_directory(defaults, ec) ? defaults : fs::path();
}

DataFolderChoice chooseDataFolder(const DataFolderInputs& in) {
  if (!in.dataDirOption.empty()) return {common::pathFromUtf8(in.dataDirOption), {}};
  const fs::path defaults = installedDefaults(in.programFolder);
  if (defaults.empty()) return {in.programFolder, {}};
  fs::path base;
  if (!in.xdgDataHome.empty() && common::pathFromUtf8(in.xdgDataHome).is_absolute()) {
    base = common::pathFromUtf8(in.xdgDataHome);
  } else if (!in.home.empty()) {
    base = common::pathFromUtf8(in.home) / ".local" / "share";
  } else {
    return {in.programFolder, {}};  // nowhere of the user's own: the shared defaults, read-only
  }
  return {base / "jiangtaitong", defaults};
}

std::string seedDataFolder(const DataFolderChoice& choice) {
  if (choice.defaults.empty()) return {};
  std::error_code ec;
  if (fs::exists(choice.folder, ec)) return {};
  // Copied into a folder beside it first and renamed at the end: a start that stopped half way
  // leaves no half-filled data folder behind.
  const fs::path partial = choice.folder.parent_path() / (choice.folder.filename().string() + ".new");
  fs::remove_all(partial, ec);
  fs::create_directories(choice.folder.parent_path(), ec);
  if (!ec && !fs::is_directory(choice.defaults, ec)) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!ec) fs::copy(choice.defaults, partial, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(partial, choice.folder, ec);
  if (ec) {
    const std::string why = common::os::errorText(ec);
    fs::remove_all(partial, ec);
    return "无法建立数据文件夹 " + choice.folder.string() + "：" + why;
  }
  return {};
}

}  // namespace app
