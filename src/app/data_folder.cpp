#include "app/data_folder.h"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path installedDefaults(const fs::path& programFolder) {
  if (programFolder.filename() != "bin") return {};
  const fs::path defaults = programFolder.parent_path() / "share" / "jiangtaitong";
  std::error_code ec;
  return fs::is_directory(defaults, ec) ? defaults : fs::path();
}

DataFolderChoice chooseDataFolder(const DataFolderInputs& in) {
  if (!in.dataDirOption.empty()) return {fs::path(in.dataDirOption), {}};
  const fs::path defaults = installedDefaults(in.programFolder);
  if (defaults.empty()) return {in.programFolder, {}};
  fs::path base;
  if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute()) {
    base = in.xdgDataHome;
  } else if (!in.home.empty()) {
    base = fs::path(in.home) / ".local" / "share";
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
  fs::create_directories(partial, ec);
  if (!ec) fs::copy(choice.defaults, partial, fs::copy_options::recursive, ec);
  if (!ec) fs::rename(partial, choice.folder, ec);
  if (ec) {
    const std::string why = ec.message();
    fs::remove_all(partial, ec);
    return "无法建立数据文件夹 " + choice.folder.string() + "：" + why;
  }
  return {};
}

}  // namespace app
