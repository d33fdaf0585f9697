/*
 * Decides whether a window may get a key, by its process first and then by searching its title.
 */
#include "platform/key_target.h"

#include <algorithm>

namespace platform {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string titlePartOf(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes ("a.b.pptx" gives "a.b"), and a name whose only dot comes first
  // stays whole.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

bool isKeyTarget(const KeyTarget& target, std::uint64_t windowProcess, std::string_view windowTitle) {
  // 0 means unknown, so two unknown processes must not count as equal.
  if (target.process != 0 && windowProcess == target.process) return true;
  // An empty part would be found in every title.
  if (target.titlePart.empty()) return false;
  const auto found = std::search(windowTitle.begin(), windowTitle.end(), target.titlePart.begin(),
                                 target.titlePart.end(),
                                 [](char a, char b) { return lower(a) == lower(b); });
  return found != windowTitle.end();
}

}  // namespace platform
