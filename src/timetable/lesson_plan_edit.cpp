/*
 * Loads, checks and writes what the plan editors work on. The subject list is read or created
 * first and supplies the choices against which savePlanGrid has checkPlanGrid test the grid.
 * loadPlanGrid merges the flag file and the ini file into one grid of cells, and savePlanGrid
 * splits it into the same two files again. weekGrid and exportWeekFiles form a separate path that
 * turns the ini subjects into a table and then into one text file per period. Failures travel back
 * as IoResult values.
 */
#include "timetable/lesson_plan_edit.h"

#include <algorithm>

#include "common/path_utf8.h"
#include "common/text_list.h"
#include "timetable/lesson_plan.h"

namespace timetable {
namespace {

std::string trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  // b never passes e, so the unsigned e - b cannot wrap and the length tests below hold for an
  // empty or all-blank name too.
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  // The ideographic space U+3000 (E3 80 80) is a blank to a teacher too.
  while (e - b >= 3 && s.substr(b, 3) == "\xE3\x80\x80") b += 3;
  while (e - b >= 3 && s.substr(e - 3, 3) == "\xE3\x80\x80") e -= 3;
  return std::string(s.substr(b, e - b));
}

const char* const kDayNames[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
const char* const kPeriodNames[] = {"第一节", "第二节", "第三节", "第四节",
                                    "第五节", "第六节", "第七节", "第八节"};

}  // namespace

// An existing file is never overwritten here: if it cannot be read, the call fails with an empty
// list, and if it is empty, the list is empty without a failure. When a missing file cannot be
// created, the defaults are still returned beside the failure.
SubjectListLoad loadOrCreateSubjectList(const std::filesystem::path& dataDir) {
  SubjectListLoad load;
  const auto file = dataDir / common::pathFromUtf8(kSubjectListFile);
  if (!std::filesystem::exists(file)) {
    for (auto s : kDefaultSubjects) load.subjects.emplace_back(s);
    if (auto r = common::saveTextList(file, load.subjects); !r) {
      load.result = common::IoResult::failure("无法创建科目列表 subject.txt：" + r.error);
    }
    return load;
  }
  const common::TextListLoad text = common::loadTextList(file, 1024 * 1024);
  if (!text.result) {
    load.result = text.result;
    return load;
  }
  for (const auto& line : text.lines) {
    std::string s = trimmed(line);
    // Compares the trimmed names, so " 数学" after "数学" is dropped and the first one keeps its
    // place.
    if (!s.empty() && std::find(load.subjects.begin(), load.subjects.end(), s) == load.subjects.end()) {
      load.subjects.push_back(std::move(s));
    }
  }
  return load;
}

// Applies the same trim and repeat rule as loading does, keeping the order of the text.
std::vector<std::string> cleanSubjectList(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& line : common::splitLines(text)) {
    std::string s = trimmed(line);
    if (!s.empty() && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(std::move(s));
  }
  return out;
}

PlanGridLoad loadPlanGrid(const std::filesystem::path& dataDir) {
  PlanGridLoad load;
  const LessonFlagsLoad flags = loadLessonFlags(dataDir / common::pathFromUtf8(kLessonFlagsFile));
  // The loop still runs after a failure: the cells then get their subjects, but no lesson is
  // ticked.
  load.result = flags.result;
  const common::IniFile mylesson(dataDir / common::pathFromUtf8(kSubjectsFile));
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 8; ++p) {
      PlanCell& c = load.grid[static_cast<size_t>(d - 1)][static_cast<size_t>(p - 1)];
      c.lesson = flags.flags.lesson(d, p);
      c.subject = subjectOf(mylesson, d, p, "");
    }
  }
  return load;
}

PlanCheck checkPlanGrid(const PlanGrid& grid, const std::vector<std::string>& choices) {
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 8; ++p) {
      const PlanCell& c = grid[static_cast<size_t>(d - 1)][static_cast<size_t>(p - 1)];
      if (!c.lesson) continue;
      // Tested before the search in the choices, so a missing subject is reported as such and not
      // as an unknown one. Unticked cells are skipped above, whatever subject they hold.
      if (c.subject.empty()) return {PlanProblem::EmptySubject, d, p};
      if (std::find(choices.begin(), choices.end(), c.subject) == choices.end()) {
        return {PlanProblem::NotInList, d, p};
      }
    }
  }
  return {};
}

std::vector<std::string> flagLines(const PlanGrid& grid) {
  std::vector<std::string> lines;
  for (const auto& day : grid) {
    std::string line;
    // Writes the form LessonFlags::fromLines reads: lessons in periods 1 and 3 alone give
    // "10100000".
    for (const PlanCell& c : day) line += c.lesson ? '1' : '0';
    lines.push_back(line);
  }
  return lines;
}

common::IoResult savePlanGrid(const std::filesystem::path& dataDir, const PlanGrid& grid,
                              const std::vector<std::string>& choices) {
  const PlanCheck check = checkPlanGrid(grid, choices);
  if (check.problem == PlanProblem::EmptySubject) return common::IoResult::failure(kEmptySubjectMessage);
  if (check.problem == PlanProblem::NotInList) return common::IoResult::failure(kNotInListQuestion);
  std::vector<common::IniFile::Entry> entries;
  for (int d = 1; d <= 7; ++d) {
    for (int p = 1; p <= 8; ++p) {
      const PlanCell& c = grid[static_cast<size_t>(d - 1)][static_cast<size_t>(p - 1)];
      if (c.lesson) entries.push_back({"lessons", subjectKey(d, p), c.subject});
    }
  }
  common::IniFile mylesson(dataDir / common::pathFromUtf8(kSubjectsFile));
  if (!entries.empty()) {
    // The subjects go first: if this fails, the flag file stays as it was and no newly ticked
    // period lacks its subject.
    if (auto r = mylesson.writeMany(entries); !r) return r;
  }
  return common::saveTextList(dataDir / common::pathFromUtf8(kLessonFlagsFile), flagLines(grid));
}

// Rows are periods and columns are weekdays, the reverse of PlanGrid. Row 3, column 2 holds the
// subject of key "23". Period 8 has no row.
WeekGrid weekGrid(const common::IniFile& mylesson) {
  WeekGrid g;
  g[0][0] = "星期";
  for (int d = 1; d <= 7; ++d) g[0][static_cast<size_t>(d)] = kDayNames[d - 1];
  for (int p = 1; p <= 7; ++p) {
    g[static_cast<size_t>(p)][0] = kPeriodNames[p - 1];
    for (int d = 1; d <= 7; ++d) {
      g[static_cast<size_t>(p)][static_cast<size_t>(d)] = subjectOf(mylesson, d, p, "");
    }
  }
  return g;
}

// n is a period, not a weekday: file 3 holds "第三节" and then seven subjects. The first failure
// stops the export, and the files already written stay.
common::IoResult exportWeekFiles(const std::filesystem::path& dataDir, const WeekGrid& grid) {
  for (int n = 1; n <= 7; ++n) {
    const std::vector<std::string> row(grid[static_cast<size_t>(n)].begin(),
                                       grid[static_cast<size_t>(n)].end());
    const std::string name =
        std::string(common::files::kWeekExportPrefix) + std::to_string(n) + ".txt";
    if (auto r = common::saveTextList(dataDir / name, row); !r) {
      return common::IoResult::failure("无法保存 " + name + "：" + r.error);
    }
  }
  return {};
}

}  // namespace timetable
