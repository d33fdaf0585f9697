/*
 * Converts Qt times to the program's own date type and offers small helpers for finding the
 * removable disk, opening the file manager and checking the active window.
 */
#include "quickopen/ui/quickopen_context.h"

#include <QApplication>
#include <QDir>

#include "common/removable_disk.h"

namespace quickopen {

common::DateTime toDateTime(const QDateTime& t) {
  // Qt counts the weekday from 1 for Monday to 7 for Sunday, and it is passed on unchanged.
  // Milliseconds are dropped.
  return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
          t.time().second(), t.date().dayOfWeek()};
}

std::string removableDiskRoot(platform::Platform& platform) {
  return common::findRemovableDiskRoot(platform.drives());
}

common::IoResult openWithProgram(platform::Platform& platform, const std::string& program,
                                 const std::string& path) {
  if (!program.empty() && platform.startProgram(program, {path})) return common::IoResult::success();
  return platform.openPath(path);
}

common::IoResult openFileManager(platform::Platform& platform, const std::string& folder) {
  if (!folder.empty()) return platform.openPath(folder);
#ifdef _WIN32
  return platform.startProgram("Explorer.exe", {});
#else
  return platform.openPath(utf8(QDir::homePath()));
#endif
}

// Qt knows only this application's windows here, so null means that none of them is active.
bool ownWindowInFront() { return QApplication::activeWindow() != nullptr; }

}  // namespace quickopen
