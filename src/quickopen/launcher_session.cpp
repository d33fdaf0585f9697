/*
 * Holds the run's copies of the options, name lists and recent lists, and passes changes on to the
 * settings functions, which do the file work. add, remove and saveOptions write first and change
 * memory only after success, so the menus don't show what was refused. load() replaces the lists
 * from the files, and diskFound() then adds the disk's folder to the subjects.
 */
#include "quickopen/launcher_session.h"

#include <algorithm>
#include <utility>

#include "quickopen/courseware_scan.h"
#include "quickopen/usb_courseware.h"

namespace quickopen {
namespace {

std::string_view sectionOf(NamedList list) {
  return list == NamedList::Folders ? kSubjectSection : kSoftwareSection;
}

}  // namespace

LauncherSession::LauncherSession(std::filesystem::path settingsFile,
                                 std::filesystem::path subjectListFile, DiskLookup::Drives drives,
                                 common::TimeLimitedWork::Post post)
    : settingsFile_(std::move(settingsFile)),
      subjectListFile_(std::move(subjectListFile)),
      disks_(std::move(drives), std::move(post)) {}

void LauncherSession::load() {
  const common::IniFile ini(settingsFile_);
  settings_ = loadSettings(ini);
  // Replaces the whole list, so an entry appended by diskFound() is gone until that runs again.
  subjects_ = readNamedPaths(ini, kSubjectSection);
  software_ = readNamedPaths(ini, kSoftwareSection);
  subjectList_ = loadSubjectList(subjectListFile_);
}

void LauncherSession::loadRecent() {
  // The qualifier is needed: inside the class the plain name would find this member and not the
  // free function.
  recent_ = quickopen::loadRecent(common::IniFile(settingsFile_));
}

void LauncherSession::setTranslucency(bool on, int opacity) {
  settings_.touming = on;
  settings_.toumingvalue = opacity;
}

std::vector<NamedPath>& LauncherSession::list(NamedList which) {
  return which == NamedList::Folders ? subjects_ : software_;
}

const std::vector<NamedPath>& LauncherSession::named(NamedList which) const {
  return which == NamedList::Folders ? subjects_ : software_;
}

AddNameResult LauncherSession::add(NamedList which, const std::string& name,
                                   const std::string& path) {
  common::IniFile ini(settingsFile_);
  AddNameResult r = addNamedPath(ini, sectionOf(which), name, path);
  if (r.outcome == AddName::Added) list(which).push_back({name, path});
  return r;
}

common::IoResult LauncherSession::remove(NamedList which, const std::string& name) {
  common::IniFile ini(settingsFile_);
  common::IoResult r = removeNamedPath(ini, sectionOf(which), name);
  if (r) std::erase_if(list(which), [&](const NamedPath& n) { return n.name == name; });
  return r;
}

common::IoResult LauncherSession::saveOptions(const Settings& options,
                                              std::vector<std::string> subjectList) {
  common::IniFile ini(settingsFile_);
  if (common::IoResult r = quickopen::saveOptions(ini, options); !r) return r;
  // Returning early here keeps `settings_` and `subjectList_` as they were; both writes must
  // succeed before either is replaced.
  if (common::IoResult r = saveSubjectList(subjectListFile_, subjectList); !r) return r;
  // The whole struct is taken, including position and `fonefileautoopen`, which are not among the
  // keys written. The caller must therefore fill those in too.
  settings_ = options;
  subjectList_ = std::move(subjectList);
  return {};
}

void LauncherSession::diskFound(const std::string& root) {
  diskRoot_ = root;
  // Appends without looking for an earlier entry, so it belongs once after a load().
  if (!root.empty()) subjects_.push_back({std::string(kStickFolder), stickFolderOf(root)});
}

FileOpening LauncherSession::planOpening(std::string_view path, const std::string& classnow) const {
  return planFileOpening(path, listsSubject(subjectList_, classnow), settings_.pptopensoft);
}

std::string LauncherSession::stickProgram(const std::string& classnow) const {
  return listsSubject(subjectList_, classnow) ? settings_.pptopensoft : std::string();
}

common::IoResult LauncherSession::fileOpened(const std::string& path) {
  common::IniFile ini(settingsFile_);
  // `recent_` is changed before the write and keeps the new entry even when the write fails.
  return recordOpenedFile(ini, recent_, path);
}

// The folder reaches kejian.ini only if a later fileOpened() adds another folder and writes that
// list.
void LauncherSession::folderOpened(const std::string& folder) { noteOpenedFolder(recent_, folder); }

}  // namespace quickopen
