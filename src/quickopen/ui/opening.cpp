/*
 * Gives the launcher and its related windows their session and the shared ways to open a file or
 * folder through the platform layer, with no state kept between calls.
 */
#include "quickopen/ui/opening.h"

#include <QApplication>
#include <QDir>

#include "common/removable_disk.h"
#include "qtcommon/window_thread.h"

namespace quickopen {

LauncherSession makeLauncherSession(session::Context& ctx) {
  // The drive query holds a reference to the platform, so ctx.platform must outlive the returned
  // session.
  return LauncherSession(
      settingsFile(ctx), subjectListFile(ctx),
      [&platform = ctx.platform] { return platform.drives(); }, qtcommon::postToWindowThread);
}

std::string removableDiskRoot(platform::Platform& platform) {
  return common::findRemovableDiskRoot(platform.drives());
}

platform::Started openWithProgram(platform::Platform& platform, const std::string& program,
                                  const std::string& path) {
  if (!program.empty()) {
    platform::Started started = platform.startProgramProcess(program, {path});
    // A program that does not start is not reported as an error: control falls through to the
    // associated program, whose result is returned.
    if (started.result) return started;
  }
  return platform.openPathProcess(path);
}

common::IoResult openFileManager(platform::Platform& platform, const std::string& folder) {
  if (!folder.empty()) return platform.openPath(folder);
#ifdef _WIN32
  return platform.startProgram("Explorer.exe", {});
#else
  return platform.openPath(utf8(QDir::homePath()));
#endif
}

bool ownWindowInFront() { return QApplication::activeWindow() != nullptr; }

}  // namespace quickopen
