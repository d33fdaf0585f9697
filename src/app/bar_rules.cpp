/*
 * Works out the bar's colours and its left edge from plain values, without touching a window.
 * Chance enters only through the caller's generator, which randomScheme reseeds before it draws
 * and appearanceColors uses as it stands.
 */
#include "app/bar_rules.h"

#include "common/numeric.h"

namespace app {

using common::makeColor;

BarColors appearanceColors(bool transparent, bool autoColor, common::Color fontcolor,
                           common::Color backcolor, common::Color bordercolor,
                           common::RandomSource& random) {
  BarColors c;
  c.shadow = kShadowGrey;
  if (!transparent) {
    c.text = fontcolor;
    c.back = backcolor;
    c.panel = bordercolor;
    c.bar = backcolor;
    return c;
  }
  c.back = c.panel = c.bar = common::kBlack;
  if (autoColor) {
    // Three separate declarations fix the order of the draws; as arguments of makeColor they could
    // be evaluated in any order.
    const int r = random.below(256), g = random.below(256), b = random.below(256);
    c.text = makeColor(r, g, b);
  } else {
    c.text = fontcolor;
  }
  return c;
}

RandomScheme randomScheme(bool transparent, common::RandomSource& random) {
  random.reseedFromClock();
  const int r = random.below(256), g = random.below(256), b = random.below(256);
  RandomScheme s;
  s.colors.text = makeColor(r, g, b);
  s.fontcolor = s.colors.text;
  // makeColor keeps the low byte of each channel: the sums wrap modulo 256.
  s.colors.shadow = makeColor(r + 38, g + 76, b + 154);
  // Drawn in both modes, though the opaque branch replaces the result with the panel colour.
  const int br = random.below(255), bg = random.below(255), bb = random.below(255);
  s.bordercolor = makeColor(br, bg, bb);
  if (transparent) {
    s.colors.back = s.colors.panel = s.colors.bar = common::kBlack;
  } else {
    // A text red of 200 gives 327, kept as 71. Each channel of the background thus differs from
    // the text's by 127 or 129, so the text stays readable.
    s.colors.back = makeColor(r + 127, g + 127, b + 127);
    s.backcolor = s.colors.back;
    // Green and blue of the frame both come from b.
    s.colors.panel = makeColor(r + 64, b + 64, b + 64);
    s.bordercolor = s.colors.panel;
    s.colors.bar = makeColor(r + 128, g, b + 88);
  }
  return s;
}

FixedColors fixedScheme(FixedScheme scheme) {
  switch (scheme) {
    case FixedScheme::BlackWhite: return {common::kWhite, common::kBlack};
    // 1, not 0: black is the see-through key colour of the transparent bar.
    case FixedScheme::WhiteBlack: return {1, common::kWhite};
    case FixedScheme::RedBlack: return {common::kRed, common::kBlack};
  }
  return {common::kWhite, common::kBlack};
}

int barLeftFor(BarPosition pos, int screenWidth, int barWidth) {
  switch (pos) {
    case BarPosition::LeftTop: return 0;
    case BarPosition::CentreTop:
      // A screen of 1366 and a bar of 601 leave 765, and the half of that, 382.5, goes to the even
      // 382. A bar wider than the screen gives a negative left edge.
      return static_cast<int>(common::roundHalfEvenRatio(screenWidth - barWidth, 2));
    case BarPosition::RightTop: return screenWidth - barWidth;
  }
  return 0;
}

}  // namespace app
