#pragma once
// The program's clock. `--now` starts it at a chosen moment and lets it run on from there, so a
// teacher can check a new timetable and tests can put the bar at any minute of the day. The
// school bell's offset (`belloffset`) is added on top, so that everything that reads this clock
// (the bar, the board, the bell, the countdowns) follows the school's bell rather than the PC.
#include <QDateTime>

#include "common/date_time.h"
#include "qtcommon/date_time.h"

namespace session {

class Clock {
 public:
  Clock() = default;
  explicit Clock(const QDateTime& startAt)
      : offsetMs_(QDateTime::currentDateTime().msecsTo(startAt)) {}

  QDateTime nowQt() const {
    const QDateTime base = simulated_ ? simulatedNow_ : QDateTime::currentDateTime().addMSecs(offsetMs_);
    return base.addMSecs(qint64(bellOffsetSeconds_) * 1000);
  }

  // A simulated clock stands at `at` and moves only when told to: the simulated school month
  // runs whole days through the program in minutes this way.
  void simulate(const QDateTime& at) {
    simulated_ = true;
    simulatedNow_ = at;
  }
  void advance(qint64 ms) { simulatedNow_ = simulatedNow_.addMSecs(ms); }
  bool simulated() const { return simulated_; }
  common::DateTime now() const { return qtcommon::toDateTime(nowQt()); }

  // Seconds by which the school's bell is ahead of the PC's clock (negative: behind).
  int bellOffset() const { return bellOffsetSeconds_; }
  void setBellOffset(int seconds) { bellOffsetSeconds_ = seconds; }

 private:
  qint64 offsetMs_ = 0;
  int bellOffsetSeconds_ = 0;
  bool simulated_ = false;
  QDateTime simulatedNow_;
};

}  // namespace session
