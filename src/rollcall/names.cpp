/*
 * Compares names, checks that they can be stored and cuts typed or pasted text into separate
 * names, working on UTF-8 bytes.
 */
#include "rollcall/names.h"

#include <array>

#include "common/ini_file.h"

namespace rollcall {

bool sameName(std::string_view a, std::string_view b) {
  return common::equalsIgnoringLatinCase(a, b);
}

std::string nameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so Chinese names pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool isStorableName(std::string_view name) {
  if (!common::isStorableIniName(name)) return false;
  for (const char c : name) {
    // Where char is signed, UTF-8 bytes are negative and would count as control characters without
    // this cast.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7F) return false;
  }
  return true;
}

std::vector<std::string> splitNameLine(std::string_view line) {
  // UTF-8 spellings of the separators; the full-width ones are three bytes each.
  static constexpr std::array<std::string_view, 5> kSeparators = {" ", ",", ";", "\xEF\xBC\x8C",
                                                                  "\xEF\xBC\x9B"};
  std::vector<std::string> names;
  std::string current;
  size_t i = 0;
  while (i < line.size()) {
    size_t separatorLength = 0;
    for (const std::string_view sep : kSeparators) {
      // Near the end substr just returns fewer bytes, which cannot equal a longer separator.
      if (line.substr(i, sep.size()) == sep) {
        separatorLength = sep.size();
        break;
      }
    }
    if (separatorLength == 0) {
      current += line[i++];
      continue;
    }
    // Skipping empty pieces makes "A, B" two names, although two separators stand between them.
    if (!current.empty()) names.push_back(std::move(current));
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    current.clear();
    i += separatorLength;
  }
  if (!current.empty()) names.push_back(std::move(current));
  return names;
}

std::vector<std::string> splitNameLines(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    for (std::string& name : splitNameLine(line)) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace rollcall
