#pragma once
// The tests' random source: it gives the draws it is told, in turn, each taken modulo the range
// asked for; once the script has run out every draw gives `afterScript` (at most n − 1), or
// n − 1 itself with kTop, so that the largest value of every draw shows. It records the range
// of the last draw and the reseeds.
#include <algorithm>
#include <deque>
#include <utility>

#include "common/random.h"

namespace testing_util {

class ScriptedRandom : public common::RandomSource {
 public:
  static constexpr int kTop = -1;

  ScriptedRandom() = default;
  explicit ScriptedRandom(std::deque<int> script, int after = 0)
      : values(std::move(script)), afterScript(after) {}
  // Every draw gives `value` (at most n − 1), or n − 1 with kTop.
  explicit ScriptedRandom(int value) : afterScript(value) {}

  int below(int n) override {
    lastN = n;
    if (n <= 0) return 0;
    if (values.empty()) return afterScript == kTop ? n - 1 : std::min(afterScript, n - 1);
    const int v = values.front();
    values.pop_front();
    return v % n;
  }
  void reseedFromClock() override { ++reseeds; }

  std::deque<int> values;  // the draws still to come
  int afterScript = 0;
  int lastN = 0;    // the range of the last draw (0 before the first)
  int reseeds = 0;
};

}  // namespace testing_util
