/*
 * Chooses the folder for the teacher's data and fills it on first start. addSystemFolders has to
 * run before chooseDataFolder where the system's folders matter, because the choice takes them
 * from DataFolderInputs and does not ask the system itself. The choice then goes to
 * seedDataFolder, which copies only when the choice names defaults and the folder does not exist
 * yet.
 */
#include "app/data_folder.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "app/deployment.h"
#include "common/ini_file.h"
#include "common/os/os_primitives.h"
#include "common/path_utf8.h"

namespace app {

namespace fs = std::filesystem;

fs::path installedDefaults(const fs::path& programFolder) {
  // The path must come without a trailing separator: "/usr/bin" leads to /usr/share/jiangtaitong,
  // but the filename of "/usr/bin/" is empty and gives no defaults.
  if (programFolder.filename() != "bin") return {};
  const fs::path defaults = programFolder.parent_path() / "share" / "jiangtaitong";
  std::error_code ec;
  return fs::is_directory(defaults, ec) ? defaults : fs::path();
}

bool liesWithin(const fs::path& folder, const fs::path& parent) {
  if (folder.empty() || parent.empty()) return false;
  // Normalising removes "." and "..", so C:\Apps\..\Other does not count as inside C:\Apps. The
  // comparison is on text alone; links are not followed.
  const fs::path f = folder.lexically_normal(), p = parent.lexically_normal();
  auto fi = f.begin();
  for (auto pi = p.begin(); pi != p.end(); ++pi) {
    if (pi->empty() && std::next(pi) == p.end()) break;  // the parent's trailing separator
    if (fi == f.end() || !common::equalsIgnoringLatinCase(common::pathToUtf8(*fi),
                                                          common::pathToUtf8(*pi))) {
      return false;
    }
    ++fi;
  }
  return true;
}

bool installedReadOnly(const fs::path& programFolder, platform::UserFolders& system) {
  const std::vector<fs::path> programs = system.programsFolders();
  const bool installed = std::any_of(programs.begin(), programs.end(), [&](const fs::path& p) {
    return liesWithin(programFolder, p);
  });
  return installed && !system.canCreateFilesIn(programFolder);
}

void addSystemFolders(DataFolderInputs& in, platform::UserFolders& system) {
  in.localAppData = system.localAppData();
  // With --data-dir given, the && stops before the programs folder is probed.
  in.installedReadOnly = in.dataDirOption.empty() && installedReadOnly(in.programFolder, system);
}

namespace {

DataFolderChoice chooseFolder(const DataFolderInputs& in) {
  if (!in.dataDirOption.empty()) return {common::pathFromUtf8(in.dataDirOption), {}, {}};
  // An empty localAppData is not absolute, so without one the choice falls through to the rules
  // below.
  if (in.installedReadOnly && in.localAppData.is_absolute()) {
    return {in.localAppData / common::pathFromUtf8(kLocalDataFolderName), in.programFolder, {}};
  }
  const fs::path defaults = installedDefaults(in.programFolder);
  if (defaults.empty()) return {in.programFolder, {}, {}};
  fs::path base;
  // A relative XDG_DATA_HOME is passed over like an empty one, since it would depend on the
  // current folder. A home of /home/u then gives /home/u/.local/share/jiangtaitong.
  if (!in.xdgDataHome.empty() && common::pathFromUtf8(in.xdgDataHome).is_absolute()) {
    base = common::pathFromUtf8(in.xdgDataHome);
  } else if (!in.home.empty()) {
    base = common::pathFromUtf8(in.home) / ".local" / "share";
  } else {
    return {in.programFolder, {}, {}};  // nowhere of the user's own: the shared defaults, read-only
  }
  return {base / "jiangtaitong", defaults, {}};
}

}  // namespace

DataFolderChoice chooseDataFolder(const DataFolderInputs& in) {
  DataFolderChoice choice = chooseFolder(in);
  // Set for every kind of choice, --data-dir included, and without looking whether the file
  // exists; applyDeployment checks that.
  if (!in.programFolder.empty()) {
    choice.deployment = in.programFolder / common::pathFromUtf8(kDeploymentFile);
  }
  return choice;
}

bool isProgramFile(const fs::path& relative) {
  std::string ext = common::pathToUtf8(relative.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  if (ext == ".exe" || ext == ".dll" || ext == ".qm") return true;
  // The extensions above count at any depth, the names below only at the top:
  // platforms/qwindows.dll is a program file, but a deploy.ini in a subfolder is data and gets
  // copied.
  if (relative.has_parent_path()) return false;
  const std::string name = common::pathToUtf8(relative);
  return common::equalsIgnoringLatinCase(name, kDeploymentFile) || name == "使用说明.txt";
}

namespace {

// Copies every data file under `from` into `to` (made here), each folder made as a file needs
// it, so the folders of Qt's plugins, which hold only program files, are not copied.
void copyData(const fs::path& from, const fs::path& to, std::error_code& ec) {
  // Made even if no file follows, because seedDataFolder renames this folder at the end.
  fs::create_directories(to, ec);
  if (ec) return;
  fs::recursive_directory_iterator it(from, ec);
  while (!ec && it != fs::recursive_directory_iterator()) {
    const bool file = it->is_regular_file(ec);
    if (ec) return;
    const fs::path relative = it->path().lexically_relative(from);
    if (file && !isProgramFile(relative)) {
      fs::create_directories((to / relative).parent_path(), ec);
      if (!ec) fs::copy_file(it->path(), to / relative, ec);
      if (ec) return;
    }
    it.increment(ec);
  }
}

}  // namespace

std::string seedDataFolder(const DataFolderChoice& choice) {
  if (choice.defaults.empty()) return {};
  std::error_code ec;
  if (fs::exists(choice.folder, ec)) return {};
  // Copied into a folder beside it first and renamed at the end: a start that stopped half way
  // leaves no half-filled data folder behind.
  const fs::path partial = choice.folder.parent_path() / (choice.folder.filename().string() + ".new");
  // What a stopped start left must go first: copy_file without an overwrite option fails on a file
  // that is already there.
  fs::remove_all(partial, ec);
  fs::create_directories(choice.folder.parent_path(), ec);
  // is_directory can answer false without an error, for a plain file for example, so the error is
  // set by hand to reach the message below.
  if (!ec && !fs::is_directory(choice.defaults, ec)) ec = std::make_error_code(std::errc::no_such_file_or_directory);
  if (!ec) copyData(choice.defaults, partial, ec);
  if (!ec) fs::rename(partial, choice.folder, ec);
  if (ec) {
    // The text is taken before the clean-up, because remove_all overwrites ec.
    const std::string why = common::os::errorText(ec);
    fs::remove_all(partial, ec);
    return "无法建立数据文件夹 " + choice.folder.string() + "：" + why;
  }
  return {};
}

}  // namespace app
