#pragma once
// Which timetable file the bar counts with, and why.
//  - No school share set: the program's own choice (section "autotime" or key "timetable" of
//    lessontimer.ini) from the data folder, exactly as without this feature.
//  - A school share set and automatic choice on: the month's season from the school's map (its
//    last good copy; lessontimer.ini's own map while there is none), and that season's file from
//    the copy folder; while the copy folder holds no good copy of it, the data folder's file.
//  - Automatic choice off: the teacher chose a timetable by hand, and it wins.
#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "schoolshare/share_fetch.h"

namespace schoolshare {

enum class PlanSourceKind {
  Own,           // no school share: the classroom's own timetables
  School,        // the school's timetable (last good copy)
  SchoolMissing, // a school share is set, but no good copy of this season yet: the own file
  TeacherChoice, // automatic choice off: the teacher's own timetable
};

struct PlanSource {
  PlanSourceKind kind = PlanSourceKind::Own;
  std::string timetable;          // the timetable's name
  std::filesystem::path folder;   // where its file is
  // The settings dialog's line, e.g. "正在使用学校共享时间表“春季时间表”".
  std::string describe() const;
};

// The copy folder of a data folder.
std::filesystem::path copyFolderOf(const std::filesystem::path& dataDir);

// `lessontimer` is the data folder's lessontimer.ini; month is 1 … 12; `current` is the name
// in use, kept when the map holds a value outside 1 … 4 (as the program's own choice does).
PlanSource choosePlanSource(const common::IniFile& lessontimer,
                            const std::filesystem::path& dataDir, int month,
                            const std::string& current);

// The lesson plan editor's subject choices: the classroom's own list, then the subjects of the
// school's shared subject.txt that it lacks (its last good copy, while a school share is set),
// so that every classroom can name a lesson the school's way and no subject a teacher already
// used disappears.
std::vector<std::string> withSchoolSubjects(const std::filesystem::path& dataDir,
                                            std::vector<std::string> own);

// The settings dialog's lines: the source in use, then what the last fetch brought (or that one
// is running), and whether the classroom goes on with its last good copy.
std::string describeShareState(const PlanSource& source, bool shareSet, bool fetching,
                               const FetchOutcome* last);

}  // namespace schoolshare
