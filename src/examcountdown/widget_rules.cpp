/*
 * Works out waits, positions and colours from plain numbers, without a timer, window or clock of
 * its own. The free functions depend on their arguments alone. RepeatSchedule, IdleWatch and
 * ColourCycle keep state between calls, so arm comes before ran and start before step.
 */
#include "examcountdown/widget_rules.h"

#include <algorithm>
#include <cstdlib>

#include "common/numeric.h"

namespace examcountdown {
namespace {

// The outer remainder keeps 0 at 0 instead of 256; 1 gives 255.
int negate(int x) { return (256 - x) % 256; }

// Turns `d` round before `c` would leave 0 … 255, and the new sign stays: 254 with step 2 becomes
// 252 with step −2.
void stepChannel(int& c, int& d) {
  if (c + d >= 256) d = -std::abs(d);
  if (c + d < 0) d = std::abs(d);
  c = ((c + d) % 256 + 256) % 256;
}

}  // namespace

int scrollIntervalMs(int speed) { return 50 - 4 * std::clamp(speed, 1, 10); }

int sloganStep(int sloganfontsize) {
  return static_cast<int>(common::roundHalfEvenRatio(sloganfontsize, 15)) + 1;
}

int oneLineStep(int sloganfontsize) {
  return static_cast<int>(common::roundHalfEvenRatio(sloganfontsize, 30)) + 1;
}

int minutesToMs(double minutes) {
  const double ms = minutes * 60000.0;
  // Written as a negation so that NaN ends here too.
  if (!(ms >= 1)) return 1;
  if (ms > 2147483647.0) return 2147483647;
  return static_cast<int>(common::roundHalfEven(ms));
}

// With a last run at 1000 and an interval of 5000, arming at 4000 gives 2000 and at 7000 gives 0.
std::int64_t RepeatSchedule::arm(std::int64_t now, std::int64_t interval) {
  if (!armed_ || now < last_) last_ = now;  // a clock that went back counts from now
  armed_ = true;
  interval_ = std::max<std::int64_t>(interval, 1);
  return std::max<std::int64_t>(last_ + interval_ - now, 0);
}

std::int64_t RepeatSchedule::ran(std::int64_t now) {
  last_ = now;
  return interval_;
}

bool IdleWatch::check(std::int64_t now, std::int64_t idle, bool screenHeld, std::int64_t wait) {
  if (screenHeld) {
    held_ = true;
    return false;
  }
  if (held_) {  // first seen free: the idle time counts from here
    held_ = false;
    freeSince_ = now;
  }
  const std::int64_t sinceFree = freeSince_ ? now - *freeSince_ : idle;
  // The shorter time counts: 600000 ms without input but a screen free for 0 ms gives 0.
  return std::min(idle, sinceFree) > wait;
}

ScrollTick scrollTick(int left, int width, int stripWidth, int step) {
  ScrollTick t;
  if (width <= stripWidth) {
    t.left = (stripWidth - width) / 2;
    t.fits = true;
    return t;
  }
  // For width 300, strip 200 and step 5, −298 moves to −303, and the next tick wraps to 200.
  if (left > -width) {
    t.left = left - step;
  } else {
    t.left = stripWidth;
    t.wrapped = true;
  }
  return t;
}

int chosenSloganLeft(int width, int stripWidth) {
  return width > stripWidth ? stripWidth : (stripWidth - width) / 2;
}

void ColourCycle::newSteps(common::RandomSource& random) {
  dr = random.below(6) - 3;
  dg = random.below(6) - 3;
  db = random.below(6) - 3;
}

void ColourCycle::start(common::RandomSource& random) {
  newSteps(random);
  r = random.below(255);
  g = random.below(255);
  b = random.below(255);
}

void ColourCycle::step() {
  stepChannel(r, dr);
  stepChannel(g, dg);
  stepChannel(b, db);
}

common::Color ColourCycle::sloganText() const { return common::makeColor(r, g, b); }
common::Color ColourCycle::stripBackground() const {
  return common::makeColor(negate(r), negate(g), negate(b));
}
common::Color ColourCycle::oneLineBackground() const { return common::makeColor(b, r, g); }
common::Color ColourCycle::heading() const { return common::makeColor(b, g, r); }
common::Color ColourCycle::unit() const {
  return common::makeColor(negate(g), negate(r), negate(b));
}
// r / 4 adds 0 … 63, so red stays within 180 … 243.
common::Color ColourCycle::dayCount() const { return common::makeColor((r / 4 + 180) % 256, r, 0); }

int dayCountPoints(int fontsize) { return 30 * fontsize + 20; }
int headingPoints(int fontsize) { return 12 * fontsize + 12; }

Place keepInside(int left, int top, int width, int height, int screenWidth, int screenHeight) {
  if (left + width > screenWidth) left = screenWidth - width;
  if (top + height > screenHeight) top = screenHeight - height;
  // A window wider than the screen has a negative left by now; 0 keeps its left edge visible.
  return {std::max(left, 0), std::max(top, 0)};
}

}  // namespace examcountdown
