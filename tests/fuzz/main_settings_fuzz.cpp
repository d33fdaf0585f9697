// lessontimer.ini as teachers' machines hold it: the main settings table, the month-to-season
// map, the timetable choice and the roll call's limits always give values the program can
// use, and what is saved reads back the same.
#include "common/data_files.h"
#include "common/main_settings.h"
#include "fuzz_support.h"
#include "rollcall/pool.h"
#include "timetable/timetable_edit.h"
#include "timetable/timetable_file.h"

namespace {

bool sameSettings(const common::MainSettings& a, const common::MainSettings& b) {
  return fuzz::sameEntries(common::kMainSettingsTable, a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  scratch.reset();
  const auto path =
      scratch.write(common::files::kMainSettings, {reinterpret_cast<const char*>(data), size});
  common::IniFile ini(path);
  const common::MainSettings s = common::loadMainSettings(ini);
  FUZZ_CHECK(!common::kMainSettingsTable.firstOutOfRange(s));
  for (const common::Color c : {s.fontcolor, s.backcolor, s.bordercolor}) {
    FUZZ_CHECK(c <= 0xFFFFFFu);
  }

  for (int month = 1; month <= 12; ++month) {
    const std::string name = timetable::chooseTimetableName(ini, month, "春季时间表");
    FUZZ_CHECK(!name.empty() || s.timetable.empty());
  }
  for (const int season : common::readSeasonMap(ini)) FUZZ_CHECK(season >= 1 && season <= 4);
  const rollcall::DrawLimits limits = rollcall::drawLimitsOf(s);
  FUZZ_CHECK(limits.highestNumber >= 1 && limits.rows >= 1 && limits.columns >= 1);

  // The settings dialog's and the bar's writes keep the values they write and the others.
  if (!common::saveMainSettings(ini, s, common::kSettingsDialogKeys).ok) return 0;
  FUZZ_CHECK(sameSettings(common::loadMainSettings(common::IniFile(path)), s));
  FUZZ_CHECK(common::saveMainSettings(ini, s, common::kClosingKeys).ok);
  FUZZ_CHECK(sameSettings(common::loadMainSettings(common::IniFile(path)), s));
  FUZZ_CHECK(common::writeSeasonMap(ini, common::readSeasonMap(ini)).ok);
  FUZZ_CHECK(sameSettings(common::loadMainSettings(common::IniFile(path)), s));
  return 0;
}
