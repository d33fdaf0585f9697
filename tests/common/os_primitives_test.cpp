// The legacy code page layer gives the same bytes on every system: GBK text from files that
// teachers already have, and GB18030 for the characters GBK lacks.
#include "common/os/os_primitives.h"

#include <gtest/gtest.h>

namespace {

using common::os::legacyToUtf8;
using common::os::utf8ToLegacy;

TEST(LegacyCodePage, KnownTextInBothDirections) {
  const struct {
    const char* utf8;
    const char* legacy;
  } cases[] = {
      {"春季时间表", "\xB4\xBA\xBC\xBE\xCA\xB1\xBC\xE4\xB1\xED"},
      {"课件秒开", "\xBF\xCE\xBC\xFE\xC3\xEB\xBF\xAA"},
      {"class=1703\r\n", "class=1703\r\n"},
      {"\xF0\xA0\x80\x80", "\x95\x32\x82\x36"},  // U+20000, outside GBK: GB18030 four bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(utf8ToLegacy(c.utf8), c.legacy) << c.utf8;
    EXPECT_EQ(legacyToUtf8(c.legacy), c.utf8) << c.utf8;
  }
}

TEST(LegacyCodePage, ABadByteBecomesOneReplacementAndTheRestSurvives) {
  // 0xFF is never valid; a lone lead byte at the end is cut short.
  EXPECT_EQ(legacyToUtf8("\xB4\xBA\xFF\xBC\xBE"), "春\xEF\xBF\xBD季");
  EXPECT_EQ(legacyToUtf8("ab\xB4"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(legacyToUtf8(""), "");
  EXPECT_EQ(utf8ToLegacy(""), "");
}

}  // namespace
