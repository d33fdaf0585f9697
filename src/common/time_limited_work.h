#pragma once
// Work that may wait on a slow disk or a server runs on a thread of its own, and its caller (the
// window thread) hears the outcome through `post`, on its own thread, by a time limit at the
// latest: the result when the work finished in time, nothing when it did not. One work runs at
// a time; work started meanwhile waits its turn (its time limit counts from its own start). A
// worker blocked inside the system cannot be stopped: what it brings back after the time limit
// is dropped, the work waiting behind it hears nothing at once, and so does any work started
// before it has returned, so a dead server holds one thread at most.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace common {

class TimeLimitedWork {
 public:
  // Hands `task` to the caller's thread (for the window thread: its event loop).
  using Post = std::function<void(std::function<void()>)>;

  explicit TimeLimitedWork(Post post);
  // Never waits for a worker: one still running is given up and its `done` never runs.
  ~TimeLimitedWork();
  TimeLimitedWork(const TimeLimitedWork&) = delete;
  TimeLimitedWork& operator=(const TimeLimitedWork&) = delete;

  // Runs `work` on a worker; `done` runs exactly once, through post: with the result, or with
  // nothing when the time limit passed first, the work threw, or a worker given up is still out.
  template <class T>
  void start(std::function<T()> work, std::chrono::milliseconds timeLimit,
             std::function<void(std::optional<T>)> done) {
    auto report = std::make_shared<std::function<void(std::optional<T>)>>(std::move(done));
    startErased(
        [work = std::move(work), report]() -> std::function<void()> {
          auto result = std::make_shared<std::optional<T>>(work());
          return [report, result] { (*report)(std::move(*result)); };
        },
        timeLimit, [report] { (*report)(std::nullopt); });
  }

  // A worker of this object has not returned yet (running, or given up and still blocked).
  bool busy() const;

 private:
  struct Shared;
  void startErased(std::function<std::function<void()>()> work, std::chrono::milliseconds timeLimit,
                   std::function<void()> nothing);
  std::shared_ptr<Shared> shared_;
};

}  // namespace common
