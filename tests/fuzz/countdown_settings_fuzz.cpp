// countdown.ini on any bytes: every value the exam countdown reads is one it can use, and what
// its dialog, its "关闭" (the place) and its wallpaper switch write reads back the same, with
// the other keys of the file kept.
#include "common/data_files.h"
#include "common/ini_file.h"
#include "examcountdown/countdown_settings.h"
#include "fuzz_support.h"

namespace {

using examcountdown::CountdownSettings;
using examcountdown::kCountdownTable;

bool sameSettings(const CountdownSettings& a, const CountdownSettings& b) {
  return fuzz::sameEntries(kCountdownTable, a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  const std::filesystem::path& dir = scratch.reset();
  scratch.write(common::files::kCountdownSettings, {reinterpret_cast<const char*>(data), size});
  const CountdownSettings s = examcountdown::loadCountdownSettings(dir, 1920, 1080);
  FUZZ_CHECK(!kCountdownTable.firstOutOfRange(s));
  FUZZ_CHECK(!s.picdir.empty());
  FUZZ_CHECK(s.picdir.back() == '/' || s.picdir.back() == '\\');
  FUZZ_CHECK(s.fontcolor <= 0xFFFFFFu && s.backcolor <= 0xFFFFFFu);
  for (const std::string_view key : examcountdown::dialogKeys(s)) FUZZ_CHECK(!key.empty());

  // The dialog writes only what it checked; what it wrote reads back as it was.
  if (examcountdown::saveDialogSettings(dir, s).ok) {
    FUZZ_CHECK(sameSettings(examcountdown::loadCountdownSettings(dir, 1920, 1080), s));
  }
  // The place and the wallpaper keys change those keys only.
  const CountdownSettings before = examcountdown::loadCountdownSettings(dir, 1920, 1080);
  if (!examcountdown::savePosition(dir, 40, 50).ok) return 0;
  CountdownSettings moved = before;
  moved.left = 40;
  moved.top = 50;
  FUZZ_CHECK(sameSettings(examcountdown::loadCountdownSettings(dir, 1920, 1080), moved));
  FUZZ_CHECK(examcountdown::saveOldWallpaper(dir, moved).ok);
  FUZZ_CHECK(sameSettings(examcountdown::loadCountdownSettings(dir, 1920, 1080), moved));
  return 0;
}
