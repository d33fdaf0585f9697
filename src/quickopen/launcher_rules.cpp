#include "quickopen/launcher_rules.h"

#include <cstdlib>
#include <filesystem>

#include "common/path_utf8.h"

namespace quickopen {
namespace {

namespace fs = std::filesystem;

std::string_view extensionOf(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
  return path.substr(dot);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Moves `from` to `to` unless `to` exists. A hard link refuses an existing target in one
// step; file systems without links (FAT on most sticks) get a check just before the rename.
bool moveWithoutReplacing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_hard_link(from, to, ec);
  if (!ec) {
    fs::remove(from, ec);
    if (!ec) return true;
    fs::remove(to, ec);  // two names for one file: take the new one back
    return false;
  }
  const fs::file_status there = fs::symlink_status(to, ec);
  if (ec || fs::exists(there)) return false;
  fs::rename(from, to, ec);
  return !ec;
}

}  // namespace

Placement snapToEdges(Placement p, Extent launcher, Extent screen) {
  if (p.left < 30) p.left = 0;
  if (p.top < 30) p.top = 0;
  if (p.left > screen.width - launcher.width - 30) p.left = screen.width - launcher.width;
  if (p.top > screen.height - launcher.height - 70) p.top = screen.height - launcher.height - 40;
  return p;
}

Placement keepOnScreen(Placement p, Extent launcher, Extent screen) {
  if (p.left > screen.width - launcher.width) p.left = screen.width - launcher.width;
  if (p.top > screen.height - launcher.height - 30) p.top = screen.height - launcher.height - 30;
  return p;
}

bool isClick(int pressX, int pressY, int releaseX, int releaseY) {
  return std::abs(releaseX - pressX) < 20 && std::abs(releaseY - pressY) < 20;
}

bool isPresentation(std::string_view path) {
  const std::string_view ext = extensionOf(path);
  return equalsIgnoringCase(ext, ".ppt") || equalsIgnoringCase(ext, ".pptx") ||
         equalsIgnoringCase(ext, ".dps");
}

FileOpening planFileOpening(std::string_view path, bool subjectListed,
                            std::string_view pptopensoft) {
  const std::string_view ext = extensionOf(path);
  if (!subjectListed || (ext != ".ppt" && ext != ".pptx")) return {};
  return {true, std::string(pptopensoft)};
}

Renamed renameWithoutBlanks(const std::string& path) {
  const size_t sep = path.find_last_of("\\/");
  const size_t nameAt = sep == std::string::npos ? 0 : sep + 1;
  std::string name = path.substr(nameAt);
  std::erase(name, ' ');
  if (name.size() == path.size() - nameAt) return {path, false};
  if (name.empty()) return {path, false};
  const std::string target = path.substr(0, nameAt) + name;
  if (!moveWithoutReplacing(common::pathFromUtf8(path), common::pathFromUtf8(target))) {
    return {path, false};
  }
  return {target, true};
}

}  // namespace quickopen
