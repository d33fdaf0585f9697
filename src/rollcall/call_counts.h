#pragma once
// Call counts (dianmingtongji.ini, section "dianming"): how often name draws chose each
// student, keyed by name alone, so namesakes in different classes share one count. The
// ranking window (TForm701) lists them.
//
// The counts are kept in memory as the file's lines and every change is handed to the
// background writer as the whole file, replaced atomically; reads never wait for the disk and
// see every change, written or not. The file keeps the settings-file rules: sections and keys
// without regard to the case of Latin letters, the first section and the first key of a name
// count, a change keeps every other line, comment and the encoding, and a file that exists but
// cannot be read reads as empty and is never written over. When no write of ours is waiting
// and the file on disk is no longer the one last read or written (the teacher edited it), it
// is read again before it is used.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_files.h"
#include "common/io_result.h"
#include "common/text_codec.h"
#include "rollcall/background_writer.h"

namespace rollcall {

inline constexpr std::string_view kCallCountFile = common::files::kCallCounts;
inline constexpr std::string_view kCallCountSection = "dianming";
inline constexpr std::string_view kRankingHeadings[3] = {"排名", "姓名", "点名次数"};
inline constexpr std::string_view kClearWarningTitle = "警告！";
inline constexpr std::string_view kClearWarningText = "删除后不能恢复，真的要删除点名数据吗？";

struct RankRow {
  int rank = 0;  // the row position from 1; equal counts get consecutive ranks
  std::string name;
  int count = 0;
};

class CallCounts {
 public:
  // `writer` outlives this object.
  CallCounts(std::filesystem::path file, BackgroundWriter& writer);
  ~CallCounts();
  CallCounts(const CallCounts&) = delete;
  CallCounts& operator=(const CallCounts&) = delete;

  struct Increment {
    int previous = 0;  // the stored count before this draw (missing or not a number: 0)
    // Failure when the change was refused (the file could not be read, a name the file
    // cannot hold); a failed write is reported later by the writer.
    common::IoResult result;
  };
  Increment increment(std::string_view name);

  // Highest count first; among equal counts the entry later in the file comes first. A count
  // that is not a whole number reads as 0 instead of blocking the window (it holds the only
  // clear button). Every name is listed: the window's grid grows to fit.
  std::vector<RankRow> ranking() const;

  common::IoResult clear();  // erases the section; the draw record and class.ini stay

 private:
  struct DiskState;
  struct Stamp {
    bool exists = false;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const Stamp&) const = default;
  };
  static Stamp stampOf(const std::filesystem::path& path);

  // Makes the lines those of the file as stored, unless they are newer (a write is waiting)
  // or the file is unchanged since it was last read or written.
  void refresh() const;
  common::IoResult store();

  std::filesystem::path file_;
  BackgroundWriter& writer_;
  std::shared_ptr<DiskState> disk_;  // shared with the writer's jobs
  std::uint64_t submitted_ = 0;      // the number of the last write handed to the writer
  mutable bool loaded_ = false;
  mutable Stamp known_;
  mutable std::vector<std::string> lines_;
  mutable common::TextEncoding encoding_ = common::TextEncoding::Legacy;
  mutable std::string readError_;  // the file exists but could not be read
};

// The call-count line under a single drawn name: "点名次数：" + (previous + 1) + "次" from the
// third call on; nothing for the first two calls or for draws of several names.
std::optional<std::string> callCountLine(int previous, std::size_t namesInDraw);

}  // namespace rollcall
