/*
 * Names are found by the letters a user would type for them, or by a piece of the name itself.
 * `typedLetters` turns one character into a set of possible keys, and `NameIndex` returns the
 * positions of matching names in the order they were added.
 */
#include "quickopen/pinyin_search.h"

#include <gtest/gtest.h>

namespace {

using quickopen::NameIndex;
using quickopen::typedLetters;

// Builds the expected mask: 'a' is bit 0 and 'z' bit 25, so the argument must be a lower-case
// letter. Digits follow, which puts '7' at 26 + 7 = 33.
std::uint64_t bit(char c) { return std::uint64_t{1} << (c - 'a'); }

TEST(PinyinInitials, HanCharactersTypeAsTheirReadingsInitials) {
  const struct {
    char32_t c;
    std::uint64_t letters;
  } cases[] = {
      {U'三', bit('s')}, {U'角', bit('j')},           {U'形', bit('x')},
      {U'数', bit('s')}, {U'学', bit('x')},           {U'语', bit('y')},
      {U'重', bit('z') | bit('c')},                   // zhòng, chóng
      {U'藏', bit('c') | bit('z')},                   // cáng, zàng
      {U'A', bit('a')},  {U'q', bit('q')},            {U'7', std::uint64_t{1} << 33},
      {U' ', 0},         {U'.', 0},                   {U'，', 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(typedLetters(c.c), c.letters) << static_cast<std::uint32_t>(c.c);
  }
}

// Blanks and dots have no key and are passed over, so "sx1" finds "数学 1.pptx". A match may start
// inside the name, as "jx" does, and a blank query finds nothing.
TEST(PinyinSearch, FindsByInitialsOrByPartOfTheName) {
  NameIndex index;
  const char* names[] = {"三角形.pptx", "数学 1.pptx", "重庆.ppt", "Unit3 Lesson.pptx",
                         "语文.doc",    "R&D.ppt"};
  for (const char* n : names) index.add(n);
  const struct {
    const char* query;
    std::vector<int> found;
  } cases[] = {
      {"sjx", {0}},          {"SJX", {0}},        {"sx1", {1}},   {"三角", {0}},
      {"cq", {2}},           {"zq", {2}},         {"ppt", {0, 1, 2, 3, 5}},
      {"unit3", {3}},        {"3les", {3}},        {"jx", {0}},    {"yw", {4}},
      {"r&d", {5}},          {"xyz", {}},         {"", {}},       {"   ", {}},
      {" sjx ", {0}},        {"s", {0, 1, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(index.find(c.query, 100), c.found) << c.query;
  EXPECT_EQ(index.find("ppt", 2), (std::vector<int>{0, 1}));
}

TEST(PinyinSearch, BrokenUtf8DoesNotStopTheSearch) {
  NameIndex index;
  // The literal is split because a hex escape takes every hex digit after it: joined, "abc" would
  // become part of "\xB8".
  index.add(std::string("\xE4\xB8") + "abc");  // a cut-off character before "abc"
  index.add("\xFF\xFE");
  EXPECT_EQ(index.find("abc", 10), std::vector<int>{0});
  EXPECT_EQ(quickopen::utf32FromUtf8("\xE4\xB8"), std::u32string(U"\uFFFD\uFFFD"));
}

}  // namespace
