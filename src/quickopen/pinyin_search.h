#pragma once
// Finding courseware by what the teacher types: a part of the file name ("三角", "ppt"), or the
// initials of the name's pinyin ("sjx" finds 三角形.pptx). A character with several readings
// matches the initial of any of them. Blanks and punctuation in a name are skipped by the
// initials ("sx1" finds "数学 1.pptx"); Latin letters and digits stand for themselves.
//
// The index is built once from the names of a scan (on the scanning thread); each key press
// only walks the prepared names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quickopen {

// Bit i (0 … 25) for the letter 'a' + i, bit 26 + d for the digit d: the letters a character
// may be typed as. Han characters give their readings' initials, Latin letters and digits
// themselves (either case), anything else 0.
std::uint64_t typedLetters(char32_t c);

// The code points of a UTF-8 text (invalid bytes become U+FFFD).
std::u32string utf32FromUtf8(std::string_view utf8);

class NameIndex {
 public:
  void reserve(size_t count);
  void add(std::string_view utf8Name);
  size_t size() const { return names_.size(); }

  // The positions (in order of adding) of the names that match `query`, at most `limit`.
  // An empty query (or one of blanks only) matches nothing.
  std::vector<int> find(std::string_view utf8Query, size_t limit) const;

 private:
  struct Name {
    std::u32string folded;             // lower-case Latin letters, for the part-of-name search
    std::vector<std::uint64_t> typed;  // typedLetters of each letter, digit or Han character
  };
  std::vector<Name> names_;
};

}  // namespace quickopen
