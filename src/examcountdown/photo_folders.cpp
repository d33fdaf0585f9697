/*
 * Lists and checks picture folders through work_ under a time limit and remembers each folder's
 * last good list. refresh stores a successful listing in known_ under the normalized key, then
 * reads back through known, so a failed or late listing hands out the older list. checkFolder
 * leaves known_ untouched.
 */
#include "examcountdown/photo_folders.h"

#include "examcountdown/photos.h"

namespace examcountdown {
namespace {

// "D:\photos\" and "D:\photos" are one folder.
std::filesystem::path keyOf(const std::filesystem::path& folder) {
  std::filesystem::path p = folder.lexically_normal();
  // A trailing separator leaves the path without a file name; a root has none either and must stay
  // whole.
  if (!p.has_filename() && p != p.root_path()) p = p.parent_path();
  return p;
}

}  // namespace

PhotoFolders::PhotoFolders(std::shared_ptr<common::FolderAccess> access,
                           common::TimeLimitedWork::Post post, std::chrono::milliseconds timeLimit)
    : access_(std::move(access)), timeLimit_(timeLimit), work_(std::move(post)) {}

const PhotoFolders::Files& PhotoFolders::known(const std::filesystem::path& folder) const {
  static const Files none;
  const auto it = known_.find(keyOf(folder));
  return it == known_.end() ? none : it->second;
}

void PhotoFolders::refresh(const std::filesystem::path& folder,
                           std::function<void(const Files&, bool)> done) {
  work_.start<std::optional<Files>>(
      [access = access_, folder] { return listPhotos(*access, folder); }, timeLimit_,
      [this, folder, done = std::move(done)](std::optional<std::optional<Files>> listed) {
        // Empty outside means no answer in time, empty inside that the folder could not be listed.
        // A folder that holds no photos is still fresh and replaces the old list.
        const bool fresh = listed && *listed;
        if (fresh) known_[keyOf(folder)] = std::move(**listed);
        done(known(folder), fresh);
      });
}

void PhotoFolders::checkFolder(const std::filesystem::path& folder,
                               std::function<void(std::optional<bool>)> done) {
  work_.start<bool>([access = access_, folder] { return access->isFolder(folder); }, timeLimit_,
                    std::move(done));
}

}  // namespace examcountdown
