#pragma once
// The three rating levels of a student as class.ini stores them (1, 2, 3) and as the draw
// record and the windows show them ("好", "中", "差").
#include <optional>
#include <string_view>

namespace rollcall {

enum class Rating { Good = 1, Medium = 2, Poor = 3 };

constexpr int ratingValue(Rating r) { return static_cast<int>(r); }

constexpr std::optional<Rating> ratingFromValue(int value) {
  if (value < 1 || value > 3) return std::nullopt;
  return static_cast<Rating>(value);
}

constexpr std::string_view ratingText(Rating r) {
  switch (r) {
    case Rating::Good: return "好";
    case Rating::Medium: return "中";
    case Rating::Poor: return "差";
  }
  return "好";
}

constexpr std::optional<Rating> ratingFromText(std::string_view text) {
  for (Rating r : {Rating::Good, Rating::Medium, Rating::Poor}) {
    if (text == ratingText(r)) return r;
  }
  return std::nullopt;
}

}  // namespace rollcall
