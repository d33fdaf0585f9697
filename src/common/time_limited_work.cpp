#include "common/time_limited_work.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace common {

struct TimeLimitedWork::Shared {
  std::atomic<bool> alive{true};
  mutable std::mutex mutex;
  bool workerOut = false;
};

namespace {

// One run: the worker and the watchdog agree here on who reports.
struct Attempt {
  std::mutex mutex;
  std::condition_variable ended;
  bool settled = false;
};

}  // namespace

TimeLimitedWork::TimeLimitedWork(Post post)
    : post_(std::move(post)), shared_(std::make_shared<Shared>()) {}

TimeLimitedWork::~TimeLimitedWork() { shared_->alive = false; }

bool TimeLimitedWork::busy() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->workerOut;
}

void TimeLimitedWork::startErased(std::function<std::function<void()>()> work,
                                  std::chrono::milliseconds timeLimit,
                                  std::function<void()> nothing) {
  const std::shared_ptr<Shared> owner = shared_;
  auto deliver = [post = post_, owner](std::function<void()> task) {
    post([owner, task = std::move(task)] {
      if (owner->alive) task();
    });
  };
  {
    std::lock_guard lock(owner->mutex);
    if (owner->workerOut) {
      deliver(std::move(nothing));
      return;
    }
    owner->workerOut = true;
  }
  auto attempt = std::make_shared<Attempt>();
  try {
    std::thread([work = std::move(work), nothing, attempt, owner, deliver] {
      std::function<void()> report;
      try {
        report = work();
      } catch (...) {
        report = nothing;
      }
      bool first = false;
      {
        std::lock_guard lock(attempt->mutex);
        first = !attempt->settled;
        attempt->settled = true;
      }
      attempt->ended.notify_all();
      if (first) deliver(std::move(report));
      std::lock_guard lock(owner->mutex);
      owner->workerOut = false;
    }).detach();
  } catch (const std::system_error&) {
    {
      std::lock_guard lock(owner->mutex);
      owner->workerOut = false;
    }
    deliver(std::move(nothing));
    return;
  }
  try {
    std::thread([attempt, timeLimit, nothing, deliver] {
      std::unique_lock lock(attempt->mutex);
      if (attempt->ended.wait_for(lock, timeLimit, [&] { return attempt->settled; })) return;
      attempt->settled = true;
      lock.unlock();
      deliver(nothing);
    }).detach();
  } catch (const std::system_error&) {
    // Without a watchdog the worker reports by itself, only later.
  }
}

}  // namespace common
