#pragma once
// Which folder holds the teacher's data. The program's own folder, as it always was (a portable
// copy on a stick or in any writable folder), unless
//  - the program was installed for every user of a Windows PC (the MSI package) into the
//    system's programs folder, where a teacher may not write: each user then gets
//    %LOCALAPPDATA%\晴川讲台通, seeded on first start from the data shipped beside the program;
//  - the program was installed by a Linux package: there the program folder is /usr/bin, and
//    the defaults lie in <prefix>/share/jiangtaitong, so each user gets a folder of their own
//    under the XDG data folder ($XDG_DATA_HOME/jiangtaitong, or ~/.local/share/jiangtaitong),
//    seeded from the defaults on first start.
// --data-dir wins over all of these.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/user_folders.h"

namespace app {

struct DataFolderInputs {
  std::string dataDirOption;                // --data-dir, empty when not given
  std::filesystem::path programFolder;      // the executable's folder
  std::string xdgDataHome;                  // $XDG_DATA_HOME, may be empty
  std::string home;                         // $HOME, may be empty
  std::filesystem::path localAppData{};     // %LOCALAPPDATA% (Windows), may be empty
  bool installedReadOnly = false;           // see installedReadOnly() below
};

struct DataFolderChoice {
  std::filesystem::path folder;
  std::filesystem::path defaults;  // non-empty: seed `folder` from here when it does not exist
  std::filesystem::path deployment{};  // the school's deploy.ini beside the program (deployment.h)
};

// The name of the per-user data folder under %LOCALAPPDATA%.
inline constexpr std::string_view kLocalDataFolderName = "晴川讲台通";

// <prefix>/share/jiangtaitong beside <prefix>/bin, when the program is installed that way.
std::filesystem::path installedDefaults(const std::filesystem::path& programFolder);

// Whether `folder` is `parent` or lies inside it, compared by path elements (Latin letters in
// any case, as Windows compares names).
bool liesWithin(const std::filesystem::path& folder, const std::filesystem::path& parent);

// Whether the program was installed for every user into the system's programs folder and this
// user cannot write there. Only a program inside a programs folder is probed, so a portable
// copy on a write-protected stick keeps its own folder (and says that nothing can be saved).
bool installedReadOnly(const std::filesystem::path& programFolder, platform::UserFolders& system);

// Fills in what the system says about the user's folders (localAppData, installedReadOnly).
void addSystemFolders(DataFolderInputs& in, platform::UserFolders& system);

DataFolderChoice chooseDataFolder(const DataFolderInputs& in);

// Makes `choice.folder` when it does not exist, copying every default file into it (the
// shipped timetables, sounds, slogans, pictures). The program's own files are not data and
// stay where they are when the defaults lie beside the program (isProgramFile). A folder that
// exists is left as it is, so the teacher's files are never written over. An empty string, or
// a Chinese message.
std::string seedDataFolder(const DataFolderChoice& choice);

// The program's own files in its folder, by their path relative to it: the executables, DLLs
// (with Qt's plugins), Qt's catalogues, the instructions and the school's deploy.ini.
bool isProgramFile(const std::filesystem::path& relative);

}  // namespace app
