#include "rollcall/call_counts.h"

#include <algorithm>
#include <climits>

namespace rollcall {

CallCounts::Increment CallCounts::increment(std::string_view name) {
  Increment out;
  out.previous = ini_.readInteger(kCallCountSection, name, 0);
  const int next = out.previous == INT_MAX ? INT_MAX : std::max(out.previous, 0) + 1;
  out.result = ini_.writeInteger(kCallCountSection, name, next);
  return out;
}

std::vector<RankRow> CallCounts::ranking() const {
  std::vector<RankRow> rows;
  for (auto& [name, value] : ini_.values(kCallCountSection)) {
    rows.push_back({0, std::move(name), common::parseIniInteger(value).value_or(0)});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RankRow& a, const RankRow& b) { return a.count < b.count; });
  std::reverse(rows.begin(), rows.end());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i + 1);
  return rows;
}

common::IoResult CallCounts::clear() { return ini_.eraseSection(kCallCountSection); }

std::optional<std::string> callCountLine(int previous, std::size_t namesInDraw) {
  if (previous < 2 || namesInDraw != 1) return std::nullopt;
  return "点名次数：" + std::to_string(previous + 1) + "次";
}

}  // namespace rollcall
