/*
 * Produces the entries of one draw, the text and font size to show them with, and a set of display
 * colours. drawOnce limits the count first, then fills the entries by mode; resultText joins them
 * afterwards. No state is kept between calls except inside the random source passed in.
 */
#include "rollcall/draw.h"

#include <algorithm>

#include "rollcall/pool.h"

namespace rollcall {

Draw drawOnce(const DrawRequest& request, common::RandomSource& random) {
  Draw draw;
  const int count = std::clamp(request.count, 1, kMaxCount);
  switch (request.mode) {
    case DrawMode::Name: {
      if (request.pool.empty()) {
        draw.emptyPool = true;
        return draw;
      }
      // Working copy (`dianmingstr1`): each pick is removed so it cannot come again.
      std::vector<std::string> working(request.pool.begin(), request.pool.end());
      // A short pool ends the loop early: three names and a count of 5 give three entries.
      for (int i = 0; i < count && !working.empty(); ++i) {
        const int index = random.below(static_cast<int>(working.size()));
        // The move empties the slot, so the erase must follow before the next pick.
        draw.entries.push_back(std::move(working[static_cast<std::size_t>(index)]));
        working.erase(working.begin() + index);
      }
      break;
    }
    case DrawMode::Number: {
      const int highest = std::max(request.highestNumber, 1);
      for (int i = 0; i < count; ++i) {
        draw.entries.push_back("学号：" + std::to_string(1 + random.below(highest)));
      }
      break;
    }
    case DrawMode::Seat: {
      const int rows = std::max(request.rows, 1);
      const int columns = std::max(request.columns, 1);
      for (int i = 0; i < count; ++i) {
        const int r = 1 + random.below(rows);
        const int c = 1 + random.below(columns);
        draw.entries.push_back("第" + std::to_string(r) + "行 第" + std::to_string(c) + "座 ");
      }
      break;
    }
  }
  return draw;
}

std::string resultText(const std::vector<std::string>& entries) {
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) text += '\r';
    text += entries[i];
  }
  return text;
}

// One result gives 78 points, 32 give 16, and from 33 on the size stays 15.
int resultFontPoints(int count) { return count <= 32 ? 80 - 2 * std::max(count, 1) : 15; }

DisplayColours autoColours(common::RandomSource& random, ColourVariant variant) {
  random.reseedFromClock();
  const int r = random.below(256);
  const int g = random.below(256);
  const int b = random.below(256);
  // makeColor keeps the low byte of each channel: the sums wrap modulo 256.
  auto shifted = [&](int d) { return common::makeColor(r + d, g + d, b + d); };
  // The order is that of the DisplayColours fields. With r = 200, the result background's red is
  // 327 - 256 = 71.
  return {
      common::makeColor(r, g, b),
      shifted(127),
      shifted(64),
      shifted(-64),
      common::makeColor(variant == ColourVariant::Start ? 224 : 164, g + 64, b + 64),
      common::makeColor(r + 128, g, b + 88),
  };
}

}  // namespace rollcall
