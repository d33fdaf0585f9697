/*
 * Runs a countdown that, once time is up, either stops and blinks or goes on counting overtime,
 * and works out the texts, font sizes and colours for showing it. Each tick moves the clock by one
 * second and returns whether the bell should sound. Starting, resuming and adding minutes all go
 * through startCounting, which also ends any blinking.
 */
#include "tools/countdown_timer.h"

#include <algorithm>
#include <utility>

#include "common/numeric.h"

namespace tools {
namespace {

constexpr int kMaxSeconds = kTimerMaxMinutes * 60 + 59;
constexpr int kFirstFullScreenSize = 21;
constexpr int kLastFullScreenSize = 2000;

common::Color randomColour(common::RandomSource& random) {
  // Drawn in separate declarators to fix the order red, green, blue; the evaluation order of
  // function arguments is unspecified.
  const int r = random.below(256), g = random.below(256), b = random.below(256);
  return common::makeColor(r, g, b);
}

}  // namespace

std::string timerText(int seconds, bool showSeconds) {
  const int m = seconds / 60, s = seconds % 60;
  // The last minute shows its seconds even when they are switched off: 754 gives "12", but 45
  // gives "0:45".
  if (!showSeconds && m != 0) return std::to_string(m);
  return std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// Rounds to whole minutes: 90 s plus 5 minutes is 6.5, which goes to 6 and returns 361. The extra
// second is used up by the next tick, which then shows "6:00".
int addMinutes(int timeremain, int minutes) {
  const std::int64_t t = std::max(timeremain, 0);
  // round(t / 60 + minutes): the tie goes to the even sum, so the minutes are added first.
  const std::int64_t whole = common::roundHalfEvenRatio(t + minutes * 60LL, 60);
  return static_cast<int>(std::min<std::int64_t>(whole, kTimerMaxMinutes)) * 60 + 1;
}

// Part minutes are dropped before subtracting: 200 s less 2 minutes is (3 - 2) * 60 + 1 = 61, and
// less 5 minutes is negative, so 0.
int subtractMinutes(int timeremain, int minutes) {
  const int t = (timeremain / 60 - minutes) * 60 + 1;
  return t < 0 ? 0 : t;
}

int growFont(int size) { return static_cast<int>(common::roundHalfEvenRatio(size * 12LL, 10)); }
int shrinkFont(int size) {
  return static_cast<int>(common::roundHalfEvenRatio(size * 833LL, 1000));
}

// Returns the first size whose label is taller than a third of the screen, not the last that fits;
// the upper limit ends the search if none is.
int fullScreenFontSize(const std::function<int(int)>& labelHeight, int screenHeight) {
  int size = kFirstFullScreenSize;
  while (size < kLastFullScreenSize && labelHeight(size) <= screenHeight / 3) ++size;
  return size;
}

TimerColours randomLabelColours(common::RandomSource& random) {
  const common::Color text = randomColour(random);
  return {text, randomColour(random)};
}

TimerColours randomContrastColours(common::RandomSource& random) {
  const common::Color text = randomColour(random);
  // The remainder keeps 0 at 0, since 256 is no valid component; 200 becomes 56.
  const auto flip = [](int c) { return (256 - c) % 256; };
  return {text, common::makeColor(flip(common::colorRed(text)), flip(common::colorGreen(text)),
                                  flip(common::colorBlue(text)))};
}

CountdownTimer::Ink CountdownTimer::ink() const {
  if (blinking_ && grey_) return Ink::Grey;
  if (expired_ && countOvertime_) return Ink::Overtime;
  return Ink::Normal;
}

void CountdownTimer::setCountOvertime(bool on) {
  countOvertime_ = on;
  // Otherwise only the flag changes, and tick reads it when the time runs out.
  if (!on && expired_ && counting_) {
    // Leaving the overtime count: back to the plain "time is up" state.
    ringing_ = false;
    overtime_ = 0;
    counting_ = false;
    blinking_ = true;
    text_ = kTimeUpText;
  }
}

bool CountdownTimer::open() {
  // Only the first start counts, so opening again does not resume a paused timer.
  if (started_) return false;
  startCounting();
  return true;
}

bool CountdownTimer::tick() {
  if (!counting_) return false;
  if (expired_ && countOvertime_) {
    overtime_ = std::min(overtime_ + 1, kMaxSeconds);
    text_ = "+" + timerText(overtime_, showSeconds_);
    if (overtime_ >= kOvertimeBellSeconds) ringing_ = false;
    return ringing_;
  }
  // Tested before the decrement, so "0:00" stays for one tick and the next one announces that time
  // is up.
  if (timeremain_ <= 0) {
    timeremain_ = 0;
    expired_ = true;
    text_ = kTimeUpText;
    if (countOvertime_) {
      overtime_ = 0;
      ringing_ = true;
    } else {
      counting_ = false;
      blinking_ = true;
    }
    return true;
  }
  --timeremain_;
  text_ = timerText(timeremain_, showSeconds_);
  return false;
}

void CountdownTimer::startCounting() {
  started_ = true;
  counting_ = true;
  blinking_ = false;
  grey_ = false;
}

void CountdownTimer::addMinutes(int minutes) {
  timeremain_ = tools::addMinutes(timeremain_, minutes);
  // Without this, a timer already in overtime would keep counting up instead of using the added
  // minutes.
  expired_ = false;
  ringing_ = false;
  overtime_ = 0;
  startCounting();
}

void CountdownTimer::togglePause() {
  if (counting_) {
    counting_ = false;
    blinking_ = true;
  } else {
    startCounting();
  }
}

void CountdownTimer::stop() {
  // The remaining time and started_ are kept, so open does not start the timer again but
  // togglePause can.
  counting_ = false;
  blinking_ = false;
  grey_ = false;
  ringing_ = false;
}

bool CountdownTimer::stopBell() { return std::exchange(ringing_, false); }

}  // namespace tools
