/*
 * Pure calculations on positions, click distances and file names; they keep no state and do no
 * input or output, so the caller applies each result itself.
 */
#include "quickopen/launcher_rules.h"

#include <cstdlib>

namespace quickopen {
namespace {

std::string_view extensionOf(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  const size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b\c" has no extension.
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

}  // namespace

Placement snapToEdges(Placement p, Extent launcher, Extent screen) {
  if (p.left < 30) p.left = 0;
  if (p.top < 30) p.top = 0;
  if (p.left > screen.width - launcher.width - 30) p.left = screen.width - launcher.width;
  // With a screen 1080 high and a launcher 100 high, a top above 910 becomes 940.
  if (p.top > screen.height - launcher.height - 70) p.top = screen.height - launcher.height - 40;
  return p;
}

Placement keepOnScreen(Placement p, Extent launcher, Extent screen) {
  // Only the right and bottom limits are checked. With the heights 1080 and 100 the lowest top is
  // 950, so a launcher snapped to 940 is not moved again.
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
  // Letter case counts here, unlike in isPresentation: ".PPT" gets the empty program.
  if (!subjectListed || (ext != ".ppt" && ext != ".pptx")) return {};
  return {std::string(pptopensoft)};
}

}  // namespace quickopen
