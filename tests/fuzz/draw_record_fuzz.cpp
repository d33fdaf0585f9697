// The draw record's four files (and the recovery file) as a crash, a full disk or a teacher
// may leave them, separated by kPartSeparator: loading keeps every line (the rows all files
// hold, the rest in the recovery file, added once), and a save after a draw loads back as the
// same rows.
#include "common/text_list.h"
#include "fuzz_support.h"
#include "rollcall/draw_record.h"

namespace {

bool sameRows(const rollcall::DrawRecord& a, const rollcall::DrawRecord& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto &x = a.row(i), &y = b.row(i);
    if (x.name != y.name || x.subject != y.subject || x.rating != y.rating || x.date != y.date) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::instance();
  const auto& dir = scratch.reset();
  // A part that is exactly "-" stands for a missing file.
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 5);
  for (std::size_t c = 0; c < 4; ++c) {
    if (parts[c] != "-") scratch.write(rollcall::kRecordFiles[c], parts[c]);
  }
  if (parts[4] != "-") scratch.write(rollcall::kRecordRecoveryFile, parts[4]);

  rollcall::RecordLoad first = rollcall::DrawRecord::load(dir);
  FUZZ_CHECK(first.record.size() >= 1);
  FUZZ_CHECK(first.problems.empty());
  const std::string recovered = scratch.read(rollcall::kRecordRecoveryFile);
  // The same files met again add nothing to the recovery file.
  rollcall::RecordLoad second = rollcall::DrawRecord::load(dir);
  FUZZ_CHECK(sameRows(first.record, second.record));
  FUZZ_CHECK(scratch.read(rollcall::kRecordRecoveryFile) == recovered);

  // Every line of every file is in a row or in the recovery file.
  const auto recovery = common::loadTextList(scratch.path(rollcall::kRecordRecoveryFile));
  std::size_t lines = 0;
  for (std::size_t c = 0; c < 4; ++c) {
    if (parts[c] == "-") continue;
    lines += common::loadTextList(scratch.path(rollcall::kRecordFiles[c])).lines.size();
  }
  std::size_t present = 0;
  for (std::size_t c = 0; c < 4; ++c) present += parts[c] == "-" ? 0 : 1;
  if (first.unaligned) {
    FUZZ_CHECK(recovery.result.ok && !recovery.lines.empty());
  } else if (lines > 0) {
    FUZZ_CHECK(lines == present * first.record.size());
  }

  // A draw, a rating, a save: the files load back as the rows, aligned.
  rollcall::DrawRecord record = first.record;
  const std::size_t row = record.appendDraw("张三", "数学", "2025/3/3");
  FUZZ_CHECK(record.setRating(row, rollcall::Rating::Medium));
  FUZZ_CHECK(record.setRating(0, rollcall::Rating::Poor));
  FUZZ_CHECK(record.save(dir).ok);
  const rollcall::RecordLoad saved = rollcall::DrawRecord::load(dir);
  FUZZ_CHECK(!saved.unaligned);
  FUZZ_CHECK(sameRows(saved.record, record));
  // The record the load started from is unchanged by the changes of its copy.
  FUZZ_CHECK(sameRows(first.record, second.record));
  return 0;
}
