#pragma once
// Which folder holds the teacher's data. The program's own folder, as it always was (a portable
// copy on a stick or in any writable folder), unless the program was installed by a Linux
// package: there the program folder is /usr/bin, and the defaults lie in <prefix>/share/
// jiangtaitong, so each user gets a folder of their own under the XDG data folder
// ($XDG_DATA_HOME/jiangtaitong, or ~/.local/share/jiangtaitong), seeded from the defaults on
// first start. --data-dir wins over both.
#include <filesystem>
#include <string>

namespace app {

struct DataFolderInputs {
  std::string dataDirOption;                // --data-dir, empty when not given
  std::filesystem::path programFolder;      // the executable's folder
  std::string xdgDataHome;                  // $XDG_DATA_HOME, may be empty
  std::string home;                         // $HOME, may be empty
};

struct DataFolderChoice {
  std::filesystem::path folder;
  std::filesystem::path defaults;  // non-empty: seed `folder` from here when it does not exist
};

// <prefix>/share/jiangtaitong beside <prefix>/bin, when the program is installed that way.
std::filesystem::path installedDefaults(const std::filesystem::path& programFolder);

DataFolderChoice chooseDataFolder(const DataFolderInputs& in);

// Makes `choice.folder` when it does not exist, copying every default file into it (the
// shipped timetables, sounds, slogans, pictures). A folder that exists is left as it is, so
// the teacher's files are never written over. An empty string, or a Chinese message.
std::string seedDataFolder(const DataFolderChoice& choice);

}  // namespace app
