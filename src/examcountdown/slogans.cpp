/*
 * Finds and reads the slogan file of a category, keeps the place in the current list and turns a
 * slogan into lines for the board or a menu item. The lines of loadSlogans() are in the form
 * SloganDeck::setLines() takes, and the deck's index is the sole state kept here.
 * wallpaperSloganText() cuts with sloganSegments() first, then wraps each segment with
 * wrapSegment(). The text functions step through UTF-8 with charAt(), so a well-formed character
 * is never split.
 */
#include "examcountdown/slogans.h"

#include <string_view>
#include <system_error>

#include "common/data_files.h"
#include "common/path_utf8.h"
#include "common/text_list.h"

namespace examcountdown {
namespace {

// One character of UTF-8 text starting at `i`: its length in bytes and its code point.
struct Char {
  size_t length;
  char32_t code;
};

// The caller keeps `i` below s.size(). The length is at least 1 even for a stray byte, so loops
// that add it always end. Example: "。" is E3 80 82, giving length 3 and code 0x3002.
Char charAt(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text counts as one byte, which keeps the loop below from
  // reading past the end.
  if (i + len > s.size()) len = 1;
  char32_t code = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) {
    code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  return {len, code};
}

bool endsSegment(char32_t c) {
  return c == U'。' || c == U'；' || c == U';' || c == U'?' || c == U'？' || c == U'！' ||
         c == U'!';
}

size_t charCount(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += charAt(s, i).length) ++n;
  return n;
}

}  // namespace

std::string categoryCaption(int category) {
  static constexpr const char* kCaptions[] = {"中考高考", "励志名言", "心灵鸡汤",
                                              "其它",     "诗词精选", "英语名言"};
  if (category < 1 || category > kSloganCategories) return "";
  return kCaptions[category - 1];
}

std::string categoryMenuCaption(int category) {
  if (category == 5) return "唐诗宋词";
  if (category == 6) return "";
  return categoryCaption(category);
}

// A category outside 1 to 6 falls back to the first file, so the index into kSloganFiles stays in
// range.
std::filesystem::path sloganFile(const std::filesystem::path& dataDir, int category) {
  if (category < 1 || category > kSloganCategories) category = 1;
  return dataDir /
         common::pathFromUtf8(common::files::kSloganFiles[static_cast<size_t>(category - 1)]);
}

SloganLoad loadSlogans(const std::filesystem::path& dataDir, int category) {
  SloganLoad out;
  const std::filesystem::path path = sloganFile(dataDir, category);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return out;
  common::TextListLoad load = common::loadTextList(path, 64u * 1024u * 1024u);
  out.result = load.result;
  if (load.result.ok) out.lines = std::move(load.lines);
  return out;
}

void ensureSloganFiles(const std::filesystem::path& dataDir) {
  for (int c = 1; c <= kSloganCategories; ++c) {
    const std::filesystem::path path = sloganFile(dataDir, c);
    std::error_code ec;
    // When the check itself fails, `ec` is set and nothing is written, since an empty list could
    // otherwise replace a file that is there.
    if (!std::filesystem::exists(path, ec) && !ec) (void)common::saveTextList(path, {});
  }
}

void SloganDeck::setLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  // The place survives a reload while it still fits; a shorter list starts again at entry 0.
  if (index_ >= size()) index_ = 0;
}

const std::string* SloganDeck::current() const {
  if (lines_.empty()) return nullptr;
  return &lines_[static_cast<size_t>(index_ < size() ? index_ : 0)];
}

bool SloganDeck::next() {
  if (lines_.empty()) return false;
  index_ = index_ + 1 >= size() ? 0 : index_ + 1;
  return true;
}

bool SloganDeck::previous() {
  if (lines_.empty()) return false;
  // With three slogans the index goes 2, 1, 0 and then 2 again.
  index_ = index_ <= 0 || index_ > size() ? size() - 1 : index_ - 1;
  return true;
}

bool SloganDeck::random(common::RandomSource& random) {
  if (lines_.empty()) return false;
  index_ = random.below(size());
  return true;
}

bool SloganDeck::select(int index) {
  if (index < 0 || index >= size()) return false;
  index_ = index;
  return true;
}

// "A。B#C" gives "A。", "B" and "C". Empty pieces are dropped, so "##" gives none, and a second mark
// in a row becomes a segment of its own: "A?!" gives "A?" and "!".
std::vector<std::string> sloganSegments(const std::string& slogan) {
  std::vector<std::string> segments;
  std::string current;
  auto close = [&] {
    if (!current.empty()) segments.push_back(std::move(current));
    current.clear();
  };
  for (size_t i = 0; i < slogan.size();) {
    const Char c = charAt(slogan, i);
    if (c.code == U'#') {
      close();
    } else {
      current.append(slogan, i, c.length);
      if (endsSegment(c.code)) close();
    }
    i += c.length;
  }
  close();
  return segments;
}

std::vector<std::string> wrapSegment(const std::string& segment) {
  constexpr size_t kMaxLines = 30;
  if (charCount(segment) <= 30) return {segment};
  std::vector<std::string> lines;
  std::string line;
  int width = 0;
  for (size_t i = 0; i < segment.size() && lines.size() < kMaxLines;) {
    const Char c = charAt(segment, i);
    line.append(segment, i, c.length);
    // The character that passes the limit stays on its line: 31 Chinese characters make one line
    // of 21 (width 42) and one of 10.
    width += c.code > 1000 ? 2 : 1;
    if (width > 40) {
      lines.push_back(std::move(line));
      line.clear();
      width = 0;
    }
    i += c.length;
  }
  if (!line.empty() && lines.size() < kMaxLines) lines.push_back(std::move(line));
  return lines;
}

std::string wallpaperSloganText(const std::string& slogan) {
  std::string out;
  for (const std::string& segment : sloganSegments(slogan)) {
    // `out` is non-empty after the first segment because of the padding spaces, so the test puts a
    // separator between segments and none in front.
    if (!out.empty()) out += '\r';
    std::string wrapped;
    for (const std::string& line : wrapSegment(segment)) {
      if (!wrapped.empty()) wrapped += '\r';
      wrapped += line;
    }
    out += "   " + wrapped + "  ";
  }
  return out;
}

std::string menuItemText(const std::string& slogan, size_t maxChars) {
  size_t i = 0, n = 0;
  while (i < slogan.size() && n < maxChars) {
    i += charAt(slogan, i).length;
    ++n;
  }
  // A slogan of exactly `maxChars` characters has been read to its end here and comes back whole,
  // without the mark.
  if (i >= slogan.size()) return slogan;
  return slogan.substr(0, i) + "…";
}

}  // namespace examcountdown
