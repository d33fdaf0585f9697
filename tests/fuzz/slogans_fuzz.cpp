// A slogan file on any bytes: the slogans are UTF-8 lines, and every way the program shows one
// (the deck's moves, the wallpaper's cut and wrapped text, the menu item) keeps its limits.
#include "common/data_files.h"
#include "common/random.h"
#include "common/text_codec.h"
#include "examcountdown/slogans.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  const std::filesystem::path& dir = scratch.reset();
  scratch.write(common::files::kSloganFiles[0], {reinterpret_cast<const char*>(data), size});
  const examcountdown::SloganLoad load = examcountdown::loadSlogans(dir, 1);
  for (const std::string& line : load.lines) {
    FUZZ_CHECK(common::isValidUtf8(line));
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    const std::string menu = examcountdown::menuItemText(line, 20);
    FUZZ_CHECK(common::isValidUtf8(menu));
    FUZZ_CHECK(menu.size() <= 20 * 4 + 3);  // 20 characters and "…"
    FUZZ_CHECK(common::isValidUtf8(examcountdown::wallpaperSloganText(line)));
    for (const std::string& segment : examcountdown::sloganSegments(line)) {
      const auto wrapped = examcountdown::wrapSegment(segment);
      FUZZ_CHECK(wrapped.size() <= 30);
      for (const std::string& part : wrapped) FUZZ_CHECK(common::isValidUtf8(part));
    }
  }

  examcountdown::SloganDeck deck;
  deck.setLines(load.lines);
  common::Random random(static_cast<std::uint32_t>(size));
  const bool any = !load.lines.empty();
  FUZZ_CHECK(deck.next() == any);
  FUZZ_CHECK(deck.previous() == any);
  FUZZ_CHECK(deck.random(random) == any);
  FUZZ_CHECK((deck.current() != nullptr) == any);
  if (any) FUZZ_CHECK(deck.index() >= 0 && deck.index() < deck.size());
  FUZZ_CHECK(!deck.select(deck.size()) || !any);
  return 0;
}
