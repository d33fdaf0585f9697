#pragma once
// What the school share tests share: timetable texts, a shared folder in a fake server, and a
// caller thread's queue for the background fetch's posted results.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/text_codec.h"

namespace share_test {

// A timetable file as the editor writes it (GBK, CR LF) with period 1 starting at `first`.
inline std::string timetableBytes(const std::string& first = "07:10-07:55") {
  const std::vector<std::string> rows = {first,         "08:05-08:50", "09:00-09:45",
                                         "10:00-10:45", "10:55-11:40", "14:00-14:45",
                                         "14:55-15:40", "15:50-16:35"};
  std::string text = "时间\r\n";
  for (const std::string& r : rows) text += r + "\r\n";
  return common::toLegacy(text);
}

// Section "autotime": every month `season`, except the months given otherwise.
inline std::string seasonMapBytes(int season, std::vector<std::pair<int, int>> except = {}) {
  std::string text = "[autotime]\r\n";
  for (int m = 1; m <= 12; ++m) {
    int v = season;
    for (auto [month, s] : except) {
      if (month == m) v = s;
    }
    text += std::to_string(m) + "=" + std::to_string(v) + "\r\n";
  }
  return text;
}

// The caller's thread for a BackgroundFetch: posted tasks wait here until the test runs them.
class CallerThread {
 public:
  std::function<void(std::function<void()>)> post() {
    return [q = queue_](std::function<void()> task) {
      {
        std::lock_guard lock(q->mutex);
        q->tasks.push_back(std::move(task));
      }
      q->arrived.notify_all();
    };
  }
  // Runs the posted tasks that arrive within `wait`; false when none came.
  bool runPosted(std::chrono::milliseconds wait) {
    std::deque<std::function<void()>> tasks;
    {
      std::unique_lock lock(queue_->mutex);
      if (!queue_->arrived.wait_for(lock, wait, [&] { return !queue_->tasks.empty(); })) {
        return false;
      }
      tasks.swap(queue_->tasks);
    }
    for (auto& t : tasks) t();
    return true;
  }

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::function<void()>> tasks;
  };
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace share_test
