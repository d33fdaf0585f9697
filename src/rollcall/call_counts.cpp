/*
 * Keeps how often each name was called in one section of an INI file. The whole file is held as
 * lines, so a rewrite preserves other sections and comments. increment() and clear() bring the
 * lines up to date with refresh(), edit them and pass a snapshot to the background writer through
 * store(); ranking() only reads. The write jobs report back through DiskState, which tells
 * refresh() whether memory is ahead of the file. Only DiskState is locked, so the methods of one
 * object must not run at the same time.
 */
#include "rollcall/call_counts.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <unordered_set>

#include "common/atomic_file.h"
#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "common/text_list.h"

namespace rollcall {
namespace {

// Changes only the bytes A to Z, so the bytes of Chinese characters in UTF-8 stay intact.
std::string foldLatin(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// The name inside a section header line ("[dianming]"), or nothing for other lines.
std::optional<std::string_view> headerName(std::string_view trimmed) {
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  std::string_view name = trimmed.substr(1);
  // A header without its "]" still counts, with the rest of the line as its name.
  const std::size_t close = name.find(']');
  if (close != std::string_view::npos) name = name.substr(0, close);
  return common::trimBlanks(name);
}

bool isCountSection(std::string_view name) {
  return common::equalsIgnoringLatinCase(name, kCallCountSection);
}

struct Entry {
  std::string key;  // as written
  std::string value;
  std::size_t line = 0;
};

// The first section "dianming" of the file: its entries, the first of each key only.
struct Section {
  std::optional<std::size_t> header;
  std::optional<std::size_t> lastEntryLine;  // of any entry, repeated keys included
  std::vector<Entry> entries;
  // The pointer refers into `entries` and ends with the Section.
  const Entry* find(std::string_view key) const {
    const std::string folded = foldLatin(common::trimBlanks(key));
    for (const Entry& e : entries) {
      if (foldLatin(e.key) == folded) return &e;
    }
    return nullptr;
  }
};

Section countSection(const std::vector<std::string>& lines) {
  Section s;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view t = common::trimBlanks(lines[i]);
    if (t.empty()) continue;
    if (const auto name = headerName(t)) {
      // The next header ends the search, even one of the same name; entries of a repeated section
      // are not counted.
      if (s.header) break;
      if (isCountSection(*name)) s.header = i;
      continue;
    }
    if (!s.header || t.front() == ';') continue;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) continue;
    s.lastEntryLine = i;
    Entry e{std::string(common::trimBlanks(t.substr(0, eq))), std::string(common::trimBlanks(t.substr(eq + 1))), i};
    // The first spelling wins: with "Li=3" followed by "li=5" the count is 3.
    if (seen.insert(foldLatin(e.key)).second) s.entries.push_back(std::move(e));
  }
  return s;
}

}  // namespace

// What the writer's jobs tell the window thread about the file.
struct CallCounts::DiskState {
  std::mutex mutex;
  std::uint64_t finished = 0;    // the number of the last write that ran
  std::optional<Stamp> written;  // the file's stamp after the last successful write, not yet taken
};

// Each job shares ownership of the DiskState, so a job that runs after this object is gone still
// has a place to report to.
CallCounts::CallCounts(std::filesystem::path file, BackgroundWriter& writer)
    : file_(std::move(file)), writer_(writer), disk_(std::make_shared<DiskState>()) {}

CallCounts::~CallCounts() = default;

// A file that is missing or cannot be queried gives a default Stamp. A change that alters neither
// size nor time goes unnoticed.
CallCounts::Stamp CallCounts::stampOf(const std::filesystem::path& path) {
  Stamp stamp;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return stamp;
  const auto modified = std::filesystem::last_write_time(path, ec);
  if (ec) return stamp;
  return {true, size, modified};
}

void CallCounts::refresh() const {
  if (loaded_ && readError_.empty()) {
    const std::lock_guard lock(disk_->mutex);
    // With write 3 submitted and only 2 finished, reading the file now would lose the latest
    // change.
    if (disk_->finished != submitted_) return;  // the lines are newer than the file
    if (disk_->written) {
      // Taking over the stamp of our own write keeps it from looking like a change made by another
      // program.
      known_ = *disk_->written;
      disk_->written.reset();
    }
  }
  // Taken before reading: if the file changes meanwhile, the next call sees a different stamp and
  // reads again.
  const Stamp now = stampOf(file_);
  // After a read error the file is tried again on each call, even with an unchanged stamp.
  if (loaded_ && readError_.empty() && now == known_) return;

  loaded_ = true;
  known_ = now;
  lines_.clear();
  encoding_ = common::TextEncoding::Legacy;
  readError_.clear();
  std::error_code ec;
  // A missing file is no error: the lines stay empty and the first increment creates the section.
  if (!std::filesystem::exists(file_, ec)) return;
  std::string bytes;
  if (common::IoResult r = common::readWholeFile(file_, bytes); !r) {
    readError_ = std::move(r.error);
    return;
  }
  common::DecodedText text = common::decodeText(bytes);
  encoding_ = text.encoding;
  lines_ = common::splitLines(text.utf8);
}

// Success means only that the write was queued. A later failure reaches the teacher through the
// writer's messages.
common::IoResult CallCounts::store() {
  const std::uint64_t number = ++submitted_;
  // The job gets its own copy, because lines_ may be edited while the writer's thread is still
  // reading.
  auto lines = std::make_shared<const std::vector<std::string>>(lines_);
  writer_.submit(file_, [file = file_, lines, encoding = encoding_, disk = disk_, number] {
    std::string text;
    for (const std::string& line : *lines) {
      text += line;
      text += "\r\n";
    }
    common::IoResult r = common::writeFileAtomic(file, common::encodeText(text, encoding));
    const Stamp stamp = r ? stampOf(file) : Stamp{};
    const std::lock_guard lock(disk->mutex);
    // Set after a failed write too. `written` is then left alone, and as long as the file is
    // unchanged refresh() keeps the newer lines in memory.
    disk->finished = number;
    if (r) disk->written = stamp;
    if (!r) r.error = "点名次数没能保存：" + r.error;
    return r;
  });
  return common::IoResult::success();
}

CallCounts::Increment CallCounts::increment(std::string_view name) {
  refresh();
  Increment out;
  const Section section = countSection(lines_);
  const Entry* entry = section.find(name);
  // A value that is not a number counts as 0. The count is filled in before the checks below, so a
  // refused increment still reports it.
  out.previous = entry ? common::parseIniInteger(entry->value).value_or(0) : 0;
  if (!common::isStorableIniName(name)) {
    out.result = common::IoResult::failure("名称不能为空，也不能含有 = [ ] 、开头的 ; 或换行：" +
                                           std::string(name));
    return out;
  }
  if (!readError_.empty()) {
    out.result = common::IoResult::failure("无法读取 " + common::pathToUtf8(file_) +
                                           "，为了不丢失其中的内容，没有写入。\r" + readError_);
    return out;
  }
  // 4 becomes 5, a negative count restarts at 1, and INT_MAX stays as it is instead of
  // overflowing.
  const int next = out.previous == INT_MAX ? INT_MAX : std::max(out.previous, 0) + 1;
  const std::string value = std::to_string(next);
  if (entry) {
    // The key keeps the file's spelling: "Li=4" incremented as "li" becomes "Li=5".
    lines_[entry->line] = entry->key + "=" + value;
  } else if (section.header) {
    // With the last entry on index 5 the new one goes to 6, ahead of any blank lines before the
    // next section. An empty section gets it right below the header.
    const std::size_t at = section.lastEntryLine.value_or(*section.header) + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::string(name) + "=" + value);
  } else {
    lines_.push_back("[" + std::string(kCallCountSection) + "]");
    lines_.push_back(std::string(name) + "=" + value);
  }
  out.result = store();
  return out;
}

std::vector<RankRow> CallCounts::ranking() const {
  refresh();
  std::vector<RankRow> rows;
  for (Entry& e : countSection(lines_).entries) {
    rows.push_back({0, std::move(e.key), common::parseIniInteger(e.value).value_or(0)});
  }
  // Sorting upwards and then reversing puts equal counts in reverse file order: A=2, B=5, C=2
  // gives B, C, A. Equal counts still get different ranks.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const RankRow& a, const RankRow& b) { return a.count < b.count; });
  std::reverse(rows.begin(), rows.end());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].rank = static_cast<int>(i + 1);
  return rows;
}

common::IoResult CallCounts::clear() {
  refresh();
  if (!readError_.empty()) {
    return common::IoResult::failure("无法读取 " + common::pathToUtf8(file_) +
                                     "，为了不丢失其中的内容，没有写入。\r" + readError_);
  }
  // Every section of that name goes, with its lines up to the next section.
  std::vector<std::string> kept;
  bool inside = false;
  for (std::string& line : lines_) {
    if (const auto name = headerName(common::trimBlanks(line))) inside = isCountSection(*name);
    // Moving the strings out leaves the size of lines_ as it was, which the comparison below
    // relies on; it must come before lines_ is replaced.
    if (!inside) kept.push_back(std::move(line));
  }
  const bool changed = kept.size() != lines_.size();
  lines_ = std::move(kept);
  // Nothing was dropped, so the file is not rewritten.
  if (!changed) return common::IoResult::success();
  return store();
}

// `previous` is the count before this draw: 2 gives "3次", while 0 or 1, or a draw of several
// names, gives no line.
std::optional<std::string> callCountLine(int previous, std::size_t namesInDraw) {
  if (previous < 2 || namesInDraw != 1) return std::nullopt;
  return "点名次数：" + std::to_string(previous + 1) + "次";
}

}  // namespace rollcall
