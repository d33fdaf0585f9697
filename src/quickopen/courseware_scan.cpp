/*
 * Walks the subject folders depth first and builds a flat list of menu entries that name their
 * children by index. scanCourseware wraps the request, the cancel flag and a fresh result in a
 * Scan, whose run hands each existing subject folder to the recursive scanFolder. Reaching a limit
 * or a cancel sets stopped_, which unwinds the recursion and ends the subject loop, while the
 * entries gathered so far stay in the result. The set of recorded folders spans all subjects; the
 * list of real ancestors covers only the path being walked.
 */
#include "quickopen/courseware_scan.h"

#include <filesystem>
#include <unordered_set>

#include "common/path_utf8.h"

namespace quickopen {
namespace {

namespace fs = std::filesystem;

// Deeper than any real courseware tree; stops a loop that no link check can see (a junction
// on a file system that reports it as a plain folder).
constexpr int kMaxDepth = 200;

bool exactExtension(std::string_view name, std::string_view ext) {
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && name.substr(dot) == ext;
}

// Folder paths compare without a trailing separator; on Windows also without regard to case
// and with either separator ("D:/课件" is "D:\课件").
std::string folderKey(std::string path) {
  while (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
#ifdef _WIN32
  // Only ASCII letters are folded. The bytes of other UTF-8 characters lie outside A to Z and pass
  // unchanged.
  for (char& c : path) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

bool isFolder(const std::string& utf8Path) {
  if (utf8Path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(common::pathFromUtf8(utf8Path), ec);
}

class Scan {
 public:
  Scan(const ScanRequest& request, const std::atomic<bool>* cancel, ScanResult& out)
      : request_(request), cancel_(cancel), out_(out) {}

  void run() {
    for (const NamedPath& subject : request_.subjects) {
      if (stopped_) break;
      const bool exists = isFolder(subject.path);
      const int node = addEntry(MenuEntry::Kind::Folder, subject.name, subject.path, exists);
      // Inserting at the front reverses the order: subjects A, B, C give C, B, A here, while
      // subjectFolders keeps A, B, C.
      out_.subjectEntries.insert(out_.subjectEntries.begin(), node);
      out_.subjectFolders.push_back({subject.name, subject.path, exists});
      recorded_.insert(folderKey(subject.path));
      // The count is tested after the entry is added, so with a limit of 998 the 999th folder is
      // still in the result when the scan stops.
      if (++out_.folderEntries > request_.folderLimit) {
        stop(kTooManyFolders);
        break;
      }
      if (!exists) continue;
      const fs::path root = common::pathFromUtf8(subject.path);
      std::error_code ec;
      // Link targets are compared in canonical form, so the root has to be canonical too; if that
      // fails, the path as given stands in.
      fs::path real = fs::canonical(root, ec);
      if (ec) real = root;
      realAncestors_.assign(1, real);
      scanFolder(root, node, 0);
    }
    if (!request_.subjects.empty()) {
      for (const NamedPath& program : request_.software) {
        const std::string folder = folderPart(programPart(program.path));
        // A program part without a folder leaves nothing to check, so the shortcut stays enabled.
        out_.software.push_back({program.name, program.path, folder.empty() || isFolder(folder)});
      }
    }
  }

 private:
  bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

  void stop(std::string_view message) {
    stopped_ = true;
    out_.limitMessage = std::string(message);
  }

  int addEntry(MenuEntry::Kind kind, std::string caption, std::string path, bool enabled) {
    MenuEntry e;
    e.kind = kind;
    e.caption = std::move(caption);
    e.path = std::move(path);
    e.enabled = enabled;
    out_.entries.push_back(std::move(e));
    // Callers keep the index, not a reference, because a later push_back may move the entries.
    return static_cast<int>(out_.entries.size() - 1);
  }

  // A link back to one of the folders being scanned would be entered forever.
  bool entersLoop(const fs::directory_entry& entry, const fs::path& name, fs::path& real) const {
    std::error_code ec;
    if (!entry.is_symlink(ec)) {
      // A plain folder's real path is its parent's real path plus its name, which saves resolving
      // every folder on disk.
      real = realAncestors_.back() / name;
      return false;
    }
    real = fs::canonical(entry.path(), ec);
    // A link that cannot be resolved is treated as a loop: listed, but not entered.
    if (ec) return true;
    for (const fs::path& a : realAncestors_) {
      if (a == real) return true;
    }
    return false;
  }

  void scanFolder(const fs::path& dir, int node, int depth) {
    std::error_code ec;
    fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) return;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) return;  // the folder vanished or its listing failed half way
      if (cancelled()) {
        stopped_ = true;
        out_.cancelled = true;
        return;
      }
      const fs::directory_entry& entry = *it;
      const fs::path name = entry.path().filename();
      const std::string nameText = common::pathToUtf8(name);
      std::string pathText = common::pathToUtf8(entry.path());
      // The name is tested before the type, so a folder with a matching name, or any folder under
      // everytype, gets a file entry as well as its folder entry.
      if (listsEntry(request_.types, nameText)) {
        // The running number is also the index in fileEntries and the position in names, so all
        // three must grow together.
        const int n = static_cast<int>(out_.fileEntries.size());
        const int file = addEntry(MenuEntry::Kind::File,
                                  "(" + std::to_string(n) + ") " + nameText, pathText, true);
        out_.entries[static_cast<size_t>(node)].children.push_back(file);
        out_.fileEntries.push_back(file);
        out_.names.add(nameText);
        if (out_.fileEntries.size() > request_.fileLimit) return stop(kTooManyFiles);
      }
      std::error_code typeError;
      if (!entry.is_directory(typeError)) continue;
      // The first listing wins: a folder already recorded under the same path, even by another
      // subject, is not listed again.
      if (!recorded_.insert(folderKey(pathText)).second) continue;
      const int folder = addEntry(MenuEntry::Kind::Folder, nameText, std::move(pathText), true);
      out_.entries[static_cast<size_t>(node)].children.push_back(folder);
      if (++out_.folderEntries > request_.folderLimit) return stop(kTooManyFolders);
      fs::path real;
      // At the depth limit the folder stays in the menu without its contents. Otherwise entersLoop
      // fills in real, which the next line needs.
      if (depth >= kMaxDepth || entersLoop(entry, name, real)) continue;
      realAncestors_.push_back(std::move(real));
      scanFolder(entry.path(), folder, depth + 1);
      // Must pair with the push above, since entersLoop takes the last element as the real path of
      // the folder being listed.
      realAncestors_.pop_back();
      if (stopped_) return;
    }
  }

  const ScanRequest& request_;
  const std::atomic<bool>* cancel_;
  ScanResult& out_;
  bool stopped_ = false;
  std::unordered_set<std::string> recorded_;
  std::vector<fs::path> realAncestors_;
};

}  // namespace

FileTypes fileTypesOf(const Settings& s) {
  return {s.ppt, s.pptx, s.dps, s.everytype, s.usertype, splitUserTypes(s.usertypestr)};
}

bool listsEntry(const FileTypes& t, std::string_view name) {
  if (t.everytype) return true;
  if (t.ppt && exactExtension(name, ".ppt")) return true;
  if (t.pptx && exactExtension(name, ".pptx")) return true;
  if (t.dps && exactExtension(name, ".dps")) return true;
  if (t.usertype) {
    for (const std::string& ext : t.usertypes) {
      if (exactExtension(name, "." + ext)) return true;
    }
  }
  return false;
}

std::shared_ptr<const ScanResult> scanCourseware(const ScanRequest& request,
                                                 const std::atomic<bool>* cancel) {
  auto result = std::make_shared<ScanResult>();
  Scan(request, cancel, *result).run();
  return result;
}

std::string menuText(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (const char c : caption) {
    // "R&D" becomes "R&&D", which a menu shows with a single "&".
    out.push_back(c);
    if (c == '&') out.push_back('&');
  }
  return out;
}

std::string programPart(std::string_view commandLine) {
  if (!commandLine.empty() && commandLine.front() == '"') {
    const size_t close = commandLine.find('"', 1);
    // For "ab" c in quotes as shown, the closing quote is at 3, so 2 characters from position 1
    // give ab. Without a closing quote, everything after the opening one is returned.
    return std::string(commandLine.substr(1, close == std::string_view::npos ? std::string_view::npos
                                                                              : close - 1));
  }
  return std::string(commandLine);
}

}  // namespace quickopen
