#pragma once
// The program's one pseudo-random generator. Seeded from the clock at start (and reseeded
// where the program asks for it); tests seed it or replace it by a scripted source.
#include <cstdint>

namespace common {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0 … n-1; n <= 0 gives 0.
  virtual int below(int n) = 0;
  virtual void reseedFromClock() = 0;
};

class Random final : public RandomSource {
 public:
  Random();  // seeded from the clock
  explicit Random(std::uint64_t seed) { seed_(seed); }
  int below(int n) override;
  void reseedFromClock() override;
  void seed(std::uint64_t s) { seed_(s); }

 private:
  void seed_(std::uint64_t s);
  std::uint64_t next();
  std::uint64_t state_[4]{};
};

}  // namespace common
