/*
 * Rounds to the nearest integer with ties to even, for doubles and for exact integer ratios.
 */
#include "common/numeric.h"

#include <cmath>

namespace common {

std::int64_t roundHalfEven(double value) {
  const double floor = std::floor(value);
  const double diff = value - floor;
  double result;
  if (diff > 0.5) {
    result = floor + 1;
  } else if (diff < 0.5) {
    result = floor;
  } else {
    // 2.5 stays at 2, 3.5 goes up to 4.
    result = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
  }
  return static_cast<std::int64_t>(result);
}

std::int64_t roundHalfEvenRatio(std::int64_t num, std::int64_t den) {
  if (den == 0) return 0;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  std::int64_t q = num / den;
  std::int64_t r = num % den;
  // For -5/2, q = -2 and r = -1 become -3 and 1; the tie at odd -3 then gives -2.
  if (r < 0) {  // floor division
    q -= 1;
    r += den;
  }
  if (2 * r > den || (2 * r == den && (q % 2 != 0))) ++q;
  return q;
}

}  // namespace common
