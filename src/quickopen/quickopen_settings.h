#pragma once
// The quick-open settings file kejian.ini and the subject list subjectlist.txt.
//
// kejian.ini: section "info" (launcher options and position, the presentation program, the
// one-presentation auto-open), section "filetype" (which files the menus list), and four
// sections of names: "subject" (short name = courseware folder), "software" (caption = command
// line), "recentfile" and "recentdir" ("0" … "10", most recent first).
#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/io_result.h"
#include "common/key_table.h"

namespace quickopen {

// The launcher's position was never stored: it starts in the middle of the screen.
inline constexpr int kCentred = INT_MIN;

struct Settings {
  // section "info"
  bool tiebian = true;   // snap to the screen edges after a drag
  bool touming = true;   // translucent
  int toumingvalue = 40;  // opacity 0 … 255
  int top = kCentred;
  int left = kCentred;
  std::string pptopensoft;  // program for presentations; empty: the associated program
  bool fonefileautoopen = true;
  // section "filetype"
  bool ppt = true, pptx = true, dps = true;
  bool everytype = false;
  bool usertype = false;
  std::string usertypestr;
};

// The two option sections of kejian.ini, one row per key.
extern const common::KeyTable<Settings> kInfoKeys;
extern const common::KeyTable<Settings> kFileTypeKeys;

Settings defaultSettings();
Settings loadSettings(const common::IniFile& ini);

// The options of the settings dialog, in one replacement of the file: tiebian, touming,
// toumingvalue, ppt, pptx, dps, everytype, usertype, pptopensoft, usertypestr.
common::IoResult saveOptions(common::IniFile& ini, const Settings& s);
// The launcher's position ("退出").
common::IoResult savePosition(common::IniFile& ini, int left, int top);
common::IoResult saveOneFileAutoOpen(common::IniFile& ini, bool on);

// The launcher's stored position, or the middle of a screen of that size for a missing one.
int resolvedLeft(const Settings& s, int screenWidth);
int resolvedTop(const Settings& s, int screenHeight);

// The further extensions of `usertypestr`, split at blanks; empty pieces are skipped.
std::vector<std::string> splitUserTypes(std::string_view usertypestr);

// --- named folders and programs ----------------------------------------------------------

inline constexpr std::string_view kSubjectSection = "subject";
inline constexpr std::string_view kSoftwareSection = "software";

struct NamedPath {
  std::string name;
  std::string path;
  bool operator==(const NamedPath&) const = default;
};

// The entries of a name section in file order (a repeated name counts once, where it is first).
std::vector<NamedPath> readNamedPaths(const common::IniFile& ini, std::string_view section);

enum class AddName {
  Added,
  Duplicate,    // the name is taken (names are compared without regard to Latin letter case)
  Unstorable,   // "=", "[", "]", a leading ";", a line break, edge blanks or an empty name
  WriteFailed,  // the file could not be written; `error` says why
};
struct AddNameResult {
  AddName outcome = AddName::Added;
  std::string error;
};
AddNameResult addNamedPath(common::IniFile& ini, std::string_view section, std::string_view name,
                           std::string_view path);
common::IoResult removeNamedPath(common::IniFile& ini, std::string_view section,
                                 std::string_view name);
// The value of the first entry whose name matches (without regard to Latin letter case).
std::string lookUpNamedPath(const common::IniFile& ini, std::string_view section,
                            std::string_view name);

// --- recent files and folders ----------------------------------------------------------------

inline constexpr int kRecentStored = 11;  // keys "0" … "10"
inline constexpr int kRecentShown = 10;

struct RecentLists {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

RecentLists loadRecent(const common::IniFile& ini);
// The folder part of a path, up to and including its last separator ("D:\课件\a.ppt" gives
// "D:\课件\"); empty when it has none.
std::string folderPart(std::string_view path);
// A file opened from the menus: it and its folder go to the top of their lists when absent, and
// the sections are written (keys "0" … "10", the first eleven entries) in one replacement.
common::IoResult recordOpenedFile(common::IniFile& ini, RecentLists& recent, const std::string& path);
// A folder opened from the menus: to the top of the folder list in memory only, when absent.
void noteOpenedFolder(RecentLists& recent, const std::string& folder);

// --- subjectlist.txt -----------------------------------------------------------------------

// The subjects whose presentations open with `pptopensoft`, in the dialog's order of boxes.
inline constexpr std::string_view kPresentationSubjects[] = {
    "语文", "数学", "英语", "物理", "化学", "生物", "政治", "历史", "地理"};
inline constexpr std::string_view kPresentationSubjectBoxes[] = {
    "语", "数", "英", "理", "化", "生", "政", "史", "地"};

// A missing or unreadable file gives an empty list.
std::vector<std::string> loadSubjectList(const std::filesystem::path& file);
common::IoResult saveSubjectList(const std::filesystem::path& file,
                                 const std::vector<std::string>& subjects);
bool listsSubject(const std::vector<std::string>& subjectList, std::string_view classnow);

}  // namespace quickopen
