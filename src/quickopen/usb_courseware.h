#pragma once
// The courseware folder "课件秒开" on a removable disk: creating it with its note, and finding
// the presentations in it and in the disk's root. Everything here touches the disk, so the
// windows call it from a worker thread.
#include <string>
#include <string_view>
#include <vector>

#include "common/date_time.h"
#include "common/folder_access.h"
#include "common/io_result.h"

namespace quickopen {

inline constexpr std::string_view kStickNoteFile = "使用说明.txt";

// The courseware folder of a disk root ("E:\" or a mount point).
std::string stickFolderOf(const std::string& root);

// The note written by the launcher and the settings dialog.
std::vector<std::string> launcherNote(const common::DateTime& now);
// The note written by the auto-open window.
std::vector<std::string> autoOpenNote(const common::DateTime& now);
// "2026/12/15 8:20:05"
std::string noteTime(const common::DateTime& now);

enum class FolderCreation { Created, Existed, Failed };
struct FolderCreated {
  FolderCreation outcome = FolderCreation::Created;
  std::string error;  // Failed: why, in Chinese
};
// Creates the folder and then writes the note into it. An existing folder is left alone; a
// note that cannot be written does not undo the folder.
FolderCreated createStickFolder(const std::string& root, const std::vector<std::string>& note);
// The same through `access` (the settings dialog runs it off the window thread).
FolderCreated createStickFolder(common::FolderAccess& access, const std::string& root,
                                const std::vector<std::string>& note);

struct FoundFile {
  std::string shown;  // the name without surrounding blanks, as listed
  std::string path;   // the file itself
};

// Presentations of a folder, in listing order: files ending in ".ppt" or ".pptx" (any case);
// when there are none and `withDps`, files ending in ".dps". At most `limit` names.
std::vector<FoundFile> findPresentations(const std::string& folder, bool withDps, size_t limit);

inline constexpr size_t kLauncherPresentationLimit = 49;
inline constexpr size_t kAutoOpenListLimit = 1001;

// What the auto-open window finds on a disk: its courseware folder (created with the note
// when it was missing) and its root.
struct StickContents {
  std::string root;
  bool folderExisted = false;
  std::vector<FoundFile> inFolder;  // ".ppt"/".pptx", else ".dps"
  std::vector<FoundFile> inRoot;    // ".ppt"/".pptx"
};
StickContents readStick(const std::string& root, const common::DateTime& now);

// The presentation that opens by itself: the only one of the folder, or the only one of the
// root when the folder has none; nothing when the box is off.
const FoundFile* presentationToOpenAtOnce(const StickContents& c, bool fonefileautoopen);

}  // namespace quickopen
