/*
 * Looks for a pool student named in a text file on the removable disk and uses up the line that
 * named the student. The class name is checked before it goes into the path; a missing file is
 * created and ends the call, an existing one is searched from the top. Only a match fills the
 * name; the other outcomes just report a kind and perhaps an error.
 */
#include "rollcall/designated.h"

#include <unordered_map>

#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "rollcall/names.h"

namespace rollcall {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The class name becomes part of a file name on the disk; one that would reach into another
// folder or that Windows cannot hold in a file name is not used.
bool usableInFileName(std::string_view className) {
  if (className.empty() || className == "." || className == "..") return false;
  for (const char c : className) {
    // Without the cast, where char is signed, the UTF-8 bytes of Chinese characters would be
    // negative and count as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

Designation applyDesignatedNames(std::string_view diskRoot, std::string_view className,
                                 std::span<const std::string> pool, std::string_view today) {
  Designation out;
  if (diskRoot.empty()) return out;
  if (!usableInFileName(className)) {
    out.kind = Designation::Kind::Failed;
    out.error = "班级名称“" + std::string(className) + "”不能用作文件名，未使用指定点名文件。";
    return out;
  }
  const std::filesystem::path path =
      common::pathFromUtf8(diskRoot) / common::pathFromUtf8(std::string(className) + std::string(kDesignatedSuffix));

  std::error_code ec;
  const bool exists = std::filesystem::exists(path, ec);
  // When the check itself fails, nothing is created and the load below decides the outcome.
  if (!ec && !exists) {
    const auto r = common::saveTextList(path, {std::string(kDesignatedHeader) + std::string(today)});
    out.kind = r ? Designation::Kind::Created : Designation::Kind::Failed;
    out.error = r.error;
    return out;
  }

  common::TextListLoad text = common::loadTextList(path, kMaxDesignatedBytes);
  if (!text.result) {
    out.kind = Designation::Kind::Failed;
    out.error = text.result.error;
    return out;
  }
  std::vector<std::string>& lines = text.lines;

  // emplace keeps the first entry of a key, so of two pool names with equal keys the earlier one
  // is used.
  std::unordered_map<std::string, const std::string*> byKey;
  for (const std::string& name : pool) byKey.emplace(nameKey(name), &name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimBlanks(lines[i]);
    if (line.empty()) continue;
    const auto hit = byKey.find(nameKey(line));
    if (hit == byKey.end()) continue;
    out.kind = Designation::Kind::Chosen;
    out.name = *hit->second;
    // Erasing invalidates the view in line, so the search ends here.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    out.error = common::saveTextList(path, lines, text.encoding).error;
    return out;
  }
  out.kind = Designation::Kind::NoMatch;
  return out;
}

}  // namespace rollcall
