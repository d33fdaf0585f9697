#pragma once
// The files a school shares and the check each must pass before a classroom takes it. The
// checks are the timetable editor's own rules, so that a file made by hand on the server is
// held to what the editor would have saved.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace schoolshare {

enum class SharedKind {
  Timetable,    // one of the four seasonal timetables
  SeasonMap,    // the month-to-season map: section "autotime", keys 1 … 12, values 1 … 4
  SubjectList,  // the school's subject.txt (optional)
};

struct SharedFile {
  std::string_view name;
  SharedKind kind;
};

// In the order they are read: the four seasons, the map, the subject list.
const std::vector<SharedFile>& sharedFiles();
std::vector<std::string> sharedFileNames();
const SharedFile* findSharedFile(std::string_view name);

// Empty when the bytes may be taken, else why not (Chinese, without the file's name).
//  - timetable: a text file (GBK, UTF-8 or UTF-16) of at least nine lines whose lines 2 to 9
//    pass the timetable editor's check of the eight periods;
//  - month map: all twelve months of section "autotime" present, each 1, 2, 3 or 4;
//  - subject list: one to 200 subjects after the subject list editor's cleaning, none longer
//    than 20 characters.
std::string checkSharedBytes(SharedKind kind, std::string_view bytes);

// The months' seasons of a map that passed its check (index 0 is January).
std::optional<std::array<int, 12>> parseSeasonMap(std::string_view bytes);

}  // namespace schoolshare
