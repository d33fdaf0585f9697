/*
 * Holds the one list of main settings rows and everything built on it. The exported table wraps
 * the rows with their section name, and loading, checking and saving in the header all go through
 * it. The constructor walks the same rows, so a fresh struct and a load from an empty file agree.
 * The month-to-season map has a section of its own and bypasses the table, so its two functions
 * carry their own defaults and limits.
 */
#include "common/main_settings.h"

namespace common {
namespace {

using K = MainKey;
// Matters on reading only: a stored transparency of 95 reads as 90, while a font size of 61 falls
// back to 22 rather than 60. Writing refuses an out-of-range value under either policy.
constexpr OutOfRange kClamp = OutOfRange::Clamp;

// Integers outside their range read as the default, except the transparency, which is a
// slider's value and goes to the nearest end. Positions are not limited here: the window
// brings a bar saved on a larger screen back onto the current one.
constexpr MainKey kRows[] = {
    K::text("username", &MainSettings::username, "林晓岚"),
    K::text("classname", &MainSettings::classname, "1703"),
    K::flag("autotimetable", &MainSettings::autotimetable, true),
    K::text("timetable", &MainSettings::timetable, "春季时间表"),
    K::flag("fautocolor", &MainSettings::fautocolor, true),
    K::text("fontname", &MainSettings::fontname, ""),
    K::integer("fontsize", &MainSettings::fontsize, 22, 5, 60),
    K::colour("fontcolor", &MainSettings::fontcolor, 255),
    K::colour("backcolor", &MainSettings::backcolor, 16777215),
    K::colour("bordercolor", &MainSettings::bordercolor, 12823),
    K::flag("ftransparent", &MainSettings::ftransparent, true),
    K::flag("fautopoweroff", &MainSettings::fautopoweroff, true),
    K::integer("poweroffhour", &MainSettings::poweroffhour, 21, 0, 23),
    K::integer("poweroffminute", &MainSettings::poweroffminute, 40, 0, 59),
    K::integer("trandparentvalue", &MainSettings::trandparentvalue, 0, 0, 90, kClamp),
    K::flag("fborder", &MainSettings::fborder, true),
    K::integer("top", &MainSettings::top, 0),
    K::integer("left", &MainSettings::left, 0),
    K::flag("fhide", &MainSettings::fhide, false),
    K::flag("fcountdown", &MainSettings::fcountdown, true),
    K::flag("fhintwindow", &MainSettings::fhintwindow, true),
    K::flag("fsound", &MainSettings::fsound, true),
    K::text("soundfile", &MainSettings::soundfile, "hint.wav"),
    K::flag("freporttime", &MainSettings::freporttime, true),
    K::integer("dianmin", &MainSettings::dianmin, 1, 0, 2),
    K::integer("jiaobian", &MainSettings::jiaobian, 1, 0, 2),
    K::integer("form7top", &MainSettings::form7top, 60),
    K::integer("form9left", &MainSettings::form9left, 0),
    K::integer("form9top", &MainSettings::form9top, 60),
    K::flag("lessonhint", &MainSettings::lessonhint, true),
    K::text("schoolname", &MainSettings::schoolname, "星河中学"),
    K::flag("fkejian", &MainSettings::fkejian, true),
    K::flag("fschool", &MainSettings::fschool, true),
    K::flag("autorun", &MainSettings::autorun, true),
    K::integer("nlieshu", &MainSettings::nlieshu, 8, 1, 99),
    K::integer("nhangshu", &MainSettings::nhangshu, 8, 1, 99),
    K::integer("nstudent", &MainSettings::nstudent, 70, 1, 99999),
    K::integer("tukutop", &MainSettings::tukutop, 0),
    K::flag("fautosave", &MainSettings::fautosave, true),
    K::integer("belloffset", &MainSettings::belloffset, 0, -kMaxBellOffset, kMaxBellOffset),
    K::flag("fairround", &MainSettings::fairround, false),
    K::text("schoolshare", &MainSettings::schoolshare, ""),
};

}  // namespace

// Keeps only a span over kRows, which has static storage and so outlives it. Row order decides the
// order of entries when no keys are named, and which bad value is reported first.
const KeyTable<MainSettings> kMainSettingsTable{kMainSection, kRows};

// The numbers and flags have no initialisers in the struct, so a field added without a row in
// kRows would start indeterminate.
MainSettings::MainSettings() {
  for (const MainKey& r : kRows) r.setDefault(*this);
}

// Month m is stored under the key "m" and lands at index m - 1: a 3 under key "10" becomes map[9].
SeasonMap readSeasonMap(const IniFile& ini) {
  SeasonMap map{};
  for (int m = 1; m <= 12; ++m) {
    const int v = ini.readInteger(kSeasonSection, std::to_string(m), 1);
    map[static_cast<size_t>(m - 1)] = (v >= 1 && v <= 4) ? v : 1;
  }
  return map;
}

// Values go out as they stand, with no range check. A 7 would be written, and readSeasonMap would
// return it as 1.
IoResult writeSeasonMap(IniFile& ini, const SeasonMap& map) {
  std::vector<IniFile::Entry> entries;
  for (int m = 1; m <= 12; ++m) {
    entries.push_back({std::string(kSeasonSection), std::to_string(m),
                       std::to_string(map[static_cast<size_t>(m - 1)])});
  }
  return ini.writeMany(entries);
}

}  // namespace common
