#pragma once
// What every quick-open window needs from the program: the data folder, the OS layer, the
// prompts, the clock, the bar's current subject and its launcher-at-start switch.
#include <QDateTime>
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "common/data_files.h"
#include "common/date_time.h"
#include "common/io_result.h"
#include "platform/platform.h"
#include "qtcommon/utf8_text.h"
#include "session/ui/prompts.h"

namespace quickopen {

struct QuickOpenContext {
  std::filesystem::path dataDir;
  platform::Platform& platform;
  session::Prompts& prompts;
  std::function<QDateTime()> now;
  // The subject of the current or next lesson (the bar's `classnow`).
  std::function<QString()> classnow;
  // Writes `fkejian` of the main settings and sets the bar's field (the auto-open window's
  // "do not open this window again" box).
  std::function<void(bool)> setFkejian;

  std::filesystem::path settingsFile() const {
    return dataDir / std::filesystem::path(std::u8string(
                         common::files::kQuickOpenSettings.begin(),
                         common::files::kQuickOpenSettings.end()));
  }
  std::filesystem::path subjectListFile() const {
    return dataDir / std::filesystem::path(std::u8string(common::files::kQuickOpenSubjects.begin(),
                                                         common::files::kQuickOpenSubjects.end()));
  }
};

common::DateTime toDateTime(const QDateTime& t);
using qtcommon::qs;
using qtcommon::utf8;

// The root of the removable disk in the machine, empty without one.
std::string removableDiskRoot(platform::Platform& platform);
// A file with `program` (the path as one argument, under its own name), or with the program
// associated with it when `program` is empty or does not start; with the process that opened
// it when the system says.
platform::Started openWithProgram(platform::Platform& platform, const std::string& program,
                                  const std::string& path);
// The file manager at `folder`, or at its usual place when `folder` is empty.
common::IoResult openFileManager(platform::Platform& platform, const std::string& folder);
// One of this program's windows is the active one: a key meant for a presentation would reach
// us instead, so it is not sent.
bool ownWindowInFront();

}  // namespace quickopen
