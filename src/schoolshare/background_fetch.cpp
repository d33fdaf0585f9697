/*
 * Runs each share visit on a detached worker thread, with a detached watchdog thread that reports
 * instead when the time limit passes first. The two agree under the attempt's mutex which of them
 * delivers, so the caller hears one outcome. Both hold shared pointers and never the
 * BackgroundFetch itself, which can therefore be destroyed while a worker is still blocked.
 * fetchWithin() builds a waiting call on top of this, with a local task queue as its post target.
 */
#include "schoolshare/background_fetch.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace schoolshare {
namespace {

std::atomic<int> gAbandoned{0};

// One fetch: the worker and the watchdog agree here on who reports.
struct Attempt {
  std::mutex mutex;
  std::condition_variable networkEnded;
  bool networkDone = false;
  bool givenUp = false;
};

std::string timeLimitMessage(std::chrono::milliseconds limit) {
  // Rounds to the nearest tenth of a second and drops a zero tenth: 1460 ms gives 15 and reads
  // "1.5", 2000 ms gives 20 and reads "2".
  const auto tenths = (limit.count() + 50) / 100;
  const std::string seconds = std::to_string(tenths / 10) +
                              (tenths % 10 ? "." + std::to_string(tenths % 10) : std::string());
  return "服务器在" + seconds + "秒内没有应答";
}

}  // namespace

// Kept alive by the threads and the posted tasks after the owner is gone. `mutex` guards
// workerRunning; `alive` is atomic and read without it.
struct BackgroundFetch::Shared {
  std::atomic<bool> alive{true};
  std::mutex mutex;
  bool workerRunning = false;
};

BackgroundFetch::BackgroundFetch(std::shared_ptr<platform::ShareReader> reader, Post post)
    : reader_(std::move(reader)), post_(std::move(post)), shared_(std::make_shared<Shared>()) {}

// Tasks already posted look at this flag when they run. No lock is held between that look and the
// call of `done`, so the object should be destroyed on the thread that runs the posted tasks.
BackgroundFetch::~BackgroundFetch() { shared_->alive = false; }

bool BackgroundFetch::busy() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->workerRunning;
}

void BackgroundFetch::start(FetchRequest request, std::chrono::milliseconds timeLimit, Done done) {
  const std::shared_ptr<Shared> owner = shared_;
  // Reports on the caller's thread, unless the owner is gone by then.
  auto deliver = [post = post_, owner, done = std::move(done)](FetchOutcome outcome) {
    post([owner, done, outcome = std::move(outcome)]() mutable {
      if (owner->alive) done(std::move(outcome));
    });
  };
  {
    std::lock_guard lock(owner->mutex);
    if (owner->workerRunning) {
      // The owner's mutex is still held here, so `post` must queue the task and not run it on the
      // spot: a `done` that calls busy() would lock the same mutex again.
      deliver(unreachableOutcome("服务器仍未应答上一次的连接"));
      return;
    }
    owner->workerRunning = true;
  }
  auto attempt = std::make_shared<Attempt>();
  try {
    std::thread([reader = reader_, request = std::move(request), attempt, owner, deliver] {
      const platform::ShareVisit visit = visitShare(*reader, request);
      bool givenUp = false;
      {
        // Reading givenUp and setting networkDone under one lock leaves no gap: either the
        // watchdog gave up before, or it will find networkDone set and stay silent.
        std::lock_guard lock(attempt->mutex);
        givenUp = attempt->givenUp;
        attempt->networkDone = true;
      }
      attempt->networkEnded.notify_all();
      if (givenUp) {
        --gAbandoned;
      } else {
        deliver(settleVisit(visit, request));
      }
      // Cleared last, after settleVisit() has written the copies, so a second fetch cannot write
      // the same files alongside this one.
      std::lock_guard lock(owner->mutex);
      owner->workerRunning = false;
    }).detach();
  } catch (const std::system_error&) {
    {
      // No worker exists that would clear the flag, so it is cleared here; otherwise every later
      // start() would be turned away.
      std::lock_guard lock(owner->mutex);
      owner->workerRunning = false;
    }
    deliver(unreachableOutcome("无法启动后台连接"));
    return;
  }
  try {
    std::thread([attempt, timeLimit, deliver] {
      std::unique_lock lock(attempt->mutex);
      // The predicate is tested before waiting too, so a worker that finished before this thread
      // got going is not missed.
      if (attempt->networkEnded.wait_for(lock, timeLimit, [&] { return attempt->networkDone; })) {
        return;
      }
      attempt->givenUp = true;
      // Counted while the lock is held, so the worker cannot see givenUp and count down before
      // this count up.
      ++gAbandoned;
      lock.unlock();
      deliver(unreachableOutcome(timeLimitMessage(timeLimit)));
    }).detach();
  } catch (const std::system_error&) {
    // Without a watchdog the worker reports by itself, only later.
  }
}

FetchOutcome fetchWithin(std::shared_ptr<platform::ShareReader> reader, FetchRequest request,
                         std::chrono::milliseconds timeLimit) {
  struct Mailbox {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> tasks;
  };
  // Shared with the post function because a posting thread may still be inside notify_all() when
  // the task has already run and this function has returned.
  auto mailbox = std::make_shared<Mailbox>();
  FetchOutcome result;
  bool done = false;
  BackgroundFetch fetch(std::move(reader), [mailbox](std::function<void()> task) {
    {
      std::lock_guard lock(mailbox->mutex);
      mailbox->tasks.push_back(std::move(task));
    }
    mailbox->arrived.notify_all();
  });
  // The locals can be captured by reference and need no lock: posted tasks run only in the loop
  // below, on this thread.
  fetch.start(std::move(request), timeLimit, [&](FetchOutcome o) {
    result = std::move(o);
    done = true;
  });
  while (!done) {
    std::function<void()> task;
    {
      std::unique_lock lock(mailbox->mutex);
      mailbox->arrived.wait(lock, [&] { return !mailbox->tasks.empty(); });
      task = std::move(mailbox->tasks.front());
      mailbox->tasks.pop_front();
    }
    task();
  }
  return result;
}

int abandonedWorkers() { return gAbandoned; }

}  // namespace schoolshare
