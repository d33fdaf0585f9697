#pragma once
// Loading the bar's plan: the main settings, then the timetable chosen for the month, the
// subjects, the lesson flags and the timetable, into the period tracker.
#include <filesystem>

#include "common/date_time.h"
#include "common/io_result.h"
#include "common/main_settings.h"
#include "schoolshare/plan_source.h"
#include "timetable/period_tracker.h"

namespace app {

// `result` is the first file that failed. At start what was not loaded stays empty, so the
// tracker's ticks fail; read again while the bar runs (`keepInUse`), a failed lesson-flag or
// timetable file leaves the flags and periods in use as they were.
struct PlanLoad {
  common::MainSettings settings;  // with the timetable chosen for the month
  schoolshare::PlanSource source; // where that timetable's file was taken from
  common::IoResult result;
};
PlanLoad loadPlanInto(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                      const common::DateTime& now, bool fontop, bool keepInUse = false);

// Only the timetable again (the school's copy changed): the tracker keeps its place in the day.
// Nothing changes when the chosen file cannot be loaded: the periods in use stay.
struct TimetableSwap {
  schoolshare::PlanSource source;
  common::IoResult result;
};
TimetableSwap swapTimetable(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                            const common::DateTime& now, const std::string& current);

// The bar's opacity 0 … 255 from the transparency percentage: 255 − round(value × 2.55).
int opacityFromTransparency(int percent);

}  // namespace app
