#pragma once
// One draw of the roll-call display (TForm10): what a rolling tick puts into the result label.
#include <span>
#include <string>
#include <vector>

#include "common/color.h"
#include "common/random.h"

namespace rollcall {

enum class DrawMode { Name, Number, Seat };  // "姓名", "学号", "座位"

struct DrawRequest {
  DrawMode mode = DrawMode::Name;
  int count = 1;                        // results per draw (`ndianming`)
  std::span<const std::string> pool;    // name mode: the candidate pool, file order
  int highestNumber = 70;               // number mode: 1 … highestNumber
  int rows = 8;                         // seat mode: 1 … rows
  int columns = 8;                      //            1 … columns
};

struct Draw {
  bool emptyPool = false;            // name mode with nothing to draw: hide, disable "点名"
  std::vector<std::string> entries;  // `dianmingstr`
};

// Name mode draws without replacement, so one draw never names a student twice and asking
// for more names than the pool holds gives the whole pool in random order. Numbers and seats
// are drawn with replacement. Counts and limits below 1 count as 1 (never a draw from 1 … 0);
// counts above kMaxCount are cut there.
Draw drawOnce(const DrawRequest& request, common::RandomSource& random);

// The result label's text: entries joined by carriage returns.
std::string resultText(const std::vector<std::string>& entries);

// Point size of the result label's font for a count (*set count*).
int resultFontPoints(int count);

// *auto colours*: the generator is reseeded from the clock, then one colour is drawn and the
// display's colours are derived from it.
enum class ColourVariant { Start, Restart };
struct DisplayColours {
  common::Color resultText, resultBackground, countText, countBackground, frame, window;
};
DisplayColours autoColours(common::RandomSource& random, ColourVariant variant);

}  // namespace rollcall
