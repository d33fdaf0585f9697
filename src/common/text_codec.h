#pragma once
// Text files written by teachers and by older versions of the program come in the legacy
// Chinese code page (GBK), in UTF-8 from modern editors, or in UTF-16 with a byte-order mark.
// Inside the program all text is UTF-8.
#include <string>
#include <string_view>

namespace common {

enum class TextEncoding {
  Legacy,    // GBK / GB18030 (the system's legacy code page)
  Utf8,      // UTF-8 without a byte-order mark
  Utf8Bom,   // UTF-8 with EF BB BF
  Utf16Le,   // with FF FE
  Utf16Be,   // with FE FF
};

struct DecodedText {
  std::string utf8;
  TextEncoding encoding = TextEncoding::Legacy;
};

// Honours a byte-order mark; otherwise bytes that are valid UTF-8 and contain non-ASCII are
// read as UTF-8, everything else as GB18030. Valid UTF-8 without any character from U+0800
// on, or with U+FFFD, is read as GB18030 when it is clean GB18030: such bytes are far more
// often Chinese names in GBK (谢伟 is D0 BB CE B0) than UTF-8. Invalid bytes become U+FFFD and
// decoding goes on.
DecodedText decodeText(std::string_view bytes);

// Encodes UTF-8 text in the given encoding (with its byte-order mark where it has one).
// Legacy is GB18030: byte-identical to GBK for every GBK character, lossless beyond it. Legacy
// text whose bytes decodeText would read as other text (they are also valid UTF-8, or the code
// page lacks one of its characters) is given as UTF-8 with its mark instead, so that what is
// written always reads back as written.
std::string encodeText(std::string_view utf8, TextEncoding encoding);

// Shorthands for the legacy code page.
std::string toLegacy(std::string_view utf8);
std::string fromLegacy(std::string_view legacyBytes);

bool isValidUtf8(std::string_view bytes);

// Number of characters of a UTF-8 text (continuation bytes are not counted).
size_t utf8Length(std::string_view utf8);

}  // namespace common
