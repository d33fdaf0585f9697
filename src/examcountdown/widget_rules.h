#pragma once
// The countdown widget's moving parts as plain rules: the slogan's scrolling, the colour
// cycling, the sizes of its texts, and keeping it on the screen.
#include <cstdint>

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
