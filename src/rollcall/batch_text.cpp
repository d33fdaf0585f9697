#include "rollcall/batch_text.h"

#include "common/atomic_file.h"
#include "common/text_codec.h"
#include "common/text_list.h"

namespace rollcall {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::vector<std::string> textAreaLines(std::string_view text) {
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  return common::splitLines(text);
}

BatchImport importBatchFile(const std::filesystem::path& path) {
  BatchImport out;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxImportBytes) {
    out.result = common::IoResult::failure("文件太大，不像是学生名单，未导入。");
    return out;
  }
  std::string bytes;
  out.result = common::readWholeFile(path, bytes, kMaxImportBytes);
  if (!out.result) return out;
  const common::DecodedText decoded = common::decodeText(bytes);
  const bool wide = decoded.encoding == common::TextEncoding::Utf16Le ||
                    decoded.encoding == common::TextEncoding::Utf16Be;
  // A zero byte never occurs in GBK or UTF-8 text: the file is a program, a picture or a
  // spreadsheet saved in its own format.
  if (decoded.utf8.find('\0') != std::string::npos ||
      (!wide && bytes.find('\0') != std::string::npos)) {
    out.result = common::IoResult::failure(
        "所选文件不是文本文件，请先把学生姓名复制到文本文件（txt文件）中再导入。");
    return out;
  }
  out.lines = textAreaLines(decoded.utf8);
  return out;
}

}  // namespace rollcall
