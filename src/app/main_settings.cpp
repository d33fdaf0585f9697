#include "app/main_settings.h"

#include <algorithm>

#include "common/numeric.h"
#include "common/path_utf8.h"

namespace app {
namespace {

struct StringKey {
  const char* key;
  std::string MainSettings::*field;
};
struct IntKey {
  const char* key;
  int MainSettings::*field;
};
struct BoolKey {
  const char* key;
  bool MainSettings::*field;
};
struct ColorKey {
  const char* key;
  common::Color MainSettings::*field;
};

constexpr StringKey kStrings[] = {
    {"username", &MainSettings::username},     {"classname", &MainSettings::classname},
    {"timetable", &MainSettings::timetable},   {"fontname", &MainSettings::fontname},
    {"soundfile", &MainSettings::soundfile},   {"schoolname", &MainSettings::schoolname},
};
constexpr IntKey kIntegers[] = {
    {"fontsize", &MainSettings::fontsize},
    {"poweroffhour", &MainSettings::poweroffhour},
    {"poweroffminute", &MainSettings::poweroffminute},
    {"trandparentvalue", &MainSettings::trandparentvalue},
    {"top", &MainSettings::top},
    {"left", &MainSettings::left},
    {"dianmin", &MainSettings::dianmin},
    {"jiaobian", &MainSettings::jiaobian},
    {"form7top", &MainSettings::form7top},
    {"form9left", &MainSettings::form9left},
    {"form9top", &MainSettings::form9top},
};
constexpr BoolKey kBooleans[] = {
    {"autotimetable", &MainSettings::autotimetable}, {"fautocolor", &MainSettings::fautocolor},
    {"ftransparent", &MainSettings::ftransparent},   {"fautopoweroff", &MainSettings::fautopoweroff},
    {"fborder", &MainSettings::fborder},             {"fhide", &MainSettings::fhide},
    {"fcountdown", &MainSettings::fcountdown},       {"fhintwindow", &MainSettings::fhintwindow},
    {"fsound", &MainSettings::fsound},               {"freporttime", &MainSettings::freporttime},
    {"lessonhint", &MainSettings::lessonhint},       {"fkejian", &MainSettings::fkejian},
    {"fschool", &MainSettings::fschool},             {"autorun", &MainSettings::autorun},
};
constexpr ColorKey kColors[] = {
    {"fontcolor", &MainSettings::fontcolor},
    {"backcolor", &MainSettings::backcolor},
    {"bordercolor", &MainSettings::bordercolor},
};

}  // namespace

MainSettings loadMainSettings(const common::IniFile& ini) {
  MainSettings s;
  const MainSettings defaults;
  for (const auto& k : kStrings) s.*k.field = ini.readString(kInfo, k.key, defaults.*k.field);
  for (const auto& k : kIntegers) s.*k.field = ini.readInteger(kInfo, k.key, defaults.*k.field);
  for (const auto& k : kBooleans) s.*k.field = ini.readBool(kInfo, k.key, defaults.*k.field);
  for (const auto& k : kColors) {
    s.*k.field = common::normalizeColor(
        ini.readInteger(kInfo, k.key, static_cast<int>(defaults.*k.field)));
  }
  if (s.fontsize < 6 || s.fontsize > 300) s.fontsize = defaults.fontsize;
  s.trandparentvalue = std::clamp(s.trandparentvalue, 0, 90);
  return s;
}

common::IoResult saveClosingState(common::IniFile& ini, const ClosingState& st) {
  auto color = [](common::Color c) { return std::to_string(static_cast<int>(c)); };
  return ini.writeMany({
      {kInfo, "fontname", st.fontname},
      {kInfo, "fontsize", std::to_string(st.fontsize)},
      {kInfo, "fontcolor", color(st.fontcolor)},
      {kInfo, "backcolor", color(st.backcolor)},
      {kInfo, "top", std::to_string(st.top)},
      {kInfo, "left", std::to_string(st.left)},
      {kInfo, "fhide", st.fhide ? "1" : "0"},
      {kInfo, "form7top", std::to_string(st.form7top)},
      {kInfo, "form9left", std::to_string(st.form9left)},
      {kInfo, "form9top", std::to_string(st.form9top)},
      {kInfo, "schoolname", st.schoolname},
      {kInfo, "classname", st.classname},
      {kInfo, "autotimetable", st.autotimetable ? "1" : "0"},
  });
}

timetable::BarSettings trackerSettings(const MainSettings& s, bool fontop) {
  timetable::BarSettings bs;
  bs.fhide = s.fhide;
  bs.fschool = s.fschool;
  bs.schoolname = s.schoolname;
  bs.fsound = s.fsound;
  bs.soundfile = s.soundfile;
  bs.fhintwindow = s.fhintwindow;
  bs.freporttime = s.freporttime;
  bs.fautopoweroff = s.fautopoweroff;
  bs.poweroffhour = s.poweroffhour;
  bs.poweroffminute = s.poweroffminute;
  bs.dianmin = s.dianmin;
  bs.jiaobian = s.jiaobian;
  bs.fontop = fontop;
  bs.fautocolor = s.fautocolor;
  bs.classname = s.classname;
  return bs;
}

PlanLoad loadPlanInto(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                      const common::DateTime& now, bool fontop) {
  PlanLoad plan;
  const common::IniFile ini(dataDir / common::pathFromUtf8(kMainSettingsFile));
  plan.settings = loadMainSettings(ini);
  plan.settings.timetable =
      timetable::chooseTimetableName(ini, now.month, plan.settings.timetable);
  tracker.setSettings(trackerSettings(plan.settings, fontop));
  tracker.setSubjects(common::IniFile(dataDir / common::pathFromUtf8(timetable::kSubjectsFile)));
  auto files = timetable::loadTrackerFiles(dataDir, plan.settings.timetable);
  tracker.setLessonFlags(files.flags);
  tracker.setTimetable(std::move(files.timetable));
  plan.result = std::move(files.result);
  return plan;
}

int opacityFromTransparency(int percent) {
  return 255 - static_cast<int>(common::roundHalfEvenRatio(static_cast<std::int64_t>(percent) * 255, 100));
}

}  // namespace app
