/*
 * Sets up and reads the courseware folder of a removable disk. readStick() is the combined path:
 * it lists the folder if it is there, otherwise creates it with a note, and then lists the root.
 * Both listings pass through findPresentations() and collect(), where a folder that cannot be
 * opened simply yields no files. presentationToOpenAtOnce() works on that result alone and does
 * not touch the disk again. Nothing is remembered between calls.
 */
#include "quickopen/usb_courseware.h"

#include <cstdio>
#include <filesystem>

#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "common/text_list.h"
#include "quickopen/courseware_scan.h"

namespace quickopen {
namespace {

namespace fs = std::filesystem;

// Only `name` is folded to lower case, so `ext` must be given in lower case. The dot is part of
// the comparison: the last four characters of "A.PPTX" are "PPTX", which is not ".ppt", so callers
// test both endings.
bool endsWithIgnoringCase(std::string_view name, std::string_view ext) {
  if (name.size() < ext.size()) return false;
  const std::string_view tail = name.substr(name.size() - ext.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}

// Strips spaces only, not tabs; a string of nothing but spaces gives an empty one. For "  a b "
// the first kept index is 2 and the last is 4, so 3 characters remain.
std::string trimBlanks(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// Appends to `out`, and `limit` counts what `out` already holds. An error while listing ends the
// walk and keeps the files found so far.
template <class Match>
void collect(const fs::path& folder, Match match, size_t limit, std::vector<FoundFile>& out) {
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return;
  for (; it != fs::directory_iterator() && out.size() < limit; it.increment(ec)) {
    if (ec) return;  // the disk was pulled out
    const std::string name = common::pathToUtf8(it->path().filename());
    if (!match(name)) continue;
    // An entry whose type cannot be read counts as a file and is listed; a folder named "x.ppt" is
    // skipped.
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    // Only the shown name is trimmed. The path keeps its blanks, or the file could not be found
    // again.
    out.push_back({trimBlanks(name), common::pathToUtf8(it->path())});
  }
}

}  // namespace

std::string stickFolderOf(const std::string& root) {
  return common::pathToUtf8(common::pathFromUtf8(root) / common::pathFromUtf8(kStickFolder));
}

std::string noteTime(const common::DateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%d %d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::vector<std::string> launcherNote(const common::DateTime& now) {
  return {"使用说明", "本文件夹用于快速打开ppt课件",
          "请将ppt课件复制到此文件夹中，然后将U盘插入到学校的一体机上，单击文件秒开悬浮窗口即"
          "可打开课件，这样就可不用打开资源管理器再找所在打开的课件了",
          "注意：如果此文件夹里有多个ppt课件，将弹出菜单供你选择要打开的课件",
          "                                 晴川讲台通  " + noteTime(now)};
}

std::vector<std::string> autoOpenNote(const common::DateTime& now) {
  return {"本文件夹由晴川讲台通帮你自动创建的。",
          "强烈建议你将下堂课要用到ppt，pptx，wps课件复制到本文件夹中。",
          "这样当你插入U盘时将会自动弹出窗口。列表给出你U盘根文件夹和本文件夹中的课件。",
          "单击文件名打开课件。",
          "",
          "  林晓岚启",
          "本文件夹创建时间：" + noteTime(now)};
}

FolderCreated createStickFolder(const std::string& root, const std::vector<std::string>& note) {
  return createStickFolder(*common::systemFolderAccess(), root, note);
}

FolderCreated createStickFolder(common::FolderAccess& access, const std::string& root,
                                const std::vector<std::string>& note) {
  const fs::path folder = common::pathFromUtf8(stickFolderOf(root));
  // Returning here means the note is written only for a new folder: a teacher who deleted it from
  // an existing one does not get it back.
  if (access.isFolder(folder)) return {FolderCreation::Existed, {}};
  if (const common::IoResult made = access.createFolder(folder); !made) {
    // The system's reason follows the folder's name on the next line.
    const size_t reason = made.error.find('\r');
    // The text before '\r' gives way to the message below, while substr() keeps the '\r' itself,
    // so the reason starts a line of its own. Without a '\r' only the message is returned.
    return {FolderCreation::Failed,
            "无法在U盘中创建课件秒开文件夹（U盘可能已拔出或写保护）。" +
                (reason == std::string::npos ? std::string() : made.error.substr(reason))};
  }
  const fs::path noteFile = folder / common::pathFromUtf8(kStickNoteFile);
  // A note that is already there is not overwritten. The result of saving is dropped, so the
  // outcome stays Created.
  if (!access.exists(noteFile)) (void)common::saveTextList(noteFile, note);
  return {FolderCreation::Created, {}};
}

std::vector<FoundFile> findPresentations(const std::string& folder, bool withDps, size_t limit) {
  std::vector<FoundFile> out;
  const fs::path dir = common::pathFromUtf8(folder);
  collect(
      dir,
      [](const std::string& n) {
        return endsWithIgnoringCase(n, ".ppt") || endsWithIgnoringCase(n, ".pptx");
      },
      limit, out);
  // The second pass starts from an empty list, so the whole limit applies to it. One ".ppt" beside
  // three ".dps" files gives just the ".ppt".
  if (out.empty() && withDps) {
    collect(dir, [](const std::string& n) { return endsWithIgnoringCase(n, ".dps"); }, limit, out);
  }
  return out;
}

StickContents readStick(const std::string& root, const common::DateTime& now) {
  StickContents c;
  c.root = root;
  const std::string folder = stickFolderOf(root);
  std::error_code ec;
  // A query that fails counts as a missing folder and leads to the attempt to create it.
  c.folderExisted = fs::is_directory(common::pathFromUtf8(folder), ec);
  if (c.folderExisted) {
    c.inFolder = findPresentations(folder, true, kAutoOpenListLimit);
  } else {
    (void)createStickFolder(root, autoOpenNote(now));  // a write-protected stick still lists
  }
  // ".dps" files in the root are not looked for, unlike those in the folder.
  c.inRoot = findPresentations(root, false, kAutoOpenListLimit);
  return c;
}

// The result points into `c` and is valid only while `c` lives and its lists are unchanged. Two
// files in the folder and one in the root open nothing, because the root counts only when the
// folder has no presentations.
const FoundFile* presentationToOpenAtOnce(const StickContents& c, bool fonefileautoopen) {
  if (!fonefileautoopen) return nullptr;
  if (c.inFolder.size() == 1) return &c.inFolder.front();
  if (c.inFolder.empty() && c.inRoot.size() == 1) return &c.inRoot.front();
  return nullptr;
}

}  // namespace quickopen
