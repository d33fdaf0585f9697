#pragma once
// The candidate pool of the roll-call panel (TForm7): the students of the chosen class whose
// rating level is switched on, in file order, and the panel's numeric options.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/main_settings.h"

namespace rollcall {

inline constexpr std::string_view kEmptyPoolMessage =
    "当前班级里没有可点名的学生，请重新选择或点击班级设置添加学生信息！";

struct RatingLevels {
  bool good = true;    // "好"
  bool medium = true;  // "中"
  bool poor = true;    // "差"
  // Whether a stored rating value puts the student into the pool; anything but 1, 2 or 3
  // (no value, 0, 4, text) never does.
  bool admits(int storedRating) const;
};

struct Pool {
  std::vector<std::string> students;  // the class's full list, file order
  std::vector<std::string> names;     // the candidate pool, file order
  // "点名" is enabled exactly when the pool is not empty; otherwise the panel shows
  // kEmptyPoolMessage.
  bool canDraw() const { return !names.empty(); }
};

// classField is the class chosen in the panel; cname the class whose ratings are read (they
// differ only for a moment while the panel switches classes). The ratings are read from
// class.ini at each call with the pool's default 5, which no level admits.
Pool buildPool(const common::IniFile& classIni, std::string_view classField,
               std::string_view cname, RatingLevels levels);

// Items of the "点名人数" list: 1 … size − 1 when the panel is created (size = pool size),
// 1 … size − 2 after a class is chosen (size = class size); empty when that is less than 1.
std::vector<int> countChoicesAtCreation(std::size_t poolSize);
std::vector<int> countChoicesAfterClassChange(std::size_t classSize);

// The panel's numeric options that live in lessontimer.ini [info] (keys nstudent, nhangshu,
// nlieshu of the main settings table, which gives their defaults and ranges).
enum class DrawLimit { HighestNumber, Rows, Columns };
std::string_view drawLimitKey(DrawLimit limit);
// The largest value the option takes (its smallest is 1).
int drawLimitMax(DrawLimit limit);
inline constexpr int kMaxCount = 999;  // results per draw

struct DrawLimits {
  int highestNumber = 70;
  int rows = 8;
  int columns = 8;
  int of(DrawLimit limit) const {
    return limit == DrawLimit::HighestNumber ? highestNumber
           : limit == DrawLimit::Rows        ? rows
                                             : columns;
  }
};

// The limits among the main settings (values that were not whole numbers in range in the
// file, hand-edited or written by an older version, were read as their default).
DrawLimits drawLimitsOf(const common::MainSettings& settings);
// The main setting that holds the limit.
int& drawLimitField(common::MainSettings& settings, DrawLimit limit);

// A whole number from 1 to maxValue, blanks around it allowed; anything else is refused.
std::optional<int> parseWholeInRange(std::string_view text, int maxValue);
// "请输入 1 到 N 之间的整数！"
std::string outOfRangeMessage(int maxValue);

}  // namespace rollcall
