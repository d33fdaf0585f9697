/*
 * Converts paths through std::u8string, whose char8_t type marks the bytes as UTF-8 whatever the
 * system's narrow encoding is.
 */
#include "common/path_utf8.h"

namespace common {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
  const std::u8string s = path.u8string();
  return std::string(s.begin(), s.end());
}

}  // namespace common
