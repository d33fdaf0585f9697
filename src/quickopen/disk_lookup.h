#pragma once
// The removable disk is looked up off the window thread, with a time limit: the system asks
// every drive whether it holds a medium, and a dying stick or an empty card reader may keep it
// waiting for many seconds. The last answer holds while a lookup runs and when one does not
// come in time.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/removable_disk.h"
#include "common/time_limited_work.h"

namespace quickopen {

inline constexpr std::chrono::milliseconds kDiskLookupTimeLimit{8'000};

class DiskLookup {
 public:
  using Drives = std::function<std::vector<common::DriveInfo>()>;
  DiskLookup(Drives drives, common::TimeLimitedWork::Post post,
             std::chrono::milliseconds timeLimit = kDiskLookupTimeLimit);

  // The root of the removable disk as last found; empty without one (or before any answer).
  const std::string& last() const { return last_; }
  // The drives as last found.
  const std::vector<common::DriveInfo>& lastDrives() const { return lastDrives_; }
  // Looks the disk up anew; `done` runs later on the caller's thread with the root then known:
  // the new one when the drives answered in time, else the last; `fresh` says which.
  void lookUp(std::function<void(const std::string& root, bool fresh)> done);
  bool busy() const { return work_.busy(); }

 private:
  Drives drives_;
  std::chrono::milliseconds timeLimit_;
  std::string last_;
  std::vector<common::DriveInfo> lastDrives_;
  common::TimeLimitedWork work_;
};

}  // namespace quickopen
