/*
 * Reads the main settings afresh from disk, lets the plan source choose this month's timetable and
 * hands the results to the period tracker. The full load also replaces settings, subjects and
 * lesson flags, while the swap touches the timetable alone.
 */
#include "app/main_settings.h"

#include "common/data_files.h"
#include "common/numeric.h"
#include "common/path_utf8.h"

namespace app {

PlanLoad loadPlanInto(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                      const common::DateTime& now, bool fontop, bool keepInUse) {
  PlanLoad plan;
  const common::IniFile ini(dataDir / common::pathFromUtf8(common::files::kMainSettings));
  plan.settings = common::loadMainSettings(ini);
  plan.source = schoolshare::choosePlanSource(ini, dataDir, now.month, plan.settings.timetable);
  // Must come before the copy into `bs`, so that the tracker and the caller both see the chosen
  // timetable instead of the configured one.
  plan.settings.timetable = plan.source.timetable;
  timetable::BarSettings bs;
  static_cast<common::MainSettings&>(bs) = plan.settings;
  bs.fontop = fontop;
  tracker.setSettings(bs);
  tracker.setSubjects(
      common::IniFile(dataDir / common::pathFromUtf8(common::files::kLessonPlan)));
  auto files = timetable::loadTrackerFiles(dataDir, plan.source.folder, plan.settings.timetable);
  plan.result = std::move(files.result);
  // By now the new settings and subjects are already in the tracker; only flags and periods are
  // held back.
  if (!plan.result.ok && keepInUse) return plan;
  tracker.setLessonFlags(files.flags);
  tracker.setTimetable(std::move(files.timetable));
  return plan;
}

TimetableSwap swapTimetable(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                            const common::DateTime& now, const std::string& current) {
  const common::IniFile ini(dataDir / common::pathFromUtf8(common::files::kMainSettings));
  TimetableSwap swap;
  swap.source = schoolshare::choosePlanSource(ini, dataDir, now.month, current);
  timetable::TimetableLoad load =
      timetable::loadTimetable(timetable::timetablePath(swap.source.folder, swap.source.timetable));
  swap.result = load.result;
  if (load.result) tracker.setTimetable(std::move(load.timetable));
  return swap;
}

// Halves go to the even number: 50 gives 127.5, rounded to 128, so opacity 127; 10 gives 25.5,
// rounded to 26, so 229.
int opacityFromTransparency(int percent) {
  return 255 - static_cast<int>(
                   common::roundHalfEvenRatio(static_cast<std::int64_t>(percent) * 255, 100));
}

}  // namespace app
