// Text list files on any bytes: the lines hold no line breaks, and a list saved in the
// encoding it was read in loads back as the same lines.
#include "common/text_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path = scratch.write("list.txt", {reinterpret_cast<const char*>(data), size});
  const common::TextListLoad load = common::loadTextList(path);
  FUZZ_CHECK(load.result.ok);
  for (const std::string& line : load.lines) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  }
  FUZZ_CHECK(common::saveTextList(path, load.lines, load.encoding).ok);
  const common::TextListLoad again = common::loadTextList(path);
  FUZZ_CHECK(again.result.ok);
  FUZZ_CHECK(again.lines == load.lines);

  // Too small a limit refuses the file instead of reading part of it.
  if (size > 1) {
    const auto bytes = scratch.read("list.txt");
    FUZZ_CHECK(!common::loadTextList(path, bytes.size() - 1).result.ok);
  }
  return 0;
}
