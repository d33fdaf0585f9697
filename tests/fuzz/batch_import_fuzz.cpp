// "导入" of the batch-add dialog on any file: a text file gives lines without line breaks and
// names without separators; a binary file is refused with a message.
#include "fuzz_support.h"
#include "rollcall/batch_text.h"
#include "rollcall/names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path = scratch.write("名单.txt", {reinterpret_cast<const char*>(data), size});
  const rollcall::BatchImport import = rollcall::importBatchFile(path);
  if (!import.result.ok) {
    FUZZ_CHECK(!import.result.error.empty());
    FUZZ_CHECK(import.lines.empty());
    return 0;
  }
  for (const std::string& line : import.lines) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(line.find('\0') == std::string::npos);
  }
  for (const std::string& name : rollcall::splitNameLines(import.lines)) {
    FUZZ_CHECK(!name.empty());
    FUZZ_CHECK(name.find_first_of(" ,;") == std::string::npos);
    FUZZ_CHECK(name.find("\xEF\xBC\x8C") == std::string::npos);
  }
  return 0;
}
