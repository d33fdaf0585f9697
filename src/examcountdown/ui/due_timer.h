#pragma once
// A repeating window timer that setting up again never postpones (RepeatSchedule): start() on
// a running timer keeps the run that is due, with the new interval counted from the last run.
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

#include "examcountdown/widget_rules.h"

namespace examcountdown {

class DueTimer {
 public:
  DueTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      timer_.start(toInt(schedule_.ran(now())));
      if (fired_) fired_();
    });
  }
  DueTimer(const DueTimer&) = delete;
  DueTimer& operator=(const DueTimer&) = delete;

  void onTimeout(std::function<void()> fired) { fired_ = std::move(fired); }
  void start(int intervalMs) { timer_.start(toInt(schedule_.arm(now(), intervalMs))); }
  void stop() {
    schedule_.stop();
    timer_.stop();
  }
  bool isActive() const { return schedule_.armed(); }
  int interval() const { return toInt(schedule_.interval()); }
  // Milliseconds until the next run.
  int remainingTime() const { return timer_.remainingTime(); }

 private:
  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  static int toInt(std::int64_t ms) {
    return static_cast<int>(std::clamp<std::int64_t>(ms, 0, 2'147'483'647));
  }

  QTimer timer_;
  RepeatSchedule schedule_;
  std::function<void()> fired_;
};

}  // namespace examcountdown
