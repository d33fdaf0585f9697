// Call counts with their ranking, and the draw record's four row-aligned files.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "rollcall/call_counts.h"
#include "rollcall/draw_record.h"
#include "../common/read_fault.h"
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

// A counts file in a scratch folder with its writer.
class CountsTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "dianmingtongji.ini"; }
  void write(const std::string& utf8) const { writeBytes(file(), common::toLegacy(utf8)); }
  std::string onDisk() {
    writer.flush();
    return readBytes(file());
  }
  Scratch dir;
  rollcall::BackgroundWriter writer;
  CallCounts counts{file(), writer};
};

TEST_F(CountsTest, IncrementReportsThePreviousCount) {
  std::vector<std::optional<std::string>> lines;
  for (int i = 0; i < 3; ++i) {
    const auto inc = counts.increment("张三");
    EXPECT_TRUE(inc.result.ok);
    EXPECT_EQ(inc.previous, i);
    lines.push_back(rollcall::callCountLine(inc.previous, 1));
  }
  EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt, "点名次数：3次"}));
  EXPECT_EQ(rollcall::callCountLine(5, 2), std::nullopt);  // several names: no line
  EXPECT_EQ(onDisk(), common::toLegacy("[dianming]\r\n张三=3\r\n"));
  // The count is per name: namesakes of other classes share it, Latin case included.
  counts.increment("Tom");
  EXPECT_EQ(counts.increment("TOM").previous, 1);
  EXPECT_EQ(onDisk(), common::toLegacy("[dianming]\r\n张三=3\r\nTom=2\r\n"));
}

// A change keeps every other line of the file as the settings files do: other sections,
// comments, the spelling of keys, the first of repeated sections and keys, the encoding.
TEST_F(CountsTest, ChangesKeepTheRestOfTheFile) {
  struct Case {
    const char* what;
    std::string before;  // UTF-8
    std::string name;
    std::string after;
    bool utf8File = false;
  } cases[] = {
      {"new file", "", "李四", "[dianming]\r\n李四=1\r\n"},
      {"other section first", "[other]\r\na=1\r\n", "李四",
       "[other]\r\na=1\r\n[dianming]\r\n李四=1\r\n"},
      {"inserted after the last entry, before blank lines and the next section",
       "; 注释\r\n[DianMing]\r\n张三=2\r\n\r\n[x]\r\nk=v\r\n", "李四",
       "; 注释\r\n[DianMing]\r\n张三=2\r\n李四=1\r\n\r\n[x]\r\nk=v\r\n"},
      {"key spelled as in the file, blanks trimmed", "[dianming]\r\n  tom = 4 \r\n", "TOM",
       "[dianming]\r\ntom=5\r\n"},
      {"first of repeated keys and sections",
       "[dianming]\r\n张三=1\r\n张三=9\r\n[dianming]\r\n张三=7\r\n", "张三",
       "[dianming]\r\n张三=2\r\n张三=9\r\n[dianming]\r\n张三=7\r\n"},
      {"UTF-8 file stays UTF-8", "[dianming]\r\n张三=1\r\n", "张三", "[dianming]\r\n张三=2\r\n",
       true},
  };
  for (const Case& c : cases) {
    Scratch scratch;
    const auto path = scratch / "dianmingtongji.ini";
    if (!c.before.empty()) writeBytes(path, c.utf8File ? c.before : common::toLegacy(c.before));
    CallCounts local(path, writer);
    EXPECT_TRUE(local.increment(c.name).result.ok) << c.what;
    writer.flush();
    EXPECT_EQ(readBytes(path), c.utf8File ? c.after : common::toLegacy(c.after)) << c.what;
  }
}

TEST_F(CountsTest, RankingHighestFirstLaterEntryFirstAmongEquals) {
  write("[dianming]\r\n李四=5\r\n张三=7\r\n王五=5\r\n");
  EXPECT_EQ(ranked(counts), (std::vector<Ranked>{{1, "张三", 7}, {2, "王五", 5}, {3, "李四", 5}}));
}

TEST_F(CountsTest, HostileCountsReadAsZeroAndEveryNameIsListed) {
  std::string text = "[dianming]\r\n坏=abc\r\n空=\r\n甲=2\r\n";
  for (int i = 0; i < 400; ++i) text += "学生" + std::to_string(i) + "=1\r\n";
  write(text);
  const auto rows = counts.ranking();
  ASSERT_EQ(rows.size(), 403u);
  EXPECT_EQ(rows.front().name, "甲");
  EXPECT_EQ(rows.back().rank, 403);
  EXPECT_EQ(rows.back().name, "坏");
  EXPECT_EQ(rows.back().count, 0);
  // A non-numeric count counts from 0 again at the next draw.
  EXPECT_EQ(counts.increment("坏").previous, 0);
}

TEST_F(CountsTest, ClearErasesOnlyTheSection) {
  write("[other]\r\na=1\r\n[dianming]\r\nx=4\r\n; 注释\r\n[dianming]\r\ny=1\r\n[z]\r\n");
  EXPECT_TRUE(counts.clear().ok);
  EXPECT_TRUE(counts.ranking().empty());
  EXPECT_EQ(onDisk(), common::toLegacy("[other]\r\na=1\r\n[z]\r\n"));
}

// Every reader sees each draw at once, while its write still waits behind a slow one.
TEST_F(CountsTest, ReadersSeeChangesBeforeTheyAreWritten) {
  write("[dianming]\r\n张三=1\r\n");
  {
    rollcall_test::WriterHold slowDisk(writer, dir / "other.txt");
    counts.increment("张三");
    counts.increment("李四");
    EXPECT_EQ(counts.increment("张三").previous, 2);
    EXPECT_EQ(ranked(counts), (std::vector<Ranked>{{1, "张三", 3}, {2, "李四", 1}}));
    EXPECT_EQ(readBytes(file()), common::toLegacy("[dianming]\r\n张三=1\r\n"));
    EXPECT_TRUE(counts.clear().ok);
    EXPECT_TRUE(counts.ranking().empty());
    EXPECT_EQ(counts.increment("王五").previous, 0);
  }
  EXPECT_EQ(onDisk(), common::toLegacy("[dianming]\r\n王五=1\r\n"));
}

// Nothing of ours waiting: a file changed by someone else is read again, not overwritten.
TEST_F(CountsTest, AFileEditedMeanwhileIsReadAgain) {
  counts.increment("张三");
  writer.flush();
  write("[dianming]\r\n张三=10\r\n李四=4\r\n");
  EXPECT_EQ(counts.increment("张三").previous, 10);
  EXPECT_EQ(onDisk(), common::toLegacy("[dianming]\r\n张三=11\r\n李四=4\r\n"));
}

TEST_F(CountsTest, AnUnreadableFileIsNeverWrittenOver) {
  write("[dianming]\r\n张三=5\r\n");
  const std::string before = readBytes(file());
  {
    testing_util::ScopedReadFault locked({file()});
    const auto inc = counts.increment("张三");
    EXPECT_FALSE(inc.result.ok);
    EXPECT_NE(inc.result.error.find("没有写入"), std::string::npos);
    EXPECT_TRUE(counts.ranking().empty());
    EXPECT_FALSE(counts.clear().ok);
    EXPECT_EQ(onDisk(), before);
  }
  // Readable again: the stored count is used.
  EXPECT_EQ(counts.increment("张三").previous, 5);
  EXPECT_EQ(counts.increment("a=b").result.ok, false);  // a name the file cannot hold
  EXPECT_EQ(onDisk(), common::toLegacy("[dianming]\r\n张三=6\r\n"));
}

// The disk refuses the write: the writer says so in Chinese, the counts stay in memory and
// reach the file once it can be written.
TEST_F(CountsTest, AFailedWriteIsReportedAndTheCountsAreKept) {
  // The data folder's path names a file (a stick mounted elsewhere, a folder replaced).
  const auto folder = dir / "data";
  writeBytes(folder, "");
  CallCounts local(folder / "dianmingtongji.ini", writer);
  EXPECT_TRUE(local.increment("张三").result.ok);  // handed over; the failure comes later
  writer.flush();
  const auto failures = writer.takeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("点名次数没能保存：无法写入文件", 0), 0u) << failures[0];
  EXPECT_EQ(local.increment("张三").previous, 1);
  writer.flush();
  EXPECT_EQ(writer.takeFailures().size(), 1u);

  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  writer.retryFailed();
  writer.flush();
  EXPECT_TRUE(writer.takeFailures().empty());
  EXPECT_EQ(readBytes(folder / "dianmingtongji.ini"), common::toLegacy("[dianming]\r\n张三=2\r\n"));
  EXPECT_EQ(local.increment("张三").previous, 2);
}

TEST(DrawRecord, NeverWrittenRecordStartsWithOneBlankRow) {
  Scratch dir;
  auto load = DrawRecord::load(dir.path());
  EXPECT_TRUE(load.problems.empty());
  EXPECT_FALSE(load.unaligned);
  ASSERT_EQ(load.record.size(), 1u);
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
  ASSERT_EQ(load.record.size(), 4u);
  EXPECT_EQ(load.record.row(2).rating, "中");
  EXPECT_EQ(load.record.row(3).rating, "差");
  EXPECT_EQ(load.record.row(3).name, "王五");
  EXPECT_EQ(load.record.row(1).rating, "好");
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
  ASSERT_EQ(load.record.size(), 3u);
  EXPECT_EQ(load.record.row(2).name, "李四");
  EXPECT_EQ(load.record.row(2).rating, "中");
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

// The first draw of a class: the record files hold one name whose legacy bytes are valid
// UTF-8 too (谢伟 is D0 BB CE B0); they read back as that name, and the next save keeps it.
TEST(DrawRecord, ANameWhoseBytesLookLikeUtf8SurvivesTheNextStart) {
  Scratch dir;
  DrawRecord record;
  record.appendDraw("谢伟", "英语", "2024/9/2");
  ASSERT_TRUE(record.save(dir.path()).ok);
  auto load = DrawRecord::load(dir.path());
  ASSERT_EQ(load.record.size(), 2u);
  EXPECT_EQ(load.record.row(1).name, "谢伟");
  load.record.appendDraw("石强", "英语", "2024/9/3");
  ASSERT_TRUE(load.record.save(dir.path()).ok);
  EXPECT_EQ(readBytes(dir / "dianming1.txt"), common::toLegacy("\r\n谢伟\r\n石强\r\n"));
}

// A kept line with a character that the legacy code page cannot hold (here from a UTF-16
// file) reads back changed from the recovery file; it is still added once, not at every start.
TEST(DrawRecord, KeptLineOutsideTheCodePageIsAddedOnce) {
  Scratch dir;
  writeBytes(dir / "dianming1.txt",
             common::encodeText("张三\r\n李\uE831四\r\n", common::TextEncoding::Utf16Le));
  writeBytes(dir / "dianming2.txt", common::toLegacy("数学\r\n"));
  DrawRecord::load(dir.path());
  const auto recovery = dir / std::string(rollcall::kRecordRecoveryFile);
  const Names once = common::loadTextList(recovery).lines;
  ASSERT_EQ(once.size(), 1u);
  DrawRecord::load(dir.path());
  DrawRecord::load(dir.path());
  EXPECT_EQ(common::loadTextList(recovery).lines, once);
}

TEST(DrawRecord, MissingColumnsAreEmptyAndShortestFileDecides) {
  Scratch dir;
  writeBytes(dir / "dianming1.txt", "A\r\nB\r\n");
  writeBytes(dir / "dianming3.txt", common::toLegacy("好\r\n"));
  const auto load = DrawRecord::load(dir.path());
  ASSERT_EQ(load.record.size(), 1u);
  EXPECT_EQ(load.record.row(0).name, "A");
  EXPECT_EQ(load.record.row(0).subject, "");
  EXPECT_EQ(load.record.row(0).rating, "好");

  // An empty (truncated) file leaves one blank row, and everything else goes to recovery.
  Scratch other;
  writeBytes(other / "dianming1.txt", "");
  writeBytes(other / "dianming2.txt", "x\r\n");
  const auto cut = DrawRecord::load(other.path());
  EXPECT_EQ(cut.record.size(), 1u);
  EXPECT_EQ(cut.record.row(0).subject, "");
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
  ASSERT_EQ(load.record.size(), 2u);
  EXPECT_EQ(load.record.row(1).subject, "数学  语文");
}

// A snapshot is the record at one moment: later draws and ratings, in any block, change the
// record and its copies' own rows only.
TEST(DrawRecord, SnapshotsAndCopiesKeepTheirRows) {
  DrawRecord record;
  for (int i = 1; i < 600; ++i) record.appendDraw("学生" + std::to_string(i), "数学", "2024/9/2");
  const rollcall::RecordSnapshot before = record.snapshot();
  const std::string ratings = before.fileBytes(2);
  const std::string names = before.fileBytes(0);
  const DrawRecord copy = record;
  record.setRating(10, Rating::Poor);
  record.setRating(599, Rating::Medium);
  record.appendDraw("新同学", "语文", "2024/9/3");
  EXPECT_EQ(before.fileBytes(2), ratings);
  EXPECT_EQ(before.fileBytes(0), names);
  EXPECT_EQ(before.size(), 600u);
  EXPECT_EQ(copy.size(), 600u);
  EXPECT_EQ(copy.row(10).rating, "好");
  EXPECT_EQ(record.row(10).rating, "差");
  EXPECT_EQ(record.row(599).rating, "中");
  EXPECT_EQ(record.row(600).name, "新同学");
  const std::string now = record.snapshot().fileBytes(2);
  EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), 601);
  EXPECT_NE(now.find(common::toLegacy("\r\n差\r\n")), std::string::npos);
}

// Saved through the writer: the files hold exactly what a save before returning would write,
// and the newest state when several saves come while the disk is busy.
TEST(DrawRecord, SavesInTheBackgroundEndWithTheNewestRows) {
  Scratch dir;
  Scratch direct;
  rollcall::BackgroundWriter writer;
  DrawRecord record;
  {
    rollcall_test::WriterHold slowDisk(writer, dir / "dianming1.txt");
    for (int i = 1; i <= 300; ++i) {
      record.appendDraw("学生" + std::to_string(i), "数学", "2024/9/" + std::to_string(i % 30 + 1));
      ASSERT_TRUE(record.saveInBackground(dir.path(), writer).ok);
    }
    record.setRating(300, Rating::Poor);
    ASSERT_TRUE(record.saveInBackground(dir.path(), writer).ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "dianming2.txt"));
  }
  writer.flush();
  ASSERT_TRUE(record.save(direct.path()).ok);
  for (const auto& f : rollcall::kRecordFiles) {
    EXPECT_EQ(readBytes(dir / std::string(f)), readBytes(direct / std::string(f))) << f;
  }
  const std::string start = common::toLegacy("\r\n学生1\r\n学生2\r\n");
  EXPECT_EQ(readBytes(dir / "dianming1.txt").substr(0, start.size()), start);
  const auto load = DrawRecord::load(dir.path());
  EXPECT_FALSE(load.unaligned);
  ASSERT_EQ(load.record.size(), 301u);
  EXPECT_EQ(load.record.row(300).rating, "差");
  EXPECT_TRUE(writer.takeFailures().empty());
}

// A record file that exists but could not be read (locked by another program) is never
// replaced by a record that lacks its lines.
TEST(DrawRecord, ARecordFileThatCouldNotBeReadIsNeverWrittenOver) {
  Scratch dir;
  writeBytes(dir / "dianming1.txt", common::toLegacy("张三\r\n"));
  writeBytes(dir / "dianming2.txt", common::toLegacy("数学\r\n"));
  auto load = [&] {
    testing_util::ScopedReadFault locked({dir / "dianming2.txt"});
    return DrawRecord::load(dir.path());
  }();
  ASSERT_EQ(load.problems.size(), 1u);
  load.record.appendDraw("李四", "语文", "2024/9/2");
  rollcall::BackgroundWriter writer;
  const auto background = load.record.saveInBackground(dir.path(), writer);
  const auto direct = load.record.save(dir.path());
  writer.flush();
  for (const auto& r : {background, direct}) {
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("dianming2.txt"), std::string::npos) << r.error;
  }
  EXPECT_EQ(readBytes(dir / "dianming1.txt"), common::toLegacy("张三\r\n"));
  EXPECT_EQ(readBytes(dir / "dianming2.txt"), common::toLegacy("数学\r\n"));
  EXPECT_FALSE(std::filesystem::exists(dir / "dianming3.txt"));
}

TEST(DrawRecord, AFailedBackgroundSaveIsReportedOnceInTheMessage) {
  Scratch dir;
  writeBytes(dir / "data", "");  // the data folder's path names a file
  rollcall::BackgroundWriter writer;
  DrawRecord record;
  record.appendDraw("张三", "数学", "2024/9/2");
  ASSERT_TRUE(record.saveInBackground(dir / "data", writer).ok);
  ASSERT_TRUE(record.saveInBackground(dir / "data", writer).ok);
  writer.flush();
  const auto failures = writer.takeFailures();
  ASSERT_FALSE(failures.empty());
  for (const std::string& f : failures) {
    EXPECT_EQ(f.rfind("点名记录没能保存：无法写入文件", 0), 0u) << f;
  }
  std::vector<std::string> twice = failures;
  twice.insert(twice.end(), failures.begin(), failures.end());
  const std::string message = rollcall::unsavedMessage(twice, false);
  EXPECT_EQ(message.find(failures[0]), message.rfind(failures[0]));
  EXPECT_NE(message.find("下次点名或退出程序时会再次写入"), std::string::npos);
}

TEST(DrawRecord, SaveIntoAMissingFolderFails) {
  Scratch dir;
  DrawRecord record;
  const auto r = record.save(dir / "missing");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace
