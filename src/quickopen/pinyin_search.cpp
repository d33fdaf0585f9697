/*
 * Turns names into two searchable forms and matches a query against both. Each name is decoded to
 * code points and folded for the part-of-name search; its typeable characters also become bit
 * masks for the initials search. The query goes through the same decoding and folding, so both
 * sides compare alike. Results are positions in order of adding, which the caller maps back to its
 * own list.
 */
#include "quickopen/pinyin_search.h"

#include <algorithm>

#include "quickopen/pinyin_initials_table.h"

namespace quickopen {
namespace {

char32_t foldLatin(char32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Needs a lower-case letter: 'c' gives 1 << 2, while a capital would make the shift negative.
std::uint64_t letterBit(char letter) { return std::uint64_t{1} << (letter - 'a'); }

std::uint64_t hanInitials(char32_t c) {
  using namespace pinyin_table;
  for (const HanBlock& b : kBlocks) {
    if (c < b.first || c > b.last) continue;
    // The block's characters lie in the table one after another, so the third one is at offset +
    // 2. A '.' there stands for no initial and must not reach letterBit.
    const char main = kInitials[b.offset + static_cast<int>(c - b.first)];
    std::uint64_t bits = main == '.' ? 0 : letterBit(main);
    // Few characters have more than one initial: a short scan is quicker than a lookup table.
    for (int i = 0; i < kMoreInitialsCount; ++i) {
      if (kMoreInitials[i].character == c) bits |= letterBit(kMoreInitials[i].letter);
    }
    return bits;
  }
  return 0;
}

}  // namespace

std::uint64_t typedLetters(char32_t c) {
  c = foldLatin(c);
  if (c >= 'a' && c <= 'z') return letterBit(static_cast<char>(c));
  // Digits follow the 26 letters: '1' is bit 27.
  if (c >= '0' && c <= '9') return std::uint64_t{1} << (26 + (c - '0'));
  return hanInitials(c);
}

std::u32string utf32FromUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // `i + extra` is the index of the sequence's last byte; this test keeps the loop below inside
    // the text.
    if (i + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
      // 0xE9.
      c = (c << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
      // gives U+FFFD and then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void NameIndex::reserve(size_t count) { names_.reserve(count); }

void NameIndex::add(std::string_view utf8Name) {
  Name n;
  n.folded = utf32FromUtf8(utf8Name);
  for (char32_t& c : n.folded) {
    c = foldLatin(c);
    // Characters with no bits are left out, which lets "sx1" run across the blank in "数学 1".
    if (const std::uint64_t bits = typedLetters(c)) n.typed.push_back(bits);
  }
  names_.push_back(std::move(n));
}

std::vector<int> NameIndex::find(std::string_view utf8Query, size_t limit) const {
  std::u32string query = utf32FromUtf8(utf8Query);
  for (char32_t& c : query) c = foldLatin(c);
  const size_t b = query.find_first_not_of(U" \t");
  if (b == std::u32string::npos) return {};
  // Only the ends are trimmed; a blank inside the query stays and rules out the initials search.
  query = query.substr(b, query.find_last_not_of(U" \t") - b + 1);

  // The initials search takes a query of letters and digits only.
  std::vector<std::uint64_t> wanted;
  for (const char32_t c : query) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      // An empty `wanted` leaves just the part-of-name search for this query.
      wanted.clear();
      break;
    }
    wanted.push_back(typedLetters(c));
  }

  std::vector<int> found;
  for (size_t i = 0; i < names_.size() && found.size() < limit; ++i) {
    const Name& n = names_[i];
    bool match = n.folded.find(query) != std::u32string::npos;
    if (!match && !wanted.empty() && n.typed.size() >= wanted.size()) {
      // Tries the query at each start. For "jx" and 三角形, start 0 fails on j against s, and start 1
      // matches. One shared bit is enough, so any reading of a character counts.
      for (size_t at = 0; !match && at + wanted.size() <= n.typed.size(); ++at) {
        size_t k = 0;
        while (k < wanted.size() && (n.typed[at + k] & wanted[k])) ++k;
        match = k == wanted.size();
      }
    }
    if (match) found.push_back(static_cast<int>(i));
  }
  return found;
}

}  // namespace quickopen
