// Call counts with their ranking, and the draw record's four row-aligned files.
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "rollcall/call_counts.h"
#include "rollcall/draw_record.h"
#include "test_support.h"

namespace {

using rollcall::CallCounts;
using rollcall::DrawRecord;
using rollcall::Rating;
using rollcall_test::readBytes;
using rollcall_test::Scratch;
using rollcall_test::writeBytes;
using Names = std::vector<std::string>;

struct Ranked {
  int rank;
  std::string name;
  int count;
  bool operator==(const Ranked&) const = default;
};

std::vector<Ranked> ranked(const CallCounts& counts) {
  std::vector<Ranked> out;
  for (const auto& r : counts.ranking()) out.push_back({r.rank, r.name, r.count});
  return out;
}

TEST(CallCounts, IncrementReportsThePreviousCount) {
  Scratch dir;
  common::IniFile ini(dir / "dianmingtongji.ini");
  CallCounts counts(ini);
  std::vector<std::optional<std::string>> lines;
  for (int i = 0; i < 3; ++i) {
    const auto inc = counts.increment("张三");
    EXPECT_TRUE(inc.result.ok);
    EXPECT_EQ(inc.previous, i);
    lines.push_back(rollcall::callCountLine(inc.previous, 1));
  }
  EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "点名次数：3次"}));
  EXPECT_EQ(rollcall::callCountLine(5, 2), std::nullopt);  // several names: no line
  EXPECT_EQ(ini.readString("dianming", "张三", ""), "3");
  // The count is per name: namesakes of other classes share it, Latin case included.
  counts.increment("Tom");
  EXPECT_EQ(counts.increment("TOM").previous, 1);
}

TEST(CallCounts, RankingHighestFirstLaterEntryFirstAmongEquals) {
  Scratch dir;
  writeBytes(dir / "t.ini", common::toLegacy("[dianming]\r\n李四=5\r\n张三=7\r\n王五=5\r\n"));
  common::IniFile ini(dir / "t.ini");
  CallCounts counts(ini);
  EXPECT_EQ(ranked(counts), (std::vector<Ranked>{{1, "张三", 7}, {2, "王五", 5}, {3, "李四", 5}}));
}

TEST(CallCounts, HostileCountsReadAsZeroAndEveryNameIsListed) {
  Scratch dir;
  std::string text = "[dianming]\r\n坏=abc\r\n空=\r\n甲=2\r\n";
  for (int i = 0; i < 400; ++i) text += "学生" + std::to_string(i) + "=1\r\n";
  writeBytes(dir / "t.ini", common::toLegacy(text));
  common::IniFile ini(dir / "t.ini");
  CallCounts counts(ini);
  const auto rows = counts.ranking();
  ASSERT_EQ(rows.size(), 403u);
  EXPECT_EQ(rows.front().name, "甲");
  EXPECT_EQ(rows.back().rank, 403);
  EXPECT_EQ(rows.back().name, "坏");
  EXPECT_EQ(rows.back().count, 0);
  // A non-numeric count counts from 0 again at the next draw.
  EXPECT_EQ(counts.increment("坏").previous, 0);
}

TEST(CallCounts, ClearErasesOnlyTheSection) {
  Scratch dir;
  writeBytes(dir / "t.ini", "[other]\r\na=1\r\n[dianming]\r\nx=4\r\n");
  common::IniFile ini(dir / "t.ini");
  CallCounts counts(ini);
  EXPECT_TRUE(counts.clear().ok);
  EXPECT_TRUE(counts.ranking().empty());
  EXPECT_EQ(ini.readString("other", "a", ""), "1");
}

TEST(DrawRecord, NeverWrittenRecordStartsWithOneBlankRow) {
  Scratch dir;
  auto load = DrawRecord::load(dir.path());
  EXPECT_TRUE(load.problems.empty());
  EXPECT_FALSE(load.unaligned);
  ASSERT_EQ(load.record.rows().size(), 1u);
  const auto row = load.record.appendDraw("张三", "数学", "2024/9/2");
  EXPECT_EQ(row, 1u);  // sequence number 2
  ASSERT_TRUE(load.record.save(dir.path()).ok);
  EXPECT_EQ(readBytes(dir / "dianming1.txt"), common::toLegacy("\r\n张三\r\n"));
  EXPECT_EQ(readBytes(dir / "dianming2.txt"), common::toLegacy("\r\n数学\r\n"));
  EXPECT_EQ(readBytes(dir / "dianming3.txt"), common::toLegacy("\r\n好\r\n"));
  EXPECT_EQ(readBytes(dir / "dianming4.txt"), "\r\n2024/9/2\r\n");
}

TEST(DrawRecord, RoundTripWithRatings) {
  Scratch dir;
  DrawRecord record;
  for (const char* name : {"张三", "李四", "王五"}) record.appendDraw(name, "语文", "2024/9/2");
  EXPECT_TRUE(record.setRating(2, Rating::Medium));
  EXPECT_TRUE(record.setRating(3, Rating::Poor));
  EXPECT_FALSE(record.setRating(4, Rating::Poor));
  ASSERT_TRUE(record.save(dir.path()).ok);
  const auto load = DrawRecord::load(dir.path());
  ASSERT_EQ(load.record.rows().size(), 4u);
  EXPECT_EQ(load.record.rows()[2].rating, "中");
  EXPECT_EQ(load.record.rows()[3].rating, "差");
  EXPECT_EQ(load.record.rows()[3].name, "王五");
  EXPECT_EQ(load.record.rows()[1].rating, "好");
  EXPECT_FALSE(std::filesystem::exists(dir / std::string(rollcall::kRecordRecoveryFile)));
}

// A save cut short between two of its four files: the reader sees whole rows only, and the
// lines beyond are kept in the recovery file, once, instead of vanishing at the next save.
TEST(DrawRecord, UnequalFilesGiveWholeRowsAndKeepTheRest) {
  Scratch dir;
  writeBytes(dir / "dianming1.txt", common::toLegacy("\r\n张三\r\n李四\r\n王五\r\n"));
  writeBytes(dir / "dianming2.txt", common::toLegacy("\r\n数学\r\n数学\r\n"));
  writeBytes(dir / "dianming3.txt", common::toLegacy("\r\n好\r\n中\r\n"));
  writeBytes(dir / "dianming4.txt", "\r\n2024/9/1\r\n2024/9/2\r\n");
  auto load = DrawRecord::load(dir.path());
  EXPECT_TRUE(load.unaligned);
  EXPECT_TRUE(load.problems.empty());
  ASSERT_EQ(load.record.rows().size(), 3u);
  EXPECT_EQ(load.record.rows()[2].name, "李四");
  EXPECT_EQ(load.record.rows()[2].rating, "中");
  const auto recovery = dir / std::string(rollcall::kRecordRecoveryFile);
  const Names kept = {"dianming1.txt 第4行：王五"};
  EXPECT_EQ(common::loadTextList(recovery).lines, kept);

  // Met again at the next start: nothing is added twice.
  DrawRecord::load(dir.path());
  EXPECT_EQ(common::loadTextList(recovery).lines, kept);

  // The next save writes the four files in step again; the kept line survives it.
  load.record.appendDraw("赵六", "数学", "2024/9/3");
  ASSERT_TRUE(load.record.save(dir.path()).ok);
  for (const auto& f : rollcall::kRecordFiles) {
    EXPECT_EQ(common::loadTextList(dir / std::string(f)).lines.size(), 4u) << f;
  }
  EXPECT_FALSE(DrawRecord::load(dir.path()).unaligned);
  EXPECT_EQ(common::loadTextList(recovery).lines, kept);
}

TEST(DrawRecord, MissingColumnsAreEmptyAndShortestFileDecides) {
  Scratch dir;
  writeBytes(dir / "dianming1.txt", "A\r\nB\r\n");
  writeBytes(dir / "dianming3.txt", common::toLegacy("好\r\n"));
  const auto load = DrawRecord::load(dir.path());
  ASSERT_EQ(load.record.rows().size(), 1u);
  EXPECT_EQ(load.record.rows()[0].name, "A");
  EXPECT_EQ(load.record.rows()[0].subject, "");
  EXPECT_EQ(load.record.rows()[0].rating, "好");

  // An empty (truncated) file leaves one blank row, and everything else goes to recovery.
  Scratch other;
  writeBytes(other / "dianming1.txt", "");
  writeBytes(other / "dianming2.txt", "x\r\n");
  const auto cut = DrawRecord::load(other.path());
  EXPECT_EQ(cut.record.rows().size(), 1u);
  EXPECT_EQ(cut.record.rows()[0].subject, "");
  EXPECT_EQ(common::loadTextList(other / std::string(rollcall::kRecordRecoveryFile)).lines,
            (Names{"dianming2.txt 第1行：x"}));
}

TEST(DrawRecord, LineBreaksInsideCellsCannotShiftRows) {
  Scratch dir;
  DrawRecord record;
  record.appendDraw("张三", "数学\r\n语文", "2024/9/2");
  ASSERT_TRUE(record.save(dir.path()).ok);
  const auto load = DrawRecord::load(dir.path());
  EXPECT_FALSE(load.unaligned);
  ASSERT_EQ(load.record.rows().size(), 2u);
  EXPECT_EQ(load.record.rows()[1].subject, "数学  语文");
}

TEST(DrawRecord, SaveIntoAMissingFolderFails) {
  Scratch dir;
  DrawRecord record;
  const auto r = record.save(dir / "missing");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
