#pragma once
// What the quick-open windows share for one run, without widgets: kejian.ini's options and its
// named folders and programs, the subjects whose presentations open with `pptopensoft`
// (subjectlist.txt), the recent files and folders, the removable disk as last found, and
// whether the last scan met the courseware limit (`ftoomanyfiles`). Owned by QuickOpenWindows
// and handed to the launcher, the settings dialog and the auto-open windows; the dialog's
// changes of kejian.ini and subjectlist.txt go through it, so the launcher's menus follow.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/folder_access.h"
#include "common/io_result.h"
#include "common/time_limited_work.h"
#include "quickopen/disk_lookup.h"
#include "quickopen/launcher_rules.h"
#include "quickopen/quickopen_settings.h"

namespace quickopen {

// The settings dialog's two lists of names: "课件文件夹列表" (section "subject") and "常用软件"
// (section "software").
enum class NamedList { Folders, Software };

class LauncherSession {
 public:
  // `drives` lists the machine's drives (off the window thread); `post` brings a result back.
  LauncherSession(std::filesystem::path settingsFile, std::filesystem::path subjectListFile,
                  DiskLookup::Drives drives, common::TimeLimitedWork::Post post);

  const std::filesystem::path& settingsFile() const { return settingsFile_; }

  // Reads kejian.ini's options and named lists and subjectlist.txt again.
  void load();
  // Reads the recent files and folders again.
  void loadRecent();

  const Settings& settings() const { return settings_; }
  // Translucency as shown now (the dialog's preview and "确定"); not written here.
  void setTranslucency(bool on, int opacity);

  // The menus' subjects: kejian.ini's folders, with "课件秒开" of the disk last found after it.
  const std::vector<NamedPath>& subjects() const { return subjects_; }
  const std::vector<NamedPath>& software() const { return software_; }
  const std::vector<NamedPath>& named(NamedList list) const;
  // Adds a name to kejian.ini and, when written, to the list.
  AddNameResult add(NamedList list, const std::string& name, const std::string& path);
  // Removes a name from kejian.ini and, when written, from the list.
  common::IoResult remove(NamedList list, const std::string& name);

  const std::vector<std::string>& subjectList() const { return subjectList_; }
  // The settings dialog's "确定": the options written to kejian.ini and the subjects to
  // subjectlist.txt, then taken; nothing is taken from a write that failed.
  common::IoResult saveOptions(const Settings& options, std::vector<std::string> subjectList);

  // The removable disk's root found by the launcher's lookup ("" without one): its "课件秒开"
  // folder becomes the last subject of the menus.
  void diskFound(const std::string& root);
  const std::string& diskRoot() const { return diskRoot_; }
  // The removable disk, looked up off the window thread; the launcher, the auto-open windows
  // and the settings dialog share its last answer.
  DiskLookup& disks() { return disks_; }
  // What "创建秒开文件夹" creates the disk's folder through (tests give their own).
  const std::shared_ptr<common::FolderAccess>& folderAccess() const { return folders_; }
  void setFolderAccess(std::shared_ptr<common::FolderAccess> access) {
    folders_ = std::move(access);
  }

  // How a file of the menus opens while `classnow` is the lesson's subject.
  FileOpening planOpening(std::string_view path, const std::string& classnow) const;
  // The program for a presentation of the disk's folder: `pptopensoft` for a listed subject,
  // else the associated program ("").
  std::string stickProgram(const std::string& classnow) const;

  const RecentLists& recent() const { return recent_; }
  // A file opened from the menus: first among the recent files, written to kejian.ini.
  common::IoResult fileOpened(const std::string& path);
  // A folder opened from the menus: first among the recent folders, for this run.
  void folderOpened(const std::string& folder);

  // The last scan met the courseware limit (`ftoomanyfiles`); "刷新" and "确定" clear it.
  bool tooManyFiles() const { return tooManyFiles_; }
  void setTooManyFiles(bool on) { tooManyFiles_ = on; }

 private:
  std::vector<NamedPath>& list(NamedList which);

  std::filesystem::path settingsFile_;
  std::filesystem::path subjectListFile_;
  Settings settings_ = defaultSettings();
  std::vector<NamedPath> subjects_;
  std::vector<NamedPath> software_;
  std::vector<std::string> subjectList_;
  RecentLists recent_;
  std::string diskRoot_;
  bool tooManyFiles_ = false;
  DiskLookup disks_;
  std::shared_ptr<common::FolderAccess> folders_ = common::systemFolderAccess();
};

}  // namespace quickopen
