#include "rollcall/pool.h"

#include <charconv>
#include <unordered_map>

#include "common/main_settings.h"
#include "rollcall/names.h"
#include "rollcall/rating.h"

namespace rollcall {
namespace {

constexpr int kPoolDefaultRating = 5;

std::vector<int> oneTo(std::size_t last) {
  std::vector<int> items;
  for (std::size_t i = 1; i <= last; ++i) items.push_back(static_cast<int>(i));
  return items;
}

}  // namespace

bool RatingLevels::admits(int storedRating) const {
  const auto rating = ratingFromValue(storedRating);
  if (!rating) return false;
  switch (*rating) {
    case Rating::Good: return good;
    case Rating::Medium: return medium;
    case Rating::Poor: return poor;
  }
  return false;
}

Pool buildPool(const common::IniFile& classIni, std::string_view classField,
               std::string_view cname, RatingLevels levels) {
  Pool pool;
  // A line "=1" in a hand-edited file gives a key without a name; it is nobody.
  for (std::string& key : classIni.keys(classField)) {
    if (!key.empty()) pool.students.push_back(std::move(key));
  }
  if (pool.students.empty() || cname.empty()) return pool;
  // The ratings are read from the file at every rebuild, so a rating changed in another
  // window counts at once; one read of the section gives the same values as one read per
  // student (first key of a name wins, Latin case ignored) with one look at the file.
  std::unordered_map<std::string, int> ratings;
  for (const auto& [key, value] : classIni.values(cname)) {
    ratings.emplace(nameKey(key), common::parseIniInteger(value).value_or(kPoolDefaultRating));
  }
  for (const std::string& student : pool.students) {
    const auto it = ratings.find(nameKey(student));
    if (levels.admits(it == ratings.end() ? kPoolDefaultRating : it->second)) {
      pool.names.push_back(student);
    }
  }
  return pool;
}

std::vector<int> countChoicesAtCreation(std::size_t poolSize) {
  return poolSize > 1 ? oneTo(poolSize - 1) : std::vector<int>{};
}

std::vector<int> countChoicesAfterClassChange(std::size_t classSize) {
  return classSize > 2 ? oneTo(classSize - 2) : std::vector<int>{};
}

std::optional<int> parseWholeInRange(std::string_view text, int maxValue) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > maxValue) return std::nullopt;
  return value;
}

std::string outOfRangeMessage(int maxValue) {
  return "请输入 1 到 " + std::to_string(maxValue) + " 之间的整数！";
}

std::string_view drawLimitKey(DrawLimit limit) {
  switch (limit) {
    case DrawLimit::Rows: return "nhangshu";
    case DrawLimit::Columns: return "nlieshu";
    case DrawLimit::HighestNumber: break;
  }
  return "nstudent";
}

int drawLimitMax(DrawLimit limit) { return common::kMainSettingsTable.row(drawLimitKey(limit)).max; }

DrawLimits drawLimitsOf(const common::MainSettings& settings) {
  return {settings.nstudent, settings.nhangshu, settings.nlieshu};
}

int& drawLimitField(common::MainSettings& settings, DrawLimit limit) {
  switch (limit) {
    case DrawLimit::Rows: return settings.nhangshu;
    case DrawLimit::Columns: return settings.nlieshu;
    case DrawLimit::HighestNumber: break;
  }
  return settings.nstudent;
}

}  // namespace rollcall
