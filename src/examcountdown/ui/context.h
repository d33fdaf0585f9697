#pragma once
// What the exam countdown's windows are given: the data folder, the OS layer, the clock, the
// program's random generator, the prompts, and the bar as far as the countdown needs it.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPoint>
#include <QString>
#include <filesystem>
#include <functional>

#include "common/date_time.h"
#include "common/random.h"
#include "session/ui/bar_access.h"
#include "session/ui/prompts.h"
#include "platform/platform.h"

namespace examcountdown {

// The bar as the countdown sees it; the app implements it.
class BarLink {
 public:
  virtual ~BarLink() = default;
  // The bar's exam-countdown switch (`fcountdown`).
  virtual bool countdownSwitch() const = 0;
  virtual void setCountdownSwitch(bool on) = 0;
  virtual QString schoolName() const = 0;
  virtual QString className() const = 0;
  // Today's lessons as the bar lists them (`lessonstr`).
  virtual QString lessonText() const = 0;
  // What the full-screen show copies of the bar: its text, font, colour and place.
  using Copy = session::BarAccess::Copy;
  virtual Copy barCopy() const = 0;
  // Puts the bar on top and in front.
  virtual void raiseBar() = 0;
};

struct Context {
  std::filesystem::path dataDir;
  platform::Platform& platform;
  std::function<QDateTime()> now;
  common::RandomSource& random;
  session::Prompts& prompts;
  BarLink& bar;

  common::DateTime nowDateTime() const {
    const QDateTime t = now();
    return {t.date().year(),   t.date().month(),  t.date().day(),      t.time().hour(),
            t.time().minute(), t.time().second(), t.date().dayOfWeek()};
  }
};

}  // namespace examcountdown
