#pragma once
// Call counts (dianmingtongji.ini, section "dianming"): how often name draws chose each
// student, keyed by name alone, so namesakes in different classes share one count. The
// ranking window (TForm701) lists them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/io_result.h"

namespace rollcall {

inline constexpr std::string_view kCallCountFile = "dianmingtongji.ini";
inline constexpr std::string_view kCallCountSection = "dianming";
inline constexpr std::string_view kRankingHeadings[3] = {"排名", "姓名", "点名次数"};
inline constexpr std::string_view kClearWarningTitle = "警告！";
inline constexpr std::string_view kClearWarningText = "删除后不能恢复，真的要删除点名数据吗？";

struct RankRow {
  int rank = 0;  // the row position from 1; equal counts get consecutive ranks
  std::string name;
  int count = 0;
};

class CallCounts {
 public:
  explicit CallCounts(common::IniFile& ini) : ini_(ini) {}

  struct Increment {
    int previous = 0;  // the stored count before this draw (missing or not a number: 0)
    common::IoResult result;
  };
  Increment increment(std::string_view name);

  // Highest count first; among equal counts the entry later in the file comes first. A count
  // that is not a whole number reads as 0 instead of blocking the window (it holds the only
  // clear button). Every name is listed: the window's grid grows to fit.
  std::vector<RankRow> ranking() const;

  common::IoResult clear();  // erases the section; the draw record and class.ini stay

 private:
  common::IniFile& ini_;
};

// The call-count line under a single drawn name: "点名次数：" + (previous + 1) + "次" from the
// third call on; nothing for the first two calls or for draws of several names.
std::optional<std::string> callCountLine(int previous, std::size_t namesInDraw);

}  // namespace rollcall
