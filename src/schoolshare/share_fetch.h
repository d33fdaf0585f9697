#pragma once
// One fetch from the school's shared folder: the visit (network, on a worker thread), then the
// check of every file with the editors' rules, then the good files kept in the data folder's
// copy folder (atomic writes; a file is rewritten only when its content changed). A file that
// fails its check, cannot be read or is missing leaves its last good copy in place.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/share/share_reader.h"

namespace schoolshare {

enum class FileFate {
  Taken,       // good, and the copy was written (new or changed)
  Unchanged,   // good, and the copy already held it
  Good,        // good (a test: nothing is kept)
  Refused,     // failed its check: `reason`
  Unreadable,  // there, but could not be read: `reason`
  Missing,     // not in the shared folder
  NotKept,     // good, but the copy could not be written: `reason`
};

struct FileReport {
  std::string name;
  FileFate fate = FileFate::Missing;
  std::string reason;
};

struct FetchOutcome {
  bool reached = false;
  std::string unreachableReason;  // why, when not reached
  std::vector<FileReport> files;  // in the order of sharedFiles()
  bool copiesChanged = false;     // a kept copy was written

  // For `--print-status`: "ok"; "unreachable" when the folder could not be reached (or the
  // address is unusable); otherwise the first problem as "<file>：<reason>".
  std::string statusWord() const;
  // For the settings dialog: what happened, in Chinese, one sentence a line.
  std::string describe() const;
};

struct FetchRequest {
  std::string address;  // the setting as stored
  std::filesystem::path copyFolder;
  bool keep = true;     // false: a test of the address; nothing is written
  platform::ShareLimits limits;
};

// The network part: the visit of the shared folder (blocks).
platform::ShareVisit visitShare(platform::ShareReader& reader, const FetchRequest& request);
// The local part: checks and keeps what the visit brought.
FetchOutcome settleVisit(const platform::ShareVisit& visit, const FetchRequest& request);
// Both, one after the other.
FetchOutcome fetchAndKeep(platform::ShareReader& reader, const FetchRequest& request);
// An outcome for a fetch that could not reach the folder.
FetchOutcome unreachableOutcome(std::string reason);

}  // namespace schoolshare
