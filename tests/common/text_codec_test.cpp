#include "common/text_codec.h"

#include <gtest/gtest.h>

#include "legacy_gap.h"

using common::decodeText;
using common::encodeText;
using common::TextEncoding;
using common::utf8Length;

namespace {

const std::string kSpring = "春季时间表";
const std::string kSpringGbk = "\xB4\xBA\xBC\xBE\xCA\xB1\xBC\xE4\xB1\xED";

TEST(TextCodec, KnownStringInGbkBytes) {
  EXPECT_EQ(common::toLegacy(kSpring), kSpringGbk);
  EXPECT_EQ(common::fromLegacy(kSpringGbk), kSpring);
  const auto d = decodeText(kSpringGbk);
  EXPECT_EQ(d.utf8, kSpring);
  EXPECT_EQ(d.encoding, TextEncoding::Legacy);
}

TEST(TextCodec, CharactersOutsideGbkSurviveARoundTrip) {
  // 𠀀 (CJK Extension B) and € are outside GBK; GB18030 keeps them.
  const std::string text = "林晓岚 𠀀 € ①";
  EXPECT_EQ(common::fromLegacy(common::toLegacy(text)), text);
}

TEST(TextCodec, DetectsEachEncoding) {
  struct Case {
    std::string bytes;
    std::string text;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"plain ascii", "plain ascii", TextEncoding::Legacy},
      {kSpring, kSpring, TextEncoding::Utf8},
      {"\xEF\xBB\xBF" + kSpring, kSpring, TextEncoding::Utf8Bom},
      {std::string("\xFF\xFE\x25\x66\x63\x5B", 6), "春季", TextEncoding::Utf16Le},
      {std::string("\xFE\xFF\x66\x25\x5B\x63", 6), "春季", TextEncoding::Utf16Be},
      {kSpringGbk, kSpring, TextEncoding::Legacy},
      {"", "", TextEncoding::Legacy},
  };
  for (const Case& c : cases) {
    const auto d = decodeText(c.bytes);
    EXPECT_EQ(d.utf8, c.text);
    EXPECT_EQ(d.encoding, c.encoding);
  }
}

// Bytes that are valid UTF-8 and clean GBK at once. Many Chinese names are such bytes in GBK
// (谢伟 is D0 BB CE B0, "лΰ" in UTF-8), and a file holding only them (a draw record after the
// first draw, a class of one) must read back as the names the program wrote. Chinese text in
// UTF-8 always has characters from U+0800 on, which no such GBK text has in UTF-8.
TEST(TextCodec, LegacyTextThatIsAlsoValidUtf8ReadsAsLegacy) {
  struct Case {
    std::string text;
  };
  const Case cases[] = {
      {"谢伟"},
      {"\r\n叶平\r\n石强\r\n"},
      {"[1703]\r\n钱英=1\r\n"},
      {"锟斤拷"},  // EF BF BD EF BF BD: two U+FFFD in UTF-8, which no file means
  };
  for (const Case& c : cases) {
    const std::string bytes = common::toLegacy(c.text);
    ASSERT_TRUE(common::isValidUtf8(bytes)) << c.text;
    const auto d = decodeText(bytes);
    EXPECT_EQ(d.utf8, c.text);
    EXPECT_EQ(d.encoding, TextEncoding::Legacy) << c.text;
  }
  // UTF-8 from a modern Notepad is still UTF-8, with or without Latin letters beside it.
  for (const std::string text : {"谢伟", "Zoë 谢伟", "第1节　语文"}) {
    const auto d = decodeText(text);
    EXPECT_EQ(d.utf8, text);
    EXPECT_EQ(d.encoding, TextEncoding::Utf8) << text;
  }
}

TEST(TextCodec, EncodesEachEncodingAndReadsItBack) {
  const std::string text = "第1节　语文\r\n班会";
  for (auto enc : {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf8Bom,
                   TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    const auto d = decodeText(encodeText(text, enc));
    EXPECT_EQ(d.utf8, text);
    EXPECT_EQ(d.encoding, enc);
  }
}

// Text whose first character is U+FEFF (a zero-width no-break space, say a line pasted from a
// web page that became the first one when the lines above it were removed) must not come back
// without it because its bytes look like a byte order mark.
TEST(TextCodec, ALeadingZeroWidthSpaceSurvivesEveryEncoding) {
  const std::string text = "\xEF\xBB\xBF张三\r\n李四";
  for (auto enc : {TextEncoding::Legacy, TextEncoding::Utf8, TextEncoding::Utf8Bom,
                   TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
    SCOPED_TRACE(static_cast<int>(enc));
    EXPECT_EQ(decodeText(encodeText(text, enc)).utf8, text);
  }
}

// Legacy text whose bytes are also valid UTF-8 with characters from U+0800 on would read back
// as UTF-8: it is written as UTF-8 with a mark. Ordinary legacy text keeps its legacy bytes.
TEST(TextCodec, LegacyTextAlwaysReadsBackAsWritten) {
  for (const std::string& text : {common::fromLegacy("\xE5\xBD\xAD\x41"),
                                  common::fromLegacy("m\xEF\xBB\xBF\xE5\xA5\xBD")}) {
    SCOPED_TRACE(text);
    const std::string bytes = encodeText(text, TextEncoding::Legacy);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(decodeText(bytes).utf8, text);
  }
  EXPECT_EQ(encodeText("张三\r\n谢伟", TextEncoding::Legacy), "\xD5\xC5\xC8\xFD\r\n\xD0\xBB\xCE\xB0");
  // A character the code page cannot hold would be a question mark: the text goes as UTF-8.
  const std::string lacking = testing_util::characterTheLegacyCodePageLacks();
  if (!lacking.empty()) {
    const std::string text = "王" + lacking + "\r\n张三";
    EXPECT_EQ(decodeText(encodeText(text, TextEncoding::Legacy)).utf8, text);
  }
}

TEST(TextCodec, InvalidBytesNeverDropTheRest) {
  // A lone lead byte in the middle of GBK text, and a truncated character at the end.
  const std::string bytes = "\xD5\xC5" "\xFF" "\xC8\xFD" "abc" "\xC0";
  const auto d = decodeText(bytes);
  EXPECT_NE(d.utf8.find("张"), std::string::npos);
  EXPECT_NE(d.utf8.find("三abc"), std::string::npos);
  EXPECT_TRUE(common::isValidUtf8(d.utf8));
  // Odd UTF-16 and lone surrogates.
  const auto u = decodeText(std::string("\xFF\xFE\x41\x00\x00\xD8\x42\x00\x43", 9));
  EXPECT_EQ(u.utf8, "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
  // NUL bytes are text like any other.
  EXPECT_EQ(decodeText(std::string(3, '\0')).utf8, std::string(3, '\0'));
}

TEST(TextCodec, Utf8LengthCountsCharactersNotBytes) {
  const struct {
    std::string text;
    size_t length;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"春季时间表", 5}, {"1703班", 5}, {"\xF0\x9F\x98\x80x", 2}, {"０８", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(utf8Length(c.text), c.length) << c.text;
}

}  // namespace
