#pragma once
// Reading the few small files that a school shares from a folder on its file server. One visit
// reads the named files of one folder; it blocks on the network, so callers run it on a worker
// thread. Every backend gives up a network operation after the time it is given, but a folder
// that the system itself mounted may block longer in the file system: callers therefore keep a
// time limit of their own as well (schoolshare::BackgroundFetch). No Qt and no OS types here.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/io_result.h"

namespace platform {

enum class ShareFileState {
  Read,     // `bytes` hold the file
  Missing,  // the folder holds no file of that name
  Failed,   // it is there but could not be read (`error` says why)
};

struct ShareFile {
  std::string name;  // as asked for (UTF-8)
  ShareFileState state = ShareFileState::Missing;
  std::string bytes;
  std::string error;  // Chinese
};

struct ShareVisit {
  // Failure when the server or the folder could not be reached; `files` is then empty.
  common::IoResult reach;
  std::vector<ShareFile> files;  // one per name asked for, in that order
};

struct ShareLimits {
  // The longest wait for one answer of the server (connecting, logging in, one read).
  std::chrono::milliseconds operationTimeout{4000};
  // A larger file is not read (state Failed): the shared files are a few hundred bytes.
  std::uintmax_t maxBytes = 64 * 1024;
};

class ShareReader {
 public:
  virtual ~ShareReader() = default;
  // `folder` is the setting as the teacher typed it: "smb://server[:port]/share/folder",
  // "\\server\share\folder" or a folder path. Safe to call from several threads at once.
  virtual ShareVisit visit(const std::string& folder, const std::vector<std::string>& names,
                           const ShareLimits& limits) = 0;
};

// Reads through the file system: UNC paths on Windows, a folder where the desktop mounted the
// share, or any local folder.
class PathShareReader final : public ShareReader {
 public:
  ShareVisit visit(const std::string& folder, const std::vector<std::string>& names,
                   const ShareLimits& limits) override;
};

// The reader for this system: smb:// addresses through libsmbclient where the program was built
// with it (UNC paths are read as smb:// addresses there too), paths through the file system. On
// Windows, smb:// addresses without a port are read as the UNC path they name.
std::unique_ptr<ShareReader> createShareReader();

}  // namespace platform
