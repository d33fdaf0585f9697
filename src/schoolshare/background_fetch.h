#pragma once
// Fetches from the school's shared folder on a worker thread, so that the caller (the window
// thread) never waits on the network. Each fetch has a time limit for its network part: when
// the server has not answered by then, the caller hears "unreachable" at once and whatever the
// worker brings back later is dropped (a worker blocked inside the system cannot be stopped;
// it ends when the system gives up). Results reach the caller through `post`, on its thread.
#include <chrono>
#include <functional>
#include <memory>

#include "platform/share/share_reader.h"
#include "schoolshare/share_fetch.h"

namespace schoolshare {

class BackgroundFetch {
 public:
  // Hands `task` to the caller's thread (for the window thread: its event loop).
  using Post = std::function<void(std::function<void()>)>;
  using Done = std::function<void(FetchOutcome)>;

  BackgroundFetch(std::shared_ptr<platform::ShareReader> reader, Post post);
  // Never waits for a worker: a fetch still running is given up, and its `done` never runs.
  ~BackgroundFetch();
  BackgroundFetch(const BackgroundFetch&) = delete;
  BackgroundFetch& operator=(const BackgroundFetch&) = delete;

  // Starts a fetch; `done` runs exactly once, through post, by the time limit at the latest.
  // While an earlier worker has not returned (even one given up), no second one is started:
  // `done` then runs (through post) with an unreachable outcome saying so, which keeps the
  // number of threads held by a dead server at one.
  void start(FetchRequest request, std::chrono::milliseconds timeLimit, Done done);
  // A worker of this object has not returned yet (running, or given up and still blocked).
  bool busy() const;

 private:
  struct Shared;
  std::shared_ptr<platform::ShareReader> reader_;
  Post post_;
  std::shared_ptr<Shared> shared_;
};

// One fetch on the calling thread's behalf, waiting at most `timeLimit` for the network part
// (`--print-status`). A worker still blocked when this returns is left behind: the caller
// should end the process soon (see abandonedWorkers()).
FetchOutcome fetchWithin(std::shared_ptr<platform::ShareReader> reader, FetchRequest request,
                         std::chrono::milliseconds timeLimit);

// Workers of any BackgroundFetch that were given up and have not returned yet.
int abandonedWorkers();

}  // namespace schoolshare
