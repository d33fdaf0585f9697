#include "common/text_codec.h"

#include <cstdint>

#include "common/os/os_primitives.h"

namespace common {
namespace {

constexpr std::string_view kBomUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kBomUtf16Le = "\xFF\xFE";
constexpr std::string_view kBomUtf16Be = "\xFE\xFF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when it is not valid UTF-8.
size_t utf8Sequence(std::string_view s, size_t i, std::uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len;
  std::uint32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  auto unit = [&](size_t i) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  size_t i = 0;
  while (i + 1 < bytes.size()) {
    std::uint32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const std::uint32_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      out += kReplacement;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      out += kReplacement;
    } else {
      appendUtf8(out, u);
    }
  }
  if (i < bytes.size()) out += kReplacement;  // odd trailing byte
  return out;
}

std::string encodeUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2 + 2);
  auto put = [&](std::uint32_t u) {
    const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    if (bigEndian) {
      out += hi;
      out += lo;
    } else {
      out += lo;
      out += hi;
    }
  };
  size_t i = 0;
  while (i < utf8.size()) {
    std::uint32_t cp;
    size_t len = utf8Sequence(utf8, i, cp);
    if (len == 0) {
      cp = 0xFFFD;
      len = 1;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      put(0xD800 + (cp >> 10));
      put(0xDC00 + (cp & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// Replaces invalid sequences of a mostly-UTF-8 string so that everything inside stays valid.
std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    std::uint32_t cp;
    const size_t len = utf8Sequence(s, i, cp);
    if (len == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(s.substr(i, len));
      i += len;
    }
  }
  return out;
}

// Bytes that are valid UTF-8 may still be legacy text: many Chinese characters are, in GBK,
// a lead byte C2-DF and a trail byte A1-BF, which is a two-byte UTF-8 sequence (谢伟 is
// D0 BB CE B0, "лΰ" in UTF-8). Chinese text in UTF-8 always has characters from U+0800 on;
// text whose non-ASCII characters all lie below U+0800 (Latin letters with accents, Greek,
// Cyrillic …), or that holds U+FFFD (which no file means; in GBK its bytes spell 锟斤拷), is
// read as the legacy code page when that reads it without a bad byte. Legacy text that the
// program wrote thus reads back as written; the rare UTF-8 file of only such characters
// shows other characters, and a save keeps its bytes as they are.
bool readsAsLegacy(std::string_view utf8Bytes) {
  bool wide = false;
  size_t i = 0;
  while (i < utf8Bytes.size()) {
    std::uint32_t cp;
    const size_t len = utf8Sequence(utf8Bytes, i, cp);
    if (cp == 0xFFFD) return os::legacyToUtf8(utf8Bytes).find(kReplacement) == std::string::npos;
    if (len >= 3) wide = true;
    i += len;
  }
  return !wide && os::legacyToUtf8(utf8Bytes).find(kReplacement) == std::string::npos;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

size_t utf8Length(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

bool isValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    std::uint32_t cp;
    const size_t len = utf8Sequence(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

DecodedText decodeText(std::string_view bytes) {
  if (startsWith(bytes, kBomUtf8)) {
    return {sanitizeUtf8(bytes.substr(3)), TextEncoding::Utf8Bom};
  }
  if (startsWith(bytes, kBomUtf16Le)) {
    return {decodeUtf16(bytes.substr(2), false), TextEncoding::Utf16Le};
  }
  if (startsWith(bytes, kBomUtf16Be)) {
    return {decodeUtf16(bytes.substr(2), true), TextEncoding::Utf16Be};
  }
  bool ascii = true;
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return {std::string(bytes), TextEncoding::Legacy};
  if (isValidUtf8(bytes) && !readsAsLegacy(bytes)) return {std::string(bytes), TextEncoding::Utf8};
  return {os::legacyToUtf8(bytes), TextEncoding::Legacy};
}

std::string encodeText(std::string_view utf8, TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Legacy: {
      std::string bytes = os::utf8ToLegacy(utf8);
      // Legacy bytes that would read back as other text are written as UTF-8 with a mark
      // instead, which reads back as written: bytes that happen to be valid UTF-8 (now that
      // the byte that ruled UTF-8 out is gone), or a character the code page cannot hold
      // (it would be stored as a question mark).
      if (decodeText(bytes).utf8 != sanitizeUtf8(utf8)) return std::string(kBomUtf8) + sanitizeUtf8(utf8);
      return bytes;
    }
    case TextEncoding::Utf8:
      // A leading U+FEFF would read back as a byte order mark and be dropped: with a mark of
      // its own in front it stays (the file is then UTF-8 with a mark, which reads the same).
      if (startsWith(utf8, kBomUtf8)) return std::string(kBomUtf8) + sanitizeUtf8(utf8);
      return sanitizeUtf8(utf8);
    case TextEncoding::Utf8Bom:
      return std::string(kBomUtf8) + sanitizeUtf8(utf8);
    case TextEncoding::Utf16Le:
      return std::string(kBomUtf16Le) + encodeUtf16(utf8, false);
    case TextEncoding::Utf16Be:
      return std::string(kBomUtf16Be) + encodeUtf16(utf8, true);
  }
  return std::string(utf8);
}

std::string toLegacy(std::string_view utf8) { return os::utf8ToLegacy(utf8); }
std::string fromLegacy(std::string_view legacyBytes) {
  return os::legacyToUtf8(legacyBytes);
}

}  // namespace common
