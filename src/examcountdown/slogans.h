#pragma once
// The slogan files (slogan1.txt … slogan6.txt, one slogan a line, read in any encoding that
// common's text lists know), the shown slogan's place in the current list, and the slogan as
// the wallpaper and the full-screen show set it: cut at sentence marks and wrapped.
#include <filesystem>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/random.h"

namespace examcountdown {

inline constexpr int kSloganCategories = 6;

// Caption of category 1 … 6 in the settings dialog and the slogan editor.
std::string categoryCaption(int category);
// Caption in the widget's "选择标语" menu (category 5 reads "唐诗宋词"; 6 has none).
std::string categoryMenuCaption(int category);

std::filesystem::path sloganFile(const std::filesystem::path& dataDir, int category);

struct SloganLoad {
  std::vector<std::string> lines;  // UTF-8
  common::IoResult result;         // a missing file is no failure: an empty list
};
SloganLoad loadSlogans(const std::filesystem::path& dataDir, int category);
// Creates each slogan file that does not exist, empty.
void ensureSloganFiles(const std::filesystem::path& dataDir);

// The current list and the index of the shown slogan. Every move does nothing on an empty
// list and reports whether a slogan is now shown.
class SloganDeck {
 public:
  void setLines(std::vector<std::string> lines);
  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }
  int size() const { return static_cast<int>(lines_.size()); }
  int index() const { return index_; }
  // The slogan at the index; an index past the end shows entry 0.
  const std::string* current() const;
  bool next();      // after the last comes the first
  bool previous();  // before the first comes the last
  bool random(common::RandomSource& random);
  bool select(int index);

 private:
  std::vector<std::string> lines_;
  int index_ = 0;
};

// The slogan as the wallpaper shows it: cut after 。；;?？！! (the mark stays) and at # (the mark
// goes), each segment longer than 30 characters wrapped where its width first passes 40
// (characters above U+03E8 count 2), at most 30 lines a segment; every segment indented by
// three spaces and followed by two, lines joined by carriage returns.
std::string wallpaperSloganText(const std::string& slogan);
std::vector<std::string> sloganSegments(const std::string& slogan);
std::vector<std::string> wrapSegment(const std::string& segment);

// A slogan as a menu item shows it: at most `maxChars` characters, with "…" when cut.
std::string menuItemText(const std::string& slogan, size_t maxChars = 60);

}  // namespace examcountdown
