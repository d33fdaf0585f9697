#pragma once
// The rules keep a moment as common::DateTime; the clock and the windows have a QDateTime.
#include <QDateTime>

#include "common/date_time.h"

namespace qtcommon {

inline common::DateTime toDateTime(const QDateTime& t) {
  const QDate d = t.date();
  const QTime tm = t.time();
  return {d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second(), d.dayOfWeek()};
}

}  // namespace qtcommon
