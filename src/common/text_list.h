#pragma once
// Plain text file with one item a line, loaded and saved whole. Lines end in CR LF on write;
// on read CR LF, LF and a lone CR all end a line, and a final line ending adds no empty item.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/io_result.h"
#include "common/text_codec.h"

namespace common {

struct TextListLoad {
  IoResult result;
  std::vector<std::string> lines;  // UTF-8
  TextEncoding encoding = TextEncoding::Legacy;
};

// Files larger than maxBytes are refused (a removable disk may hold anything).
TextListLoad loadTextList(const std::filesystem::path& path,
                          std::uintmax_t maxBytes = 256u * 1024u * 1024u);
std::vector<std::string> splitLines(std::string_view text);

// Saved in the legacy code page unless another encoding is asked for.
IoResult saveTextList(const std::filesystem::path& path, const std::vector<std::string>& lines,
                      TextEncoding encoding = TextEncoding::Legacy);

}  // namespace common
