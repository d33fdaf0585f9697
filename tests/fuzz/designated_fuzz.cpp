// The designated-names file on a removable disk, as anyone may have left it, and a pool of
// names (separated by kPartSeparator): the draw never crashes, a chosen name is one of the
// pool, using a line removes that line and keeps every other, and a file that names nobody is
// left byte for byte as it was.
#include <algorithm>

#include "common/text_list.h"
#include "fuzz_support.h"
#include "rollcall/designated.h"
#include "rollcall/names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  const auto& dir = scratch.reset();
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 2);
  const std::string fileName = "1703" + std::string(rollcall::kDesignatedSuffix);
  scratch.write(fileName, parts[0]);
  std::vector<std::string> pool =
      rollcall::splitNameLines(common::splitLines(std::string(parts[1])));
  const auto before = common::loadTextList(scratch.path(fileName));
  const std::string bytesBefore = scratch.read(fileName);

  const rollcall::Designation d =
      rollcall::applyDesignatedNames(dir.string(), "1703", pool, "2025/3/3");
  switch (d.kind) {
    case rollcall::Designation::Kind::Chosen: {
      FUZZ_CHECK(std::find(pool.begin(), pool.end(), d.name) != pool.end());
      FUZZ_CHECK(d.error.empty());
      const auto after = common::loadTextList(scratch.path(fileName));
      FUZZ_CHECK(after.lines.size() + 1 == before.lines.size());
      // Exactly one line went, the first that names the chosen student.
      std::size_t gone = 0;
      while (gone < after.lines.size() && after.lines[gone] == before.lines[gone]) ++gone;
      for (std::size_t i = gone; i < after.lines.size(); ++i) {
        FUZZ_CHECK(after.lines[i] == before.lines[i + 1]);
      }
      break;
    }
    case rollcall::Designation::Kind::NoMatch:
    case rollcall::Designation::Kind::Failed:
      FUZZ_CHECK(scratch.read(fileName) == bytesBefore);
      break;
    case rollcall::Designation::Kind::Created:
    case rollcall::Designation::Kind::NoDisk:
      FUZZ_CHECK(false);
  }
  return 0;
}
