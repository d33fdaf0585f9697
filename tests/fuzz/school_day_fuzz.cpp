// The bar's plan from five files at once (lessontimer.ini, the timetable, 我的课程.txt,
// mylesson.ini and subject.txt, separated by kPartSeparator): loading never crashes, and the tracker runs a
// day over it at the minutes where things change without crashing, reports every failed tick
// with a reason and prints status lines that are valid UTF-8 without raw control characters.
#include <set>

#include "app/main_settings.h"
#include "common/data_files.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "fuzz_support.h"
#include "timetable/lesson_plan_edit.h"
#include "timetable/period_tracker.h"
#include "timetable/timetable_edit.h"

namespace {

common::DateTime at(int weekday, int minuteOfDay) {
  common::DateTime d;
  d.year = 2025;
  d.month = 3;
  d.day = 2 + weekday;  // 2025-03-03 is a Monday
  d.hour = minuteOfDay / 60;
  d.minute = minuteOfDay % 60;
  d.second = 0;
  d.weekday = weekday;
  return d;
}

void checkJson(const std::string& json) {
  FUZZ_CHECK(common::isValidUtf8(json));
  for (const char c : json) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
  FUZZ_CHECK(json.size() >= 2 && json.front() == '{' && json.back() == '}');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  const auto& dir = scratch.reset();
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 5);
  scratch.write(common::files::kMainSettings, parts[0]);
  scratch.write(common::files::kSeasonTimetables[0], parts[1]);
  scratch.write(common::files::kLessonFlags, parts[2]);
  scratch.write(common::files::kLessonPlan, parts[3]);
  scratch.write(common::files::kSubjectList, parts[4]);

  timetable::PeriodTracker tracker;
  const common::DateTime monday = at(1, 0);
  const app::PlanLoad plan = app::loadPlanInto(tracker, dir, monday, true);
  FUZZ_CHECK(plan.result.ok || !plan.result.error.empty());

  // The minutes where something changes: each period's start and end and the minutes around
  // them, wherever the file's texts put them, and the day's edges.
  std::set<int> minutes = {0, 1, 12 * 60, 23 * 60 + 59};
  const timetable::TimetableLoad table =
      timetable::loadTimetable(timetable::timetablePath(dir, plan.settings.timetable));
  for (const timetable::PeriodText& p : table.timetable.periods) {
    for (const auto& [h, m] : {std::pair(p.startHour, p.startMinute), std::pair(p.endHour, p.endMinute)}) {
      const auto hour = timetable::timeTextValue(h);
      const auto minute = timetable::timeTextValue(m);
      if (!hour || !minute) continue;
      const long at = long(*hour) * 60 + *minute;
      for (long d = -11; d <= 1; d += 1) {
        if (at + d >= 0 && at + d < 24 * 60) minutes.insert(int(at + d));
      }
    }
  }
  for (const int weekday : {1, 7}) {
    for (const int minute : minutes) {
      timetable::TickInputs in;
      in.fform7 = minute % 2 == 0;
      const timetable::TickResult r = tracker.tick(at(weekday, minute), in);
      FUZZ_CHECK(!r.failed || !r.error.empty());
      checkJson(timetable::statusJson(r, tracker));
      (void)tracker.reshowCheck(at(weekday, minute));
      if (r.quit) break;
    }
  }

  // The editors read the same files.
  const timetable::PlanGridLoad grid = timetable::loadPlanGrid(dir);
  const timetable::SubjectListLoad subjects = timetable::loadOrCreateSubjectList(dir);
  FUZZ_CHECK(subjects.result.ok);
  std::string typed;
  for (const std::string& s : subjects.subjects) typed += s + "\n";
  const std::vector<std::string> cleaned = timetable::cleanSubjectList(typed);
  std::string retyped;
  for (const std::string& s : cleaned) retyped += s + "\r\n";
  FUZZ_CHECK(timetable::cleanSubjectList(retyped) == cleaned);
  // The lesson plan editor's save of what it loaded loads back the same ticked cells.
  if (grid.result.ok && timetable::checkPlanGrid(grid.grid, cleaned).problem ==
                            timetable::PlanProblem::None) {
    FUZZ_CHECK(timetable::savePlanGrid(dir, grid.grid, cleaned).ok);
    const timetable::PlanGridLoad again = timetable::loadPlanGrid(dir);
    FUZZ_CHECK(again.result.ok);
    for (int d = 0; d < 7; ++d) {
      for (int p = 0; p < 8; ++p) {
        const auto& was = grid.grid[size_t(d)][size_t(p)];
        const auto& now = again.grid[size_t(d)][size_t(p)];
        FUZZ_CHECK(was.lesson == now.lesson);
        if (was.lesson) FUZZ_CHECK(was.subject == now.subject);
      }
    }
  }
  (void)timetable::weekGrid(common::IniFile(scratch.path(common::files::kLessonPlan)));
  (void)timetable::checkPeriodRows(
      common::loadTextList(scratch.path(common::files::kSeasonTimetables[0])).lines);
  return 0;
}
