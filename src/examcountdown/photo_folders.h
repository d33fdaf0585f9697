#pragma once
// The picture folder (`picdir`) may lie on the school's server or on a USB stick: it is listed
// and checked only off the window thread, with a time limit, and each folder's last good photo
// list is kept. While a listing runs, and when the folder cannot be listed or does not answer
// in time, the show and the wallpaper go on with the photos they had.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/folder_access.h"
#include "common/time_limited_work.h"

namespace examcountdown {

// How long a picture folder may take to answer.
inline constexpr std::chrono::milliseconds kPictureFolderTimeLimit{10'000};

class PhotoFolders {
 public:
  using Files = std::vector<std::filesystem::path>;
  PhotoFolders(std::shared_ptr<common::FolderAccess> access, common::TimeLimitedWork::Post post,
               std::chrono::milliseconds timeLimit = kPictureFolderTimeLimit);

  // The last good photo list of `folder`; empty when it was never listed.
  const Files& known(const std::filesystem::path& folder) const;
  // Lists `folder` anew. `done` runs later on the caller's thread, with the new list when the
  // folder answered in time, else with the last good one; `fresh` says which.
  void refresh(const std::filesystem::path& folder,
               std::function<void(const Files& files, bool fresh)> done);
  // Whether `folder` is a folder now; `done` hears nothing when it did not answer in time.
  void checkFolder(const std::filesystem::path& folder,
                   std::function<void(std::optional<bool>)> done);
  // A listing or check has not returned yet (running, or given up and still blocked).
  bool busy() const { return work_.busy(); }
  // Tests: a folder access and a time limit of their own.
  void setAccess(std::shared_ptr<common::FolderAccess> access, std::chrono::milliseconds timeLimit) {
    access_ = std::move(access);
    timeLimit_ = timeLimit;
  }

 private:
  std::shared_ptr<common::FolderAccess> access_;
  std::chrono::milliseconds timeLimit_;
  std::map<std::filesystem::path, Files> known_;
  common::TimeLimitedWork work_;
};

}  // namespace examcountdown
