#pragma once
// What the quick-open windows share besides the program's session::Context: the files of the
// data folder, opening a file, a folder or the removable disk, and the active-window check.
#include <QString>
#include <filesystem>
#include <string>

#include "common/data_files.h"
#include "common/io_result.h"
#include "platform/platform.h"
#include "qtcommon/utf8_text.h"
#include "quickopen/launcher_session.h"
#include "session/context.h"

namespace quickopen {

// kejian.ini and subjectlist.txt of the data folder.
inline std::filesystem::path settingsFile(const session::Context& ctx) {
  return ctx.file(common::files::kQuickOpenSettings);
}
inline std::filesystem::path subjectListFile(const session::Context& ctx) {
  return ctx.file(common::files::kQuickOpenSubjects);
}

// The quick-open session of the data folder, the removable disk looked up through the OS layer.
LauncherSession makeLauncherSession(session::Context& ctx);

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
