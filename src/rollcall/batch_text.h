#pragma once
// Text for the batch-add dialog (TForm19): what the text area holds after pasting or after
// "导入" of a text file, turned into lines; splitNameLines() then turns the lines into names.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_result.h"

namespace rollcall {

// A list of names is small; anything bigger is not what the teacher meant to import.
inline constexpr std::uintmax_t kMaxImportBytes = 4u * 1024u * 1024u;

// The text area's text as lines (CR LF, LF or CR end a line). A byte-order mark that some
// clipboards put in front (U+FEFF) is dropped so that it does not stick to the first name.
std::vector<std::string> textAreaLines(std::string_view text);

struct BatchImport {
  common::IoResult result;         // failure: a Chinese message for the teacher
  std::vector<std::string> lines;  // UTF-8, replaces the text area's contents
};

// "导入": reads a text file in GBK, UTF-8 or UTF-16 (byte-order mark honoured). Refuses a
// file that is too large or that holds binary bytes, rather than filling the text area with
// garbage.
BatchImport importBatchFile(const std::filesystem::path& path);

}  // namespace rollcall
