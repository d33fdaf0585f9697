#pragma once
// Loading the bar's plan: the main settings, then the timetable chosen for the month, the
// subjects, the lesson flags and the timetable, into the period tracker.
#include <filesystem>

#include "common/date_time.h"
#include "common/io_result.h"
#include "common/main_settings.h"
#include "timetable/period_tracker.h"

namespace app {

// `result` is the first file that failed; what was not loaded stays empty, so the tracker's
// ticks fail.
struct PlanLoad {
  common::MainSettings settings;  // with the timetable chosen for the month
  common::IoResult result;
};
PlanLoad loadPlanInto(timetable::PeriodTracker& tracker, const std::filesystem::path& dataDir,
                      const common::DateTime& now, bool fontop);

// The bar's opacity 0 … 255 from the transparency percentage: 255 − round(value × 2.55).
int opacityFromTransparency(int percent);

}  // namespace app
