#pragma once
// One table of a settings file's keys: each row names a key, the field of the settings struct
// that holds it, its type, its default and the values it may take. The table drives reading
// (a missing, unparsable or out-of-range value gives the row's rule), the order of writing and
// the check before writing, so that no key is listed twice in the program.
//
//   constexpr common::KeyRow<Settings> kRows[] = {
//       common::KeyRow<Settings>::text("username", &Settings::username, "林晓岚"),
//       common::KeyRow<Settings>::integer("fontsize", &Settings::fontsize, 22, 6, 300),
//   };
//   constexpr common::KeyTable<Settings> kTable{"info", kRows};
#include <climits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/color.h"
#include "common/ini_file.h"

namespace common {

enum class KeyType { Text, Integer, Boolean, Colour, Real };

// What a stored integer outside its range becomes.
enum class OutOfRange {
  UseDefault,  // the row's default (a value that would make a window unusable)
  Clamp,       // the nearest allowed value (a slider's end)
};

template <class S>
struct KeyRow {
  std::string_view key;
  KeyType type = KeyType::Text;
  std::string S::*textField = nullptr;
  int S::*intField = nullptr;
  bool S::*boolField = nullptr;
  Color S::*colourField = nullptr;
  double S::*realField = nullptr;
  std::string_view defText;
  int defInt = 0;  // integers, booleans (0/1) and colours
  double defReal = 0;
  int min = INT_MIN, max = INT_MAX;
  OutOfRange outOfRange = OutOfRange::UseDefault;
  double minReal = -1e300, maxReal = 1e300;

  static constexpr KeyRow text(std::string_view key, std::string S::*field, std::string_view def) {
    KeyRow r;
    r.key = key;
    r.type = KeyType::Text;
    r.textField = field;
    r.defText = def;
    return r;
  }
  static constexpr KeyRow integer(std::string_view key, int S::*field, int def, int min = INT_MIN,
                                  int max = INT_MAX,
                                  OutOfRange policy = OutOfRange::UseDefault) {
    KeyRow r;
    r.key = key;
    r.type = KeyType::Integer;
    r.intField = field;
    r.defInt = def;
    r.min = min;
    r.max = max;
    r.outOfRange = policy;
    return r;
  }
  static constexpr KeyRow flag(std::string_view key, bool S::*field, bool def) {
    KeyRow r;
    r.key = key;
    r.type = KeyType::Boolean;
    r.boolField = field;
    r.defInt = def ? 1 : 0;
    return r;
  }
  static constexpr KeyRow colour(std::string_view key, Color S::*field, Color def) {
    KeyRow r;
    r.key = key;
    r.type = KeyType::Colour;
    r.colourField = field;
    r.defInt = static_cast<int>(def);
    return r;
  }
  static constexpr KeyRow real(std::string_view key, double S::*field, double def,
                               double min = -1e300, double max = 1e300) {
    KeyRow r;
    r.key = key;
    r.type = KeyType::Real;
    r.realField = field;
    r.defReal = def;
    r.minReal = min;
    r.maxReal = max;
    return r;
  }

  // The stored text of this key's value in `s`.
  std::string format(const S& s) const;
  // The value of `s` is one the key may take.
  bool inRange(const S& s) const {
    if (type == KeyType::Integer) return s.*intField >= min && s.*intField <= max;
    if (type == KeyType::Real) return s.*realField >= minReal && s.*realField <= maxReal;
    return true;
  }
  void setDefault(S& s) const;
  // Copies this row's field from one settings struct to another.
  void copy(const S& from, S& to) const {
    switch (type) {
      case KeyType::Text: to.*textField = from.*textField; break;
      case KeyType::Integer: to.*intField = from.*intField; break;
      case KeyType::Boolean: to.*boolField = from.*boolField; break;
      case KeyType::Colour: to.*colourField = from.*colourField; break;
      case KeyType::Real: to.*realField = from.*realField; break;
    }
  }
  void read(const IniFile& ini, std::string_view section, S& s) const;
};

template <class S>
struct KeyTable {
  std::string_view section;
  std::span<const KeyRow<S>> rows;

  const KeyRow<S>* find(std::string_view key) const {
    for (const KeyRow<S>& r : rows) {
      if (equalsIgnoringLatinCase(r.key, key)) return &r;
    }
    return nullptr;
  }
  const KeyRow<S>& row(std::string_view key) const {
    if (const KeyRow<S>* r = find(key)) return *r;
    throw std::logic_error("key not in the table: " + std::string(key));
  }

  S defaults() const {
    S s{};
    for (const KeyRow<S>& r : rows) r.setDefault(s);
    return s;
  }
  // Every key of the table; a missing or unusable value gives the row's rule.
  S read(const IniFile& ini) const {
    S s{};
    for (const KeyRow<S>& r : rows) r.read(ini, section, s);
    return s;
  }
  // The first key (in table order) whose value in `s` is outside its range.
  std::optional<std::string_view> firstOutOfRange(const S& s) const {
    for (const KeyRow<S>& r : rows) {
      if (!r.inRange(s)) return r.key;
    }
    return std::nullopt;
  }
  // The entries for `keys`, in that order (all keys of the table when empty).
  std::vector<IniFile::Entry> entries(const S& s,
                                      std::span<const std::string_view> keys = {}) const {
    std::vector<IniFile::Entry> out;
    if (keys.empty()) {
      for (const KeyRow<S>& r : rows) out.push_back({std::string(section), std::string(r.key), r.format(s)});
    } else {
      for (std::string_view k : keys) {
        const KeyRow<S>& r = row(k);
        out.push_back({std::string(section), std::string(r.key), r.format(s)});
      }
    }
    return out;
  }
  // Writes `keys` (all when empty) in one replacement of the file, after checking that each
  // value is in range: nothing is written when one is not.
  IoResult write(IniFile& ini, const S& s, std::span<const std::string_view> keys = {}) const {
    for (std::string_view k : keys) (void)row(k);
    if (keys.empty()) {
      if (auto bad = firstOutOfRange(s)) return outOfRangeFailure(row(*bad));
    } else {
      for (std::string_view k : keys) {
        if (!row(k).inRange(s)) return outOfRangeFailure(row(k));
      }
    }
    return ini.writeMany(entries(s, keys));
  }

 private:
  static IoResult outOfRangeFailure(const KeyRow<S>& r) {
    if (r.type == KeyType::Real) {
      return IoResult::failure("设置 " + std::string(r.key) + " 的值超出允许的范围。");
    }
    return IoResult::failure("设置 " + std::string(r.key) + " 应在 " + std::to_string(r.min) +
                             " 到 " + std::to_string(r.max) + " 之间。");
  }
};

std::string formatIniReal(double value);

template <class S>
std::string KeyRow<S>::format(const S& s) const {
  switch (type) {
    case KeyType::Text: return s.*textField;
    case KeyType::Integer: return std::to_string(s.*intField);
    case KeyType::Boolean: return s.*boolField ? "1" : "0";
    case KeyType::Colour: return std::to_string(static_cast<int>(s.*colourField));
    case KeyType::Real: return formatIniReal(s.*realField);
  }
  return {};
}

template <class S>
void KeyRow<S>::setDefault(S& s) const {
  switch (type) {
    case KeyType::Text: s.*textField = std::string(defText); break;
    case KeyType::Integer: s.*intField = defInt; break;
    case KeyType::Boolean: s.*boolField = defInt != 0; break;
    case KeyType::Colour: s.*colourField = static_cast<Color>(defInt); break;
    case KeyType::Real: s.*realField = defReal; break;
  }
}

template <class S>
void KeyRow<S>::read(const IniFile& ini, std::string_view section, S& s) const {
  switch (type) {
    case KeyType::Text: s.*textField = ini.readString(section, key, defText); break;
    case KeyType::Integer: {
      const int v = ini.readInteger(section, key, defInt);
      if (v >= min && v <= max) {
        s.*intField = v;
      } else {
        s.*intField = outOfRange == OutOfRange::Clamp ? (v < min ? min : max) : defInt;
      }
      break;
    }
    case KeyType::Boolean: s.*boolField = ini.readBool(section, key, defInt != 0); break;
    case KeyType::Colour:
      s.*colourField = normalizeColor(ini.readInteger(section, key, defInt));
      break;
    case KeyType::Real: {
      const double v = ini.readFloat(section, key, defReal);
      s.*realField = (v >= minReal && v <= maxReal) ? v : defReal;
      break;
    }
  }
}

}  // namespace common
