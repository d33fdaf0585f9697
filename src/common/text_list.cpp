/*
 * Turns file bytes into UTF-8 lines and back. Loading decodes the whole text before splitting it,
 * since in UTF-16 a line break is not a single byte. The encoding found is returned with the
 * lines, so a caller can hand it to saveTextList.
 */
#include "common/text_list.h"

#include "common/atomic_file.h"

namespace common {

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  // "a\n\nb" gives "a", "" and "b"; after "a\n" start equals the size and nothing is added.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

TextListLoad loadTextList(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  TextListLoad load;
  std::string bytes;
  load.result = readWholeFile(path, bytes, maxBytes);
  if (!load.result) return load;
  DecodedText decoded = decodeText(bytes);
  load.encoding = decoded.encoding;
  load.lines = splitLines(decoded.utf8);
  return load;
}

IoResult saveTextList(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      TextEncoding encoding) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return writeFileAtomic(path, encodeText(text, encoding));
}

}  // namespace common
