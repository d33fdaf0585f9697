#pragma once
// The bar's own rules, apart from its window: colour schemes, positions, click or drag.
#include <array>
#include <optional>

#include "common/color.h"
#include "common/random.h"

namespace app {

struct BarColors {
  common::Color text = 255;         // front label's font colour
  common::Color shadow = 6579300;   // back label's font colour
  common::Color back = 0;           // back label's colour
  common::Color panel = 0;          // panel (frame) colour
  common::Color bar = 0;            // the bar's own colour
};

inline constexpr common::Color kShadowGrey = 6579300;

// What "applying the appearance" gives for the stored colours. In transparent mode everything
// but the text is black (the see-through key colour) and the text is random when auto colour
// is on.
BarColors appearanceColors(bool transparent, bool autoColor, common::Color fontcolor,
                           common::Color backcolor, common::Color bordercolor,
                           common::RandomSource& random);

// A random scheme ("自动"). `fontcolor`, `backcolor`, `bordercolor` take the new values.
struct RandomScheme {
  BarColors colors;
  common::Color fontcolor = 0;
  std::optional<common::Color> backcolor;  // only when not transparent
  common::Color bordercolor = 0;
};
RandomScheme randomScheme(bool transparent, common::RandomSource& random);

enum class FixedScheme { BlackWhite, WhiteBlack, RedBlack };  // "黑白", "白黑", "红黑"
struct FixedColors {
  common::Color text;
  common::Color back;  // applied only when not transparent
};
FixedColors fixedScheme(FixedScheme scheme);

enum class BarPosition { LeftTop, CentreTop, RightTop };  // "左上", "中上", "右上"
int barLeftFor(BarPosition pos, int screenWidth, int barWidth);

// Font sizes of "很小", "小", "中", "大", "很大".
inline constexpr std::array<int, 5> kFontSizes = {12, 19, 26, 34, 55};

// A release within this many pixels of the press, on both axes, is a click.
inline constexpr int kClickSlop = 9;

}  // namespace app
