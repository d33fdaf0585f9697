#pragma once
// The bar as far as the exam countdown needs it. The countdown's windows are given this, the
// program's session::Context and the prompts.
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include "session/ui/bar_access.h"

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

}  // namespace examcountdown
