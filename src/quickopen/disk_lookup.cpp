/*
 * Runs the drive listing through `work_` under the time limit and remembers the latest answer for
 * callers that cannot wait.
 */
#include "quickopen/disk_lookup.h"

namespace quickopen {

DiskLookup::DiskLookup(Drives drives, common::TimeLimitedWork::Post post,
                       std::chrono::milliseconds timeLimit)
    : drives_(std::move(drives)), timeLimit_(timeLimit), work_(std::move(post)) {}

void DiskLookup::lookUp(std::function<void(const std::string&, bool)> done) {
  // `drives_` is copied into the task, so the work needs nothing from this object.
  work_.start<std::vector<common::DriveInfo>>(
      [drives = drives_] { return drives(); }, timeLimit_,
      [this, done = std::move(done)](std::optional<std::vector<common::DriveInfo>> found) {
        // Without a value both remembered fields stay, and `done` gets the earlier root with
        // false.
        if (found) {
          lastDrives_ = std::move(*found);
          last_ = common::findRemovableDiskRoot(lastDrives_);
        }
        done(last_, found.has_value());
      });
}

}  // namespace quickopen
