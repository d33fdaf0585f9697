#pragma once
// The main settings: lessontimer.ini, section "info". Every key the program keeps there is a
// row of one table (key, type, default, allowed values), which reads, checks and writes them;
// a missing file or a garbage value always gives a working program.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "common/color.h"
#include "common/ini_file.h"
#include "common/key_table.h"

namespace common {

inline constexpr std::string_view kMainSection = "info";
// The largest offset of the school's bell from the PC's clock, in seconds, either way.
inline constexpr int kMaxBellOffset = 300;

struct MainSettings {
  // The table's defaults.
  MainSettings();

  std::string username;
  std::string classname;   // the teacher's own class (a section of class.ini)
  bool autotimetable;      // choose the timetable by the month (section "autotime")
  std::string timetable;   // the timetable used when autotimetable is off
  bool fautocolor;         // new random colours at every change of period status
  std::string fontname;    // the bar's font face (empty: the system's)
  int fontsize;            // the bar's text in points
  Color fontcolor, backcolor, bordercolor;
  bool ftransparent;       // the bar's background is see-through
  bool fautopoweroff;      // timed shutdown at poweroffhour:poweroffminute
  int poweroffhour, poweroffminute;
  int trandparentvalue;    // transparency of the bar in percent, 0 … 90
  bool fborder;
  int top, left;           // the bar's position
  bool fhide;              // auto-hide outside lessons
  bool fcountdown;         // the exam countdown opens at start
  bool fhintwindow;        // the information board slides down at period changes
  bool fsound;             // the bell sounds with the board
  std::string soundfile;
  bool freporttime;        // spoken time on the full hour
  int dianmin;             // the roll-call panel opens by itself: 0 never, 1 around lessons, 2 at start
  int jiaobian;            // the pointer toolbar: the same values
  int form7top;            // top of the roll-call panel when the bar opens it
  int form9left, form9top; // position of the pointer toolbar
  bool lessonhint;         // the lesson hint window opens when the pointer rests on the bar
  std::string schoolname;
  bool fkejian;            // the quick-open launcher at start, the removable-disk window
  bool fschool;            // the school name before the clock
  bool autorun;            // start with the system
  int nlieshu, nhangshu, nstudent;  // the roll-call seat grid and highest student number
  int tukutop;             // position of the pointer's gallery tabs
  bool fautosave;          // the pointer keeps the annotated screen in "板书" when it stops
  // Seconds added to the PC's clock so that the bar, the board and the bell follow the school's
  // bell (−300 … 300; anything else counts as 0).
  int belloffset;
  // Roll call without repeats within a round ("本轮不重复"); the roll-call panel reads it when
  // it is created and writes it when the option is switched.
  bool fairround;
  std::string schoolshare; // the school's shared timetable folder (empty: none)
};

using MainKey = KeyRow<MainSettings>;
extern const KeyTable<MainSettings> kMainSettingsTable;

// What the bar writes back when it closes, in this order.
inline constexpr std::string_view kClosingKeys[] = {
    "fontname", "fontsize", "fontcolor", "backcolor", "top",        "left",         "fhide",
    "form7top", "form9left", "form9top", "schoolname", "classname", "autotimetable"};

// What "确定" of the settings dialog writes, in this order. The school name is written there
// too, so that a name typed in the dialog survives a crash before the bar closes.
inline constexpr std::string_view kSettingsDialogKeys[] = {
    "username",      "fontname",   "classname",     "fontsize",     "fontcolor",
    "backcolor",     "bordercolor", "fhintwindow",  "fborder",      "fsound",
    "fschool",       "fcountdown", "soundfile",     "autorun",      "freporttime",
    "dianmin",       "jiaobian",   "lessonhint",    "fautocolor",   "ftransparent",
    "fkejian",       "fautopoweroff", "poweroffhour", "poweroffminute", "trandparentvalue",
    "schoolname",    "belloffset",     "schoolshare"};

inline MainSettings loadMainSettings(const IniFile& ini) { return kMainSettingsTable.read(ini); }
inline IoResult saveMainSettings(IniFile& ini, const MainSettings& s,
                                 std::span<const std::string_view> keys) {
  return kMainSettingsTable.write(ini, s, keys);
}

// Section "autotime": the seasonal timetable (1 spring, 2 summer, 3 autumn, 4 winter) of each
// month 1..12, used while `autotimetable` is on.
inline constexpr std::string_view kSeasonSection = "autotime";
using SeasonMap = std::array<int, 12>;
// A missing value, or one outside 1..4, reads 1.
SeasonMap readSeasonMap(const IniFile& ini);
// The twelve keys in one replacement of the file.
IoResult writeSeasonMap(IniFile& ini, const SeasonMap& map);

}  // namespace common
