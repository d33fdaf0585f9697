/*
 * Serves visits from a map of folders to named entries, under one mutex shared by the test's
 * setters and visit(). A visit counts itself, waits while the fake is held and only then looks at
 * the server, so it sees what the test changed during the hold. It fails as a whole when the
 * server is down or the folder is unknown; otherwise it gives one result per name, in the order
 * asked.
 */
#include "platform/fake/fake_share_reader.h"

namespace platform {

FakeShareReader::~FakeShareReader() { release(); }

void FakeShareReader::setFile(const std::string& folder, const std::string& name,
                              std::string bytes) {
  std::lock_guard lock(mutex_);
  folders_[folder][name] = {std::move(bytes), {}};
}

void FakeShareReader::removeFile(const std::string& folder, const std::string& name) {
  std::lock_guard lock(mutex_);
  // Indexing creates a folder that was not there, so visits to it then succeed and report its
  // files as Missing.
  folders_[folder].erase(name);
}

void FakeShareReader::setUnreadable(const std::string& folder, const std::string& name,
                                    std::string why) {
  std::lock_guard lock(mutex_);
  folders_[folder][name] = {{}, std::move(why)};
}

void FakeShareReader::setDown(std::string why) {
  std::lock_guard lock(mutex_);
  down_ = std::move(why);
}

void FakeShareReader::hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FakeShareReader::release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

int FakeShareReader::visits() const {
  std::lock_guard lock(mutex_);
  return visits_;
}

int FakeShareReader::waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

ShareVisit FakeShareReader::visit(const std::string& folder, const std::vector<std::string>& names,
                                  const ShareLimits& limits) {
  std::unique_lock lock(mutex_);
  ++visits_;
  if (held_) {
    ++waiting_;
    // Waiting gives up the mutex, so setters and release() can run. The condition is checked again
    // on each wake-up.
    released_.wait(lock, [this] { return !held_; });
    --waiting_;
  }
  ShareVisit v;
  if (!down_.empty()) {
    v.reach = common::IoResult::failure(down_);
    return v;
  }
  const auto dir = folders_.find(folder);
  if (dir == folders_.end()) {
    v.reach = common::IoResult::failure("找不到共享文件夹“" + folder + "”");
    return v;
  }
  for (const std::string& name : names) {
    ShareFile f;
    f.name = name;
    const auto it = dir->second.find(name);
    if (it == dir->second.end()) {
      f.state = ShareFileState::Missing;
    } else if (!it->second.unreadable.empty()) {
      f.state = ShareFileState::Failed;
      f.error = it->second.unreadable;
    } else if (it->second.bytes.size() > limits.maxBytes) {
      f.state = ShareFileState::Failed;
      f.error = "文件太大";
    } else {
      f.state = ShareFileState::Read;
      f.bytes = it->second.bytes;
    }
    v.files.push_back(std::move(f));
  }
  return v;
}

}  // namespace platform
