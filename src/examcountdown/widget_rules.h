#pragma once
// The countdown widget's moving parts as plain rules: the slogan's scrolling, the colour
// cycling, the sizes of its texts, and keeping it on the screen.
#include <cstdint>
#include <optional>

#include "common/color.h"
#include "common/random.h"

namespace examcountdown {

// Scroll timer interval: 50 − 4 × speed ms (speed 1 … 10: 46 … 10 ms).
int scrollIntervalMs(int speed);
// Pixels the slogan moves a tick: sloganfontsize / 15 rounded (ties to even) + 1; the one-line
// countdown label: sloganfontsize / 30 rounded + 1.
int sloganStep(int sloganfontsize);
int oneLineStep(int sloganfontsize);
// Timer interval of `minutes` (changeinterval) in ms, rounded; at least 1 ms.
int minutesToMs(double minutes);

// A job that repeats every `interval` ms (a new slogan, a new wallpaper), whose timer is set up
// again by many steps (each refresh, the show's closing, the settings): setting it up again
// never postpones a run. While it runs, the next run is due one interval after the last one
// (or after it was first set up), whatever interval it has now; one that is due already runs
// at once. Times are milliseconds of a steady clock.
class RepeatSchedule {
 public:
  // Sets the schedule up at `now`; returns the wait until the next run (0: at once).
  std::int64_t arm(std::int64_t now, std::int64_t interval);
  // The job ran at `now`; returns the wait until the next run.
  std::int64_t ran(std::int64_t now);
  // Stopped: the next arm counts from then.
  void stop() { armed_ = false; }
  bool armed() const { return armed_; }
  std::int64_t interval() const { return interval_; }

 private:
  bool armed_ = false;
  std::int64_t last_ = 0;
  std::int64_t interval_ = 0;
};

// The idle check's rule: the full-screen show may start when nobody has touched keyboard or
// mouse for `wait` ms and no other program has held the screen for that long either (a
// video or slide show that ended counts as input at the first check that finds it gone).
class IdleWatch {
 public:
  // One check at `now` (a steady clock): `idle` ms since the last input, `screenHeld` whether
  // another program holds the screen now. True when the show may start.
  bool check(std::int64_t now, std::int64_t idle, bool screenHeld, std::int64_t wait);
  // The check starts again (after the show closed): an earlier hold is forgotten.
  void reset() {
    held_ = false;
    freeSince_.reset();
  }

 private:
  bool held_ = false;
  std::optional<std::int64_t> freeSince_;  // when the screen was first seen free after a hold
};

// One scrolling text in its strip: the left edge of a text `width` wide in a strip
// `stripWidth` wide.
struct ScrollTick {
  int left = 0;
  bool wrapped = false;  // the text left the strip and starts again at its right edge
  bool fits = false;     // the text fits and stands centred
};
ScrollTick scrollTick(int left, int width, int stripWidth, int step);

// Where a newly shown slogan starts: at the strip's right edge when wider than the strip,
// centred otherwise.
int chosenSloganLeft(int width, int stripWidth);

// Colour cycling: three channels that wander by their steps, bouncing at 0 and 255.
struct ColourCycle {
  int r = 0, g = 0, b = 0;
  int dr = 0, dg = 0, db = 0;

  // Steps −3 … 2 are drawn first, then channels 0 … 254.
  void start(common::RandomSource& random);
  void newSteps(common::RandomSource& random);
  void step();

  common::Color sloganText() const;
  common::Color stripBackground() const;
  common::Color oneLineBackground() const;
  common::Color heading() const;
  common::Color unit() const;
  common::Color dayCount() const;  // also the one-line label and the clock
};

// Font sizes of the widget's multi-line layout, in points, for size step s (`fontsize`).
int dayCountPoints(int fontsize);  // 30 × s + 20
int headingPoints(int fontsize);   // 12 × s + 12

// A window at `left`, `top` of `width` × `height` moved so that it lies on a screen of
// screenWidth × screenHeight: right and bottom edges pulled in first, then left and top not
// below 0.
struct Place {
  int left = 0, top = 0;
};
Place keepInside(int left, int top, int width, int height, int screenWidth, int screenHeight);

}  // namespace examcountdown
