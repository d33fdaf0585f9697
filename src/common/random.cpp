/*
 * Expands one 64-bit seed into four state words and steps them to draw bounded integers. Each way
 * of seeding ends in seed_, where splitmix advances its argument on every call so that the words
 * differ. Equal seeds give equal sequences.
 */
#include "common/random.h"

#include <chrono>

namespace common {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace

Random::Random() { seed_(clockSeed()); }

void Random::seed_(std::uint64_t s) {
  for (auto& word : state_) word = splitmix(s);
}

void Random::reseedFromClock() { seed_(clockSeed()); }

// xoshiro256**: fast, good quality, and the same sequence on every platform and compiler.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::below(int n) {
  if (n <= 1) return 0;
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t range = static_cast<std::uint64_t>(n);
  // A multiple of range, so each remainder is equally frequent below it. For n = 10, UINT64_MAX %
  // 10 is 5, and the top six values are drawn again.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t x;
  do {
    x = next();
  } while (x >= limit);
  return static_cast<int>(x % range);
}

}  // namespace common
