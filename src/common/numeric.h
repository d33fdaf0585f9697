#pragma once
// Rounding and division as the program uses them everywhere: round() goes to the nearest
// integer with ties to the even one; div truncates toward zero.
#include <cstdint>

namespace common {

std::int64_t roundHalfEven(double value);
// The same, as an int (pixel coordinates and sizes).
inline int roundToInt(double value) { return static_cast<int>(roundHalfEven(value)); }
// num / den rounded to the nearest integer, ties to even, computed exactly: decimal factors
// such as 2.55 are not exact in binary (50 × 2.55 is 127.4999… as a double, 127.5 on paper).
std::int64_t roundHalfEvenRatio(std::int64_t num, std::int64_t den);
// Integer division truncating toward zero; a zero divisor gives 0 instead of a crash.
constexpr std::int64_t divTrunc(std::int64_t a, std::int64_t b) { return b == 0 ? 0 : a / b; }

}  // namespace common
