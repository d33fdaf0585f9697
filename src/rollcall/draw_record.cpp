#include "rollcall/draw_record.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "common/text_list.h"

namespace rollcall {
namespace {

std::string& column(RecordRow& row, std::size_t index) {
  switch (index) {
    case 0: return row.name;
    case 1: return row.subject;
    case 2: return row.rating;
    default: return row.date;
  }
}

const std::string& column(const RecordRow& row, std::size_t index) {
  return column(const_cast<RecordRow&>(row), index);
}

}  // namespace

RecordLoad DrawRecord::load(const std::filesystem::path& folder) {
  RecordLoad out;
  std::array<std::optional<std::vector<std::string>>, 4> columns;
  for (std::size_t c = 0; c < kRecordFiles.size(); ++c) {
    const std::filesystem::path path = folder / kRecordFiles[c];
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    common::TextListLoad loaded = common::loadTextList(path);
    if (!loaded.result) {
      out.problems.push_back(std::string(kRecordFiles[c]) + "：" + loaded.result.error);
      continue;
    }
    columns[c] = std::move(loaded.lines);
  }

  std::optional<std::size_t> rowCount;
  for (const auto& col : columns) {
    if (col) rowCount = std::min(rowCount.value_or(col->size()), col->size());
  }
  const std::size_t n = rowCount.value_or(0);
  out.record.rows_.assign(std::max<std::size_t>(n, 1), RecordRow{});
  std::vector<std::string> surplus;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c]) continue;
    const std::vector<std::string>& lines = *columns[c];
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i < n) {
        column(out.record.rows_[i], c) = lines[i];
      } else {
        surplus.push_back(std::string(kRecordFiles[c]) + " 第" + std::to_string(i + 1) + "行：" +
                          lines[i]);
      }
    }
  }
  if (surplus.empty()) return out;

  out.unaligned = true;
  // Appended once: the same unaligned files met again at the next start add nothing.
  const std::filesystem::path recoveryPath = folder / kRecordRecoveryFile;
  std::vector<std::string> kept;
  std::error_code ec;
  if (std::filesystem::exists(recoveryPath, ec)) {
    common::TextListLoad loaded = common::loadTextList(recoveryPath);
    if (!loaded.result) {
      out.problems.push_back(std::string(kRecordRecoveryFile) + "：" + loaded.result.error);
      return out;
    }
    kept = std::move(loaded.lines);
  }
  std::unordered_set<std::string> present(kept.begin(), kept.end());
  bool added = false;
  for (std::string& line : surplus) {
    if (present.insert(line).second) {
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

std::size_t DrawRecord::appendDraw(std::string name, std::string subject, std::string date) {
  rows_.push_back({std::move(name), std::move(subject), std::string(ratingText(Rating::Good)),
                   std::move(date)});
  return rows_.size() - 1;
}

bool DrawRecord::setRating(std::size_t row, Rating rating) {
  if (row >= rows_.size()) return false;
  rows_[row].rating = std::string(ratingText(rating));
  return true;
}

common::IoResult DrawRecord::save(const std::filesystem::path& folder) const {
  for (std::size_t c = 0; c < kRecordFiles.size(); ++c) {
    std::vector<std::string> lines;
    lines.reserve(rows_.size());
    // A line break inside a cell would shift every later row of that one file.
    for (const RecordRow& row : rows_) {
      std::string cell = column(row, c);
      std::replace_if(cell.begin(), cell.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
      lines.push_back(std::move(cell));
    }
    if (const auto r = common::saveTextList(folder / kRecordFiles[c], lines); !r) return r;
  }
  return common::IoResult::success();
}

}  // namespace rollcall
