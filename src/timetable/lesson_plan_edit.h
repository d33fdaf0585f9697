#pragma once
// What the lesson plan editor, the subject list editor and the class timetable view check and
// write: the subject list (subject.txt), the week's grid of flags and subjects, and the
// week1.txt … week7.txt exports.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/data_files.h"
#include "common/ini_file.h"
#include "common/io_result.h"

namespace timetable {

inline constexpr std::string_view kSubjectListFile = common::files::kSubjectList;
// The choices written when subject.txt is missing, in this order.
inline constexpr std::array<std::string_view, 16> kDefaultSubjects = {
    "语文", "数学", "英语", "物理", "化学", "生物", "政治", "历史",
    "地理", "音乐", "体育", "美术", "劳技", "自习", "班会", "信息"};

struct SubjectListLoad {
  common::IoResult result;  // failure only when a missing list could not be created
  std::vector<std::string> subjects;
};
// Reads subject.txt; a missing file is created with the sixteen defaults first.
SubjectListLoad loadOrCreateSubjectList(const std::filesystem::path& dataDir);

// The subject list editor's text (one subject a line) as it will be stored: blanks around a
// name trimmed, empty lines dropped, later repeats of a name dropped.
std::vector<std::string> cleanSubjectList(const std::string& text);

// One cell of the lesson plan editor: weekday d (1..7), period p (1..8).
struct PlanCell {
  bool lesson = false;
  std::string subject;
};
using PlanGrid = std::array<std::array<PlanCell, 8>, 7>;  // [d-1][p-1]

// Loads the grid: flags from 我的课程.txt, subjects from mylesson.ini (empty when missing).
struct PlanGridLoad {
  common::IoResult result;  // a missing flags file fails: the editor cannot open without it
  PlanGrid grid;
};
PlanGridLoad loadPlanGrid(const std::filesystem::path& dataDir);

// The first cell, weekday by weekday and period by period, that stops the save: a ticked
// period without a subject, or with a subject that is not one of the choices.
enum class PlanProblem { None, EmptySubject, NotInList };
struct PlanCheck {
  PlanProblem problem = PlanProblem::None;
  int weekday = 0, period = 0;
};
PlanCheck checkPlanGrid(const PlanGrid& grid, const std::vector<std::string>& choices);

inline constexpr const char* kEmptySubjectMessage = "你还有些课未指定科目，请检查一下再试保存。";
inline constexpr const char* kNotInListQuestion = "请从下拉列表选择科目 ？";

// The seven flag lines, "1" for a lesson and "0" for none.
std::vector<std::string> flagLines(const PlanGrid& grid);

// Writes the subjects of every ticked period to mylesson.ini (one replacement; the keys of
// unticked periods keep what they held), then 我的课程.txt. Checked first: a grid that
// checkPlanGrid refuses writes nothing.
common::IoResult savePlanGrid(const std::filesystem::path& dataDir, const PlanGrid& grid,
                              const std::vector<std::string>& choices);

// The class timetable view: 8 × 8 cells; row 0 "星期", "星期一" … "星期日"; column 0 "第一节" …
// "第七节"; cell [p][d] the subject of key d × 10 + p (empty when missing) for p = 1..7.
using WeekGrid = std::array<std::array<std::string, 8>, 8>;  // [row][column]
WeekGrid weekGrid(const common::IniFile& mylesson);

// week<n>.txt for n = 1..7 holds row n: the heading and then Monday … Sunday, one cell a line.
common::IoResult exportWeekFiles(const std::filesystem::path& dataDir, const WeekGrid& grid);

}  // namespace timetable
