#pragma once
// The main settings in lessontimer.ini, section "info": every key with its default, read in one
// place so that a missing file or a garbage value always gives a working bar.
#include <string>

#include "common/color.h"
#include "common/ini_file.h"
#include "timetable/period_tracker.h"

namespace app {

inline constexpr const char* kMainSettingsFile = "lessontimer.ini";
inline constexpr const char* kInfo = "info";

struct MainSettings {
  std::string username = "林晓岚";
  std::string classname = "1703";
  bool autotimetable = true;
  std::string timetable = "春季时间表";
  bool fautocolor = true;
  std::string fontname;
  int fontsize = 22;
  common::Color fontcolor = 255;
  common::Color backcolor = 16777215;
  common::Color bordercolor = 12823;
  bool ftransparent = true;
  bool fautopoweroff = true;
  int poweroffhour = 21;
  int poweroffminute = 40;
  int trandparentvalue = 0;
  bool fborder = true;
  int top = 0;
  int left = 0;
  bool fhide = false;
  bool fcountdown = true;
  bool fhintwindow = true;
  bool fsound = true;
  std::string soundfile = "hint.wav";
  bool freporttime = true;
  int dianmin = 1;
  int jiaobian = 1;
  int form7top = 60;
  int form9left = 0;
  int form9top = 60;
  bool lessonhint = true;
  std::string schoolname = "星河中学";
  bool fkejian = true;
  bool fschool = true;
  bool autorun = true;
};

// Reads every key; values that do not parse, or that would make the bar unusable (a font of
// 0 points, transparency beyond 90 %), give the defaults.
MainSettings loadMainSettings(const common::IniFile& ini);

// What the bar writes back when it closes, in this order: fontname, fontsize, fontcolor,
// backcolor, top, left, fhide, form7top, form9left, form9top, schoolname, classname,
// autotimetable. One atomic replacement of the file.
struct ClosingState {
  std::string fontname;
  int fontsize = 22;
  common::Color fontcolor = 255;
  common::Color backcolor = 16777215;
  int top = 0, left = 0;
  bool fhide = false;
  int form7top = 60, form9left = 0, form9top = 60;
  std::string schoolname, classname;
  bool autotimetable = true;
};
common::IoResult saveClosingState(common::IniFile& ini, const ClosingState& state);

// The fields of the bar that the period tracker reads.
timetable::BarSettings trackerSettings(const MainSettings& s, bool fontop);

// `init`'s reading of the files: lessontimer.ini, then the timetable chosen for the month,
// the subjects, the lesson flags and the timetable loaded into the tracker. `result` is the
// first file that failed; what was not loaded stays empty, so the tracker's ticks fail.
struct PlanLoad {
  MainSettings settings;
  common::IoResult result;
};
PlanLoad loadPlanInto(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                      const common::DateTime& now, bool fontop);

// The bar's opacity 0 … 255 from the transparency percentage: 255 − round(value × 2.55).
int opacityFromTransparency(int percent);

}  // namespace app
