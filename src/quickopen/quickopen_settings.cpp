/*
 * Maps kejian.ini and subjectlist.txt to plain structs and lists and back. The row tables tie each
 * option key to its field, default and range, and loading, defaults and saving all work from them.
 * Savers pick the keys they write, so the dialog, the position and the auto-open switch do not
 * overwrite one another. Name lists are read straight from their sections, while recent lists are
 * changed in memory first and then written. Nothing is cached here: the caller owns the IniFile
 * and the lists.
 */
#include "quickopen/quickopen_settings.h"

#include <algorithm>

#include "common/text_list.h"

namespace quickopen {
namespace {

using Row = common::KeyRow<Settings>;

// Windows: the launcher of the presentation program found on most classroom PCs. Elsewhere
// presentations open with the program the desktop associates with them (LibreOffice Impress
// where it is installed), which an empty value asks for.
#ifdef _WIN32
constexpr std::string_view kDefaultPresentationProgram =
    "C:\\Users\\Administrator\\AppData\\Local\\Kingsoft\\WPS Office\\ksolaunch.exe";
#else
constexpr std::string_view kDefaultPresentationProgram = "";
#endif

// A row's default is what defaultSettings() returns for its field, and it may differ from the
// initializer in the struct, as for `usertypestr`.
constexpr Row kInfoRows[] = {
    Row::flag("tiebian", &Settings::tiebian, true),
    Row::flag("touming", &Settings::touming, true),
    Row::integer("toumingvalue", &Settings::toumingvalue, 40, 0, 255, common::OutOfRange::Clamp),
    // A position far off every screen is brought back by the launcher's keep-on-screen rule;
    // only a missing or unreadable one means "centred".
    Row::integer("top", &Settings::top, kCentred),
    Row::integer("left", &Settings::left, kCentred),
    Row::text("pptopensoft", &Settings::pptopensoft, kDefaultPresentationProgram),
    Row::flag("fonefileautoopen", &Settings::fonefileautoopen, true),
};
constexpr Row kFileTypeRows[] = {
    Row::flag("ppt", &Settings::ppt, true),
    Row::flag("pptx", &Settings::pptx, true),
    Row::flag("dps", &Settings::dps, true),
    Row::flag("everytype", &Settings::everytype, false),
    Row::flag("usertype", &Settings::usertype, false),
    Row::text("usertypestr", &Settings::usertypestr,
              "docx exe swf doc jpg mp3 avi wmv mp4 xls xlsx flv "),
};

void append(std::vector<common::IniFile::Entry>& to, std::vector<common::IniFile::Entry> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

constexpr std::string_view kRecentFileSection = "recentfile";
constexpr std::string_view kRecentDirSection = "recentdir";

// The stored keys are dropped: the order of the list is the order in which ini.values gives the
// entries, not the numbers in the keys.
std::vector<std::string> valuesOf(const common::IniFile& ini, std::string_view section) {
  std::vector<std::string> out;
  for (auto& [key, value] : ini.values(section)) out.push_back(std::move(value));
  return out;
}

void recentEntries(std::vector<common::IniFile::Entry>& to, std::string_view section,
                   const std::vector<std::string>& list) {
  // Limits only what is stored; the list in memory may grow longer during a run.
  const size_t n = std::min(list.size(), static_cast<size_t>(kRecentStored));
  for (size_t i = 0; i < n; ++i) to.push_back({std::string(section), std::to_string(i), list[i]});
}

// An item already listed keeps its place and is not moved up. The result tells the caller whether
// the section needs writing.
bool insertAtTopWhenAbsent(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.insert(list.begin(), item);
  return true;
}

}  // namespace

// The `extern` declarations in the header give these two constants external linkage; without them
// a namespace-scope const would be private to its source file.
const common::KeyTable<Settings> kInfoKeys{"info", kInfoRows};
const common::KeyTable<Settings> kFileTypeKeys{"filetype", kFileTypeRows};

Settings defaultSettings() {
  Settings s = kInfoKeys.defaults();
  const Settings f = kFileTypeKeys.defaults();
  // `s` has the "info" defaults and `f` the "filetype" ones, so the latter are copied over one by
  // one. A new row in kFileTypeRows needs its own line here, or its default is lost.
  s.ppt = f.ppt;
  s.pptx = f.pptx;
  s.dps = f.dps;
  s.everytype = f.everytype;
  s.usertype = f.usertype;
  s.usertypestr = f.usertypestr;
  return s;
}

Settings loadSettings(const common::IniFile& ini) {
  Settings s{};
  // Both loops fill the same struct, each table reading from its own section.
  for (const Row& r : kInfoKeys.rows) r.read(ini, kInfoKeys.section, s);
  for (const Row& r : kFileTypeKeys.rows) r.read(ini, kFileTypeKeys.section, s);
  return s;
}

common::IoResult saveOptions(common::IniFile& ini, const Settings& s) {
  // `top`, `left` and `fonefileautoopen` are left out on purpose of these lists: they have their
  // own savers, and a dialog holding older values must not write them back.
  constexpr std::string_view info1[] = {"tiebian", "touming", "toumingvalue"};
  constexpr std::string_view types1[] = {"ppt", "pptx", "dps", "everytype", "usertype"};
  constexpr std::string_view info2[] = {"pptopensoft"};
  constexpr std::string_view types2[] = {"usertypestr"};
  // Checked before any entry is built, so a bad value leaves the file untouched and the message
  // names its key.
  if (auto bad = kInfoKeys.firstOutOfRange(s)) {
    return common::IoResult::failure("设置 " + std::string(*bad) + " 的值超出允许的范围。");
  }
  std::vector<common::IniFile::Entry> entries;
  append(entries, kInfoKeys.entries(s, info1));
  append(entries, kFileTypeKeys.entries(s, types1));
  append(entries, kInfoKeys.entries(s, info2));
  append(entries, kFileTypeKeys.entries(s, types2));
  // Entries of both sections go in a single call, so the options are not spread over several
  // writes.
  return ini.writeMany(entries);
}

common::IoResult savePosition(common::IniFile& ini, int left, int top) {
  Settings s = loadSettings(ini);
  s.left = left;
  s.top = top;
  // Only these keys are written; the other fields of `s` merely fill the struct.
  constexpr std::string_view keys[] = {"left", "top"};
  return kInfoKeys.write(ini, s, keys);
}

common::IoResult saveOneFileAutoOpen(common::IniFile& ini, bool on) {
  Settings s = loadSettings(ini);
  s.fonefileautoopen = on;
  constexpr std::string_view keys[] = {"fonefileautoopen"};
  return kInfoKeys.write(ini, s, keys);
}

int resolvedLeft(const Settings& s, int screenWidth) {
  // kCentred is INT_MIN so that 0 and negative positions remain ordinary stored values. On a
  // screen 1920 wide a missing left gives 960, while -5 stays -5.
  return s.left == kCentred ? screenWidth / 2 : s.left;
}
int resolvedTop(const Settings& s, int screenHeight) {
  return s.top == kCentred ? screenHeight / 2 : s.top;
}

std::vector<std::string> splitUserTypes(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < text.size()) {
    const size_t blank = text.find(' ', i);
    const size_t end = blank == std::string_view::npos ? text.size() : blank;
    // Skips the empty piece between two blanks: "doc  exe " gives "doc" and "exe". The closing
    // blank moves `i` to the end of the text and the loop stops.
    if (end > i) out.emplace_back(text.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

std::vector<NamedPath> readNamedPaths(const common::IniFile& ini, std::string_view section) {
  std::vector<NamedPath> out;
  for (auto& [key, value] : ini.values(section)) out.push_back({std::move(key), std::move(value)});
  return out;
}

AddNameResult addNamedPath(common::IniFile& ini, std::string_view section, std::string_view name,
                           std::string_view path) {
  if (!common::isStorableIniName(name)) return {AddName::Unstorable, {}};
  // A taken name is turned away before the write, so the path stored under it stays.
  if (ini.valueExists(section, name)) return {AddName::Duplicate, {}};
  const common::IoResult r = ini.writeString(section, name, path);
  if (!r) return {AddName::WriteFailed, r.error};
  return {AddName::Added, {}};
}

common::IoResult removeNamedPath(common::IniFile& ini, std::string_view section,
                                 std::string_view name) {
  return ini.deleteKey(section, name);
}

std::string lookUpNamedPath(const common::IniFile& ini, std::string_view section,
                            std::string_view name) {
  return ini.readString(section, name, "");
}

RecentLists loadRecent(const common::IniFile& ini) {
  return {valuesOf(ini, kRecentFileSection), valuesOf(ini, kRecentDirSection)};
}

std::string folderPart(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  if (sep == std::string_view::npos) return {};
  // The separator is kept because "D:\" is the drive's root, while "D:" alone means the current
  // folder on that drive.
  return std::string(path.substr(0, sep + 1));
}

common::IoResult recordOpenedFile(common::IniFile& ini, RecentLists& recent,
                                  const std::string& path) {
  const bool fileAdded = insertAtTopWhenAbsent(recent.files, path);
  const bool folderAdded = insertAtTopWhenAbsent(recent.folders, folderPart(path));
  std::vector<common::IniFile::Entry> entries;
  // The whole section is written again because an insertion at the top shifts the numbers: the old
  // "0" becomes "1". A new file in a known folder writes only the file section.
  if (fileAdded) recentEntries(entries, kRecentFileSection, recent.files);
  if (folderAdded) recentEntries(entries, kRecentDirSection, recent.folders);
  // With the file and its folder both known there is nothing to store, and the file on disk is not
  // touched.
  if (entries.empty()) return common::IoResult::success();
  return ini.writeMany(entries);
}

void noteOpenedFolder(RecentLists& recent, const std::string& folder) {
  insertAtTopWhenAbsent(recent.folders, folder);
}

std::vector<std::string> loadSubjectList(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw for an unreachable path; it returns false, which ends in
  // the empty list.
  if (!std::filesystem::exists(file, ec)) return {};
  common::TextListLoad load = common::loadTextList(file, 1024 * 1024);
  if (!load.result) return {};
  // The move is needed: returning a member of a local object would otherwise copy the lines.
  return std::move(load.lines);
}

common::IoResult saveSubjectList(const std::filesystem::path& file,
                                 const std::vector<std::string>& subjects) {
  return common::saveTextList(file, subjects);
}

bool listsSubject(const std::vector<std::string>& subjectList, std::string_view classnow) {
  // Without a current subject nothing matches, even if the list holds an empty line. Otherwise the
  // comparison below is exact.
  if (classnow.empty()) return false;
  return std::find(subjectList.begin(), subjectList.end(), classnow) != subjectList.end();
}

}  // namespace quickopen
