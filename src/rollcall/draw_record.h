#pragma once
// The draw record: one row per drawn name (name, subject, rating, date), kept by the roll-call
// panel's grid and stored as four text list files, one per column, line i of each file
// belonging to row i.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/io_result.h"
#include "rollcall/rating.h"

namespace rollcall {

inline constexpr std::array<std::string_view, 4> kRecordFiles = {
    "dianming1.txt", "dianming2.txt", "dianming3.txt", "dianming4.txt"};
// Where lines go that only some of the four files hold (a save cut short by a crash or a
// full disk), so that they are kept for the teacher instead of being lost at the next save.
inline constexpr std::string_view kRecordRecoveryFile = "dianming_recovered.txt";

struct RecordRow {
  std::string name, subject, rating, date;
};

struct RecordLoad;

class DrawRecord {
 public:
  // A record that was never written: one empty row.
  DrawRecord() : rows_(1) {}

  // Reads the four files of `folder`. Files of different lengths (each file is replaced
  // atomically, but the four replacements are separate) give the rows that all present files
  // hold; the lines beyond are appended to kRecordRecoveryFile once, with their file and line
  // number. Missing files give empty columns.
  static RecordLoad load(const std::filesystem::path& folder);

  // Never empty. The sequence column is the index + 1.
  const std::vector<RecordRow>& rows() const { return rows_; }

  // Appends a row for a drawn name with the rating "好"; returns its index.
  std::size_t appendDraw(std::string name, std::string subject, std::string date);
  // False when there is no such row.
  bool setRating(std::size_t row, Rating rating);

  // Replaces the four files, each atomically, all with the same number of lines.
  common::IoResult save(const std::filesystem::path& folder) const;

 private:
  std::vector<RecordRow> rows_;
};

struct RecordLoad {
  DrawRecord record;
  bool unaligned = false;             // the files had different numbers of lines
  std::vector<std::string> problems;  // Chinese messages: unreadable files, recovery failure
};

}  // namespace rollcall
