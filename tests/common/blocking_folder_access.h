#pragma once
// A folder access that stands for a server that stopped answering: while it is held, every call
// waits inside (as a listing of a dead share waits in the system) until the test releases it;
// then it answers from the real folders. And a mailbox that stands for the window thread's
// event loop: posted tasks run only when the test delivers them.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "common/folder_access.h"
#include "common/time_limited_work.h"

namespace testing_util {

class BlockingFolderAccess final : public common::FolderAccess {
 public:
  void hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  // Waits until a call is waiting inside; false when none came within `limit`.
  bool waitForBlockedCall(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return waiting_ > 0; });
  }
  int calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

  std::optional<std::vector<std::filesystem::path>> files(
      const std::filesystem::path& folder) override {
    gate();
    return real_->files(folder);
  }
  bool isFolder(const std::filesystem::path& path) override {
    gate();
    return real_->isFolder(path);
  }
  bool exists(const std::filesystem::path& path) override {
    gate();
    return real_->exists(path);
  }
  common::IoResult createFolder(const std::filesystem::path& folder) override {
    gate();
    return real_->createFolder(folder);
  }

 private:
  void gate() {
    std::unique_lock lock(mutex_);
    ++calls_;
    ++waiting_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
    --waiting_;
  }

  std::shared_ptr<common::FolderAccess> real_ = common::systemFolderAccess();
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int waiting_ = 0;
  int calls_ = 0;
};

class Mailbox {
 public:
  common::TimeLimitedWork::Post post() {
    return [state = state_](std::function<void()> task) {
      {
        std::lock_guard lock(state->mutex);
        state->tasks.push_back(std::move(task));
      }
      state->arrived.notify_all();
    };
  }
  // Runs the tasks posted so far; waits up to `limit` for the first when there is none.
  // Returns how many ran.
  int deliver(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    std::deque<std::function<void()>> tasks;
    {
      std::unique_lock lock(state_->mutex);
      state_->arrived.wait_for(lock, limit, [&] { return !state_->tasks.empty(); });
      tasks.swap(state_->tasks);
    }
    for (auto& t : tasks) t();
    return static_cast<int>(tasks.size());
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> tasks;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testing_util
