/*
 * Keeps the draw record in memory as blocks of rows and moves it to and from four column files.
 * load lines the columns up into rows and sets surplus lines aside; appendDraw and setRating
 * change the rows; both ways of saving take a snapshot and turn it into four files' bytes.
 * Snapshots and copies share blocks with the record, so every change must go through pushRow or
 * writableRow, which copy a shared block first. A refusal set by load stays with the record and
 * its copies and stops each save.
 */
#include "rollcall/draw_record.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "common/atomic_file.h"
#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "common/text_list.h"

namespace rollcall {
namespace {

// Rows per block: a change copies at most this many rows, a snapshot copies one pointer per
// block (40 for a year's 10,000 rows).
constexpr std::size_t kBlockRows = 256;

// The same index picks the file in kRecordFiles, so the order here must match the order there; 3
// falls to the default.
std::string& column(RecordRow& row, std::size_t index) {
  switch (index) {
    case 0: return row.name;
    case 1: return row.subject;
    case 2: return row.rating;
    default: return row.date;
  }
}

// The cast only reuses the switch above; the result is const again and nothing is written through
// it.
const std::string& column(const RecordRow& row, std::size_t index) {
  return column(const_cast<RecordRow&>(row), index);
}

std::filesystem::path recordFile(const std::filesystem::path& folder, std::size_t c) {
  return folder / common::pathFromUtf8(kRecordFiles[c]);
}

}  // namespace

std::string RecordSnapshot::fileBytes(std::size_t c) const {
  std::string text;
  std::size_t left = size_;
  for (const auto& block : blocks_) {
    for (const RecordRow& row : *block) {
      if (left-- == 0) break;
      const std::string& cell = column(row, c);
      // Only the cell just added is searched for line breaks; starting at the beginning would also
      // blank the CR LF that ends the earlier lines.
      const std::size_t start = text.size();
      text += cell;
      std::replace_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                      [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
      text += "\r\n";
    }
  }
  return common::encodeText(text, common::TextEncoding::Legacy);
}

DrawRecord::DrawRecord() { pushRow({}); }

DrawRecord::DrawRecord(const DrawRecord& other)
    : blocks_(other.blocks_), size_(other.size_), refusal_(other.refusal_) {
  // Both sides are marked, since either may change first and must then leave the other's rows
  // alone.
  other.markShared();
  markShared();
}

DrawRecord& DrawRecord::operator=(const DrawRecord& other) {
  if (this == &other) return *this;
  blocks_ = other.blocks_;
  size_ = other.size_;
  refusal_ = other.refusal_;
  other.markShared();
  markShared();
  return *this;
}

void DrawRecord::markShared() const {
  for (const Slot& slot : blocks_) slot.shared = true;
}

// Every block but the last is full, so division finds the row: index 300 is block 1, position 44.
// The index is not checked and must be below size().
const RecordRow& DrawRecord::row(std::size_t index) const {
  return (*blocks_[index / kBlockRows].rows)[index % kBlockRows];
}

RecordRow& DrawRecord::writableRow(std::size_t index) {
  Slot& slot = blocks_[index / kBlockRows];
  // The other holders keep the old block. The flag is cleared because the copy belongs to this
  // record alone, so further changes work in place until the next snapshot or copy.
  if (slot.shared) {
    slot.rows = std::make_shared<Block>(*slot.rows);
    slot.shared = false;
  }
  return (*slot.rows)[index % kBlockRows];
}

RecordLoad DrawRecord::load(const std::filesystem::path& folder) {
  RecordLoad out;
  // An unset column (file missing or unreadable) does not limit the row count, while a file that
  // is present with no lines sets it to 0.
  std::array<std::optional<std::vector<std::string>>, 4> columns;
  for (std::size_t c = 0; c < kRecordFiles.size(); ++c) {
    const std::filesystem::path path = recordFile(folder, c);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    common::TextListLoad loaded = common::loadTextList(path);
    if (!loaded.result) {
      out.problems.push_back(std::string(kRecordFiles[c]) + "：" + loaded.result.error);
      // The first unreadable file gives the refusal text; the remaining files are still loaded so
      // that their rows can be shown.
      if (out.record.refusal_.empty()) {
        out.record.refusal_ = "无法读取 " + common::pathToUtf8(path) +
                              "，为了不丢失其中的内容，点名记录没有保存。";
      }
      continue;
    }
    columns[c] = std::move(loaded.lines);
  }

  std::optional<std::size_t> rowCount;
  for (const auto& col : columns) {
    // The shortest loaded column decides: lengths 5, 5, 4 and 5 give four rows, and the fifth line
    // of three files becomes surplus.
    if (col) rowCount = std::min(rowCount.value_or(col->size()), col->size());
  }
  const std::size_t n = rowCount.value_or(0);
  std::vector<RecordRow> rows(std::max<std::size_t>(n, 1));
  std::vector<std::string> surplus;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c]) continue;
    const std::vector<std::string>& lines = *columns[c];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i < n) {
        column(rows[i], c) = lines[i];
      } else {
        surplus.push_back(std::string(kRecordFiles[c]) + " 第" + std::to_string(i + 1) + "行：" +
                          lines[i]);
      }
    }
  }
  // The constructor has already put in one empty row, which must go before the loaded rows are
  // added. rows holds at least one element, so the record does not end up empty.
  out.record.blocks_.clear();
  out.record.size_ = 0;
  for (RecordRow& row : rows) out.record.pushRow(std::move(row));
  if (surplus.empty()) return out;

  out.unaligned = true;
  // Appended once: the same unaligned files met again at the next start add nothing.
  const std::filesystem::path recoveryPath = folder / common::pathFromUtf8(kRecordRecoveryFile);
  std::vector<std::string> kept;
  std::error_code ec;
  if (std::filesystem::exists(recoveryPath, ec)) {
    common::TextListLoad loaded = common::loadTextList(recoveryPath);
    if (!loaded.result) {
      out.problems.push_back(std::string(kRecordRecoveryFile) + "：" + loaded.result.error);
      // Saving now would replace the unreadable recovery file with the new lines alone.
      return out;
    }
    kept = std::move(loaded.lines);
  }
  // The recovery file is written in the legacy code page, where a character it cannot hold
  // reads back changed: lines are compared as the file holds them, or such a line would be
  // added again at every start.
  const auto asStored = [](const std::string& line) {
    return common::fromLegacy(common::toLegacy(line));
  };
  std::unordered_set<std::string> present;
  for (const std::string& line : kept) present.insert(asStored(line));
  bool added = false;
  for (std::string& line : surplus) {
    // insert reports whether the line is new, which also drops repeats within surplus. The line is
    // kept in its original form, not in the converted one used for comparing.
    if (present.insert(asStored(line)).second) {
      kept.push_back(std::move(line));
      added = true;
    }
  }
  if (added) {
    if (const auto r = common::saveTextList(recoveryPath, kept); !r) {
      out.problems.push_back(std::string(kRecordRecoveryFile) + "：" + r.error);
    }
  }
  return out;
}

void DrawRecord::pushRow(RecordRow row) {
  // At 0, 256, 512 and so on the last block is full or there is none, so a new unshared block
  // starts and nothing is copied.
  if (size_ % kBlockRows == 0) {
    blocks_.push_back({std::make_shared<Block>(), false});
    blocks_.back().rows->reserve(kBlockRows);
  } else if (blocks_.back().shared) {
    // A snapshot reads this block: the row goes into a copy of it.
    writableRow(size_ - 1);
  }
  blocks_.back().rows->push_back(std::move(row));
  ++size_;
}

std::size_t DrawRecord::appendDraw(std::string name, std::string subject, std::string date) {
  pushRow({std::move(name), std::move(subject), std::string(ratingText(Rating::Good)),
           std::move(date)});
  return size_ - 1;
}

bool DrawRecord::setRating(std::size_t row, Rating rating) {
  // writableRow does not check its index, so this test must come first.
  if (row >= size_) return false;
  writableRow(row).rating = std::string(ratingText(rating));
  return true;
}

RecordSnapshot DrawRecord::snapshot() const {
  RecordSnapshot out;
  out.blocks_.reserve(blocks_.size());
  for (const Slot& slot : blocks_) out.blocks_.push_back(slot.rows);
  out.size_ = size_;
  // The flags are not cleared when the snapshot is destroyed; the first later change to a block
  // copies it even then.
  markShared();
  return out;
}

namespace {

// The four files together: none is replaced unless all could be written.
common::IoResult writeColumns(const std::filesystem::path& folder, const RecordSnapshot& rows) {
  std::array<std::string, kRecordFiles.size()> bytes;
  std::vector<common::FileContent> files;
  for (std::size_t c = 0; c < kRecordFiles.size(); ++c) {
    bytes[c] = rows.fileBytes(c);
    files.push_back({recordFile(folder, c), bytes[c]});
  }
  return common::writeFilesAtomic(files);
}

}  // namespace

common::IoResult DrawRecord::saveInBackground(const std::filesystem::path& folder,
                                              BackgroundWriter& writer) const {
  // Checked before anything is submitted, so a refused record leaves no job with the writer.
  if (!refusal_.empty()) return common::IoResult::failure(refusal_);
  // The job holds the snapshot and its own copy of the folder, so it does not depend on this
  // record still existing or staying unchanged.
  auto rows = std::make_shared<const RecordSnapshot>(snapshot());
  // One job for the four files: a newer record replaces a waiting one whole.
  writer.submit(recordFile(folder, 0), [rows, folder] {
    common::IoResult r = writeColumns(folder, *rows);
    if (!r) r.error = "点名记录没能保存：" + r.error;
    return r;
  });
  return common::IoResult::success();
}

common::IoResult DrawRecord::save(const std::filesystem::path& folder) const {
  if (!refusal_.empty()) return common::IoResult::failure(refusal_);
  return writeColumns(folder, snapshot());
}

std::string unsavedMessage(const std::vector<std::string>& failures, bool atExit) {
  std::string text;
  std::unordered_set<std::string> shown;
  for (const std::string& f : failures) {
    // insert succeeds only the first time a message is met, so repeats are dropped and the order
    // of first appearance is kept.
    if (shown.insert(f).second) text += f + "\n";
  }
  text += atExit ? "退出前仍没能写入磁盘，上面这些点名记录或点名次数没有保存。"
                 : "点名记录和点名次数仍在程序中，下次点名或退出程序时会再次写入磁盘。";
  return text;
}

}  // namespace rollcall
