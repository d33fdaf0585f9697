#include "common/time_limited_work.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace common {

namespace {

// One run: the worker and the watchdog agree here on who reports.
struct Attempt {
  std::mutex mutex;
  std::condition_variable ended;
  bool settled = false;
};

struct Job {
  std::function<std::function<void()>()> work;
  std::chrono::milliseconds timeLimit;
  std::function<void()> nothing;
};

}  // namespace

struct TimeLimitedWork::Shared {
  std::atomic<bool> alive{true};
  Post post;
  mutable std::mutex mutex;
  bool workerOut = false;  // a worker has not returned
  bool givenUp = false;    // … and it was given up at its time limit
  std::deque<Job> waiting;
  std::shared_ptr<Attempt> current;  // the worker out

  // Hands `task` to the caller's thread, where it runs unless the owner is gone by then.
  static void deliver(const std::shared_ptr<Shared>& self, std::function<void()> task) {
    self->post([self, task = std::move(task)] {
      if (self->alive) task();
    });
  }

  // Starts `job` on a worker of its own; the caller holds `mutex` and has set workerOut.
  static void launch(const std::shared_ptr<Shared>& self, Job job) {
    self->givenUp = false;
    auto attempt = std::make_shared<Attempt>();
    self->current = attempt;
    try {
      std::thread([self, attempt, work = job.work, nothing = job.nothing] {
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
        if (first) deliver(self, std::move(report));
        std::lock_guard lock(self->mutex);
        self->current.reset();
        if (self->waiting.empty()) {
          self->workerOut = false;
        } else {
          Job next = std::move(self->waiting.front());
          self->waiting.pop_front();
          launch(self, std::move(next));
        }
      }).detach();
    } catch (const std::system_error&) {
      self->workerOut = false;
      deliver(self, job.nothing);
      return;
    }
    try {
      std::thread([self, attempt, timeLimit = job.timeLimit, nothing = job.nothing] {
        std::unique_lock lock(attempt->mutex);
        if (attempt->ended.wait_for(lock, timeLimit, [&] { return attempt->settled; })) return;
        attempt->settled = true;
        lock.unlock();
        deliver(self, nothing);
        // Work waiting behind a worker that does not return would wait for as long.
        std::deque<Job> dropped;
        {
          std::lock_guard ownerLock(self->mutex);
          if (self->current != attempt) return;  // it returned just now: the next one runs
          self->givenUp = true;
          dropped.swap(self->waiting);
        }
        for (Job& j : dropped) deliver(self, std::move(j.nothing));
      }).detach();
    } catch (const std::system_error&) {
      // Without a watchdog the worker reports by itself, only later.
    }
  }
};

TimeLimitedWork::TimeLimitedWork(Post post) : shared_(std::make_shared<Shared>()) {
  shared_->post = std::move(post);
}

TimeLimitedWork::~TimeLimitedWork() { shared_->alive = false; }

bool TimeLimitedWork::busy() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->workerOut;
}

void TimeLimitedWork::startErased(std::function<std::function<void()>()> work,
                                  std::chrono::milliseconds timeLimit,
                                  std::function<void()> nothing) {
  Job job{std::move(work), timeLimit, std::move(nothing)};
  std::lock_guard lock(shared_->mutex);
  if (!shared_->workerOut) {
    shared_->workerOut = true;
    Shared::launch(shared_, std::move(job));
  } else if (shared_->givenUp) {
    Shared::deliver(shared_, std::move(job.nothing));
  } else {
    shared_->waiting.push_back(std::move(job));
  }
}

}  // namespace common
