#pragma once
// The draw record: one row per drawn name (name, subject, rating, date), kept by the roll-call
// panel's grid and stored as four text list files, one per column, line i of each file
// belonging to row i.
//
// The rows in memory are the record; the files follow them. A save hands the four files to
// the background writer as a snapshot of the rows, which costs the window the same at the
// first draw of the year as at the ten-thousandth: the rows are kept in blocks that a
// snapshot shares instead of copying, and a block is copied only when it is changed while a
// snapshot holds it.
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_files.h"
#include "common/io_result.h"
#include "rollcall/background_writer.h"
#include "rollcall/rating.h"

namespace rollcall {

inline constexpr const std::array<std::string_view, 4>& kRecordFiles = common::files::kDrawRecord;
// Where lines go that only some of the four files hold (a save cut short by a crash or a
// full disk), so that they are kept for the teacher instead of being lost at the next save.
inline constexpr std::string_view kRecordRecoveryFile = "dianming_recovered.txt";

struct RecordRow {
  std::string name, subject, rating, date;
};

// The record's rows at one moment, unchanged by later draws and ratings.
class RecordSnapshot {
 public:
  std::size_t size() const { return size_; }
  // The bytes of one of kRecordFiles: every row's cell in the legacy code page, each line
  // ending in CR LF. A line break inside a cell becomes a blank: it would shift every later
  // row of that one file.
  std::string fileBytes(std::size_t column) const;

 private:
  friend class DrawRecord;
  std::vector<std::shared_ptr<const std::vector<RecordRow>>> blocks_;
  std::size_t size_ = 0;
};

struct RecordLoad;

class DrawRecord {
 public:
  // A record that was never written: one empty row.
  DrawRecord();
  // A copy shares the blocks too; either side copies a block before changing it.
  DrawRecord(const DrawRecord& other);
  DrawRecord& operator=(const DrawRecord& other);
  DrawRecord(DrawRecord&&) noexcept = default;
  DrawRecord& operator=(DrawRecord&&) noexcept = default;

  // Reads the four files of `folder`. Files of different lengths (each file is replaced
  // atomically, but the four replacements are separate) give the rows that all present files
  // hold; the lines beyond are appended to kRecordRecoveryFile once, with their file and line
  // number. Missing files give empty columns. A file that exists but could not be read is
  // never written over: every later save of this record is refused.
  static RecordLoad load(const std::filesystem::path& folder);

  // Never 0. The sequence column is the index + 1.
  std::size_t size() const { return size_; }
  const RecordRow& row(std::size_t index) const;

  // Appends a row for a drawn name with the rating "好"; returns its index.
  std::size_t appendDraw(std::string name, std::string subject, std::string date);
  // False when there is no such row.
  bool setRating(std::size_t row, Rating rating);

  RecordSnapshot snapshot() const;

  // Hands the four files to `writer`, each replaced atomically and all with the same number
  // of lines; the write itself happens later and its failure is reported by the writer. Fails
  // at once when the record came from files that could not be read.
  common::IoResult saveInBackground(const std::filesystem::path& folder,
                                    BackgroundWriter& writer) const;
  // The same four replacements, done before returning.
  common::IoResult save(const std::filesystem::path& folder) const;

 private:
  using Block = std::vector<RecordRow>;
  struct Slot {
    std::shared_ptr<Block> rows;
    // Another holder (a snapshot, a copy) may read it, perhaps on the writer's thread: it is
    // copied before it changes. Set by snapshot(), which leaves the rows as they are.
    mutable bool shared = false;
  };
  void pushRow(RecordRow row);
  RecordRow& writableRow(std::size_t index);
  void markShared() const;

  std::vector<Slot> blocks_;
  std::size_t size_ = 0;
  // Why saving is refused (a record file that could not be read); empty when it is not.
  std::string refusal_;
};

struct RecordLoad {
  DrawRecord record;
  bool unaligned = false;             // the files had different numbers of lines
  std::vector<std::string> problems;  // Chinese messages: unreadable files, recovery failure
};

// What the teacher is told when writes of the record or the counts failed: each message once,
// then whether they will be tried again (while the program runs, the next draw or the exit
// writes them again) or are lost (at the exit).
std::string unsavedMessage(const std::vector<std::string>& failures, bool atExit);

}  // namespace rollcall
