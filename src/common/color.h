#pragma once
// Colour values as stored in the settings files: 24 bits in a 32-bit integer, red in the low
// byte, green in the middle byte, blue in the high byte (255 is red, 16777215 white).
#include <cstdint>

namespace common {

using Color = std::uint32_t;

constexpr Color makeColor(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int colorRed(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int colorGreen(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int colorBlue(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
// A stored value may carry bits above the 24 colour bits; they are ignored.
constexpr Color normalizeColor(std::int64_t stored) { return static_cast<Color>(stored & 0xFFFFFF); }

constexpr Color kBlack = makeColor(0, 0, 0);
constexpr Color kWhite = makeColor(255, 255, 255);
constexpr Color kRed = makeColor(255, 0, 0);

}  // namespace common
