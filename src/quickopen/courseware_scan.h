#pragma once
// The courseware menus: every subject folder scanned recursively into nested folder entries
// holding the matching files, plus the programs of section "software". The scan runs on a
// worker thread and hands the window one finished result that nobody changes afterwards; the
// window turns it into menus.
//
// Order and captions: a folder entry holds, in the order the file system lists them, the
// matching files and every subfolder; a file entry is captioned "(" + running number + ") " +
// name, the running number counting all file entries of the scan from 0. The subjects appear
// in the reverse order of their entries (the removable disk's folder, appended last, comes
// first). Limits: the scan stops with a message when the file entries pass 3980 or the folder
// entries (subjects included) pass 998; nothing is added after that.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quickopen/pinyin_search.h"
#include "quickopen/quickopen_settings.h"

namespace quickopen {

// The courseware folder on a removable disk, and the subject entry that stands for it.
inline constexpr std::string_view kStickFolder = "课件秒开";

inline constexpr size_t kFileEntryLimit = 3980;
inline constexpr size_t kFolderEntryLimit = 998;
inline constexpr std::string_view kTooManyFiles =
    "文件实在是太多了，只显示前4000个文件，其余文件没有显示出来!";
inline constexpr std::string_view kTooManyFolders =
    "文件夹太多啦！只支持不超过1000个文件夹。只显示前约400个文件夹，其余文件夹没有显示出来";

struct FileTypes {
  bool ppt = true, pptx = true, dps = true;
  bool everytype = false;
  bool usertype = false;
  std::vector<std::string> usertypes;  // without dots
};
FileTypes fileTypesOf(const Settings& s);

// The entry (file or folder) is listed: every entry with `everytype`, else by its extension
// (from the last dot, compared exactly: "b.PPT" is not ".ppt").
bool listsEntry(const FileTypes& types, std::string_view name);

struct ScanRequest {
  std::vector<NamedPath> subjects;  // file order; the removable disk's folder last when present
  std::vector<NamedPath> software;  // section order
  FileTypes types;
  // The menus' limits; the benchmark lifts them to walk a whole large tree.
  size_t fileLimit = kFileEntryLimit;
  size_t folderLimit = kFolderEntryLimit;
};

struct MenuEntry {
  enum class Kind { Folder, File };
  Kind kind = Kind::File;
  std::string caption;  // as the teacher reads it; menuText() makes it a menu item's text
  std::string path;     // UTF-8
  bool enabled = true;  // folder entries of subjects: the folder exists
  std::vector<int> children;  // folder entries: the entries under it, in listing order
};

struct Shortcut {
  std::string caption;
  std::string path;
  bool enabled = true;
};

struct ScanResult {
  std::vector<MenuEntry> entries;
  std::vector<int> subjectEntries;  // top of the menu, top to bottom
  std::vector<int> fileEntries;     // by running number
  std::vector<Shortcut> subjectFolders;  // "打开课件文件夹", in list order
  std::vector<Shortcut> software;        // "常用软件"; empty when there is no subject
  size_t folderEntries = 0;
  std::string limitMessage;  // the limit that stopped the scan, empty when none did
  bool cancelled = false;
  NameIndex names;  // the file entries' names, by running number
};

// Scans the subjects' folders. Unreadable or vanishing folders are passed over; a folder
// reached again through a link to one of its own parents is listed but not entered. Checks
// `cancel` between entries (a newer scan replaces this one).
std::shared_ptr<const ScanResult> scanCourseware(const ScanRequest& request,
                                                 const std::atomic<bool>* cancel = nullptr);

// A caption as a menu item's text: "&" would otherwise mark the next letter as a shortcut.
std::string menuText(std::string_view caption);

// The program part of a stored command line: up to the closing quote when it starts with one,
// else the whole text.
std::string programPart(std::string_view commandLine);

}  // namespace quickopen
