// The display's rules from a rolling tick to the rating: record rows, call counts, the
// designated-names file and the rating written back to class.ini.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/ini_file.h"
#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "common/text_list.h"
#include "rollcall/draw_session.h"
#include "test_support.h"

namespace {

using rollcall::DrawMode;
using rollcall::DrawOptions;
using rollcall::Rating;
using rollcall_test::ScriptedRandom;
using Names = std::vector<std::string>;

// Members are destroyed in reverse order, so the writer finishes its waiting writes while dir
// still exists, and counts and session are gone before the writer they were given. Keep dir first
// and writer ahead of its users.
class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    // The body runs after the members are built, so classIni is given its path before class.ini
    // exists and has to see contents written later. Everyone starts at 1; the tests expect 2 after
    // Medium and 3 after Poor.
    rollcall_test::writeBytes(dir / "class.ini",
                              common::toLegacy("[1703]\r\n张三=1\r\n李四=1\r\n王五=1\r\n"));
    options.className = "1703";
    options.pool = {"张三", "李四", "王五"};
  }
  // The files as stored once every write handed over so far is done.
  Names column(int n) {
    writer.flush();
    // Element 0 is the file's blank first line, so element 1 belongs to record row 1.
    return common::loadTextList(dir / ("dianming" + std::to_string(n) + ".txt")).lines;
  }
  int storedCount(const std::string& name) {
    writer.flush();
    // Reads the file through a new IniFile instead of asking counts, so it checks what was stored
    // and not what is held in memory. A name that was never stored gives 0.
    return common::IniFile(dir / "dianmingtongji.ini").readInteger("dianming", name, 0);
  }
  rollcall_test::Scratch dir;
  rollcall_test::Scratch disk;
  common::IniFile classIni{dir / "class.ini"};
  rollcall::BackgroundWriter writer;
  rollcall::CallCounts counts{dir / "dianmingtongji.ini", writer};
  rollcall::DrawRecord record;
  // A single draw takes index 1, which is 李四. A draw of three takes 1, 0, 0 from a shrinking list:
  // 李四, then 张三 from {张三, 王五}, then 王五.
  ScriptedRandom random{{1, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0}};
  rollcall::DrawSession session{random, classIni, counts, record, dir.path(), writer};
  DrawOptions options;
  // The first value ends up in column 2 of the record, the second in column 4.
  rollcall::DrawMoment moment{"数学", "2024/9/2"};
};

TEST_F(SessionTest, SeveralNamesAreEachRecordedAndCounted) {
  options.count = 3;
  EXPECT_EQ(session.tick(options).entries, (Names{"李四", "张三", "王五"}));
  const auto out = session.stopAndRecord(options, moment);
  EXPECT_TRUE(out.errors.empty());
  // Row 0 is the blank first line, so the first draw on an empty record starts at row 1.
  EXPECT_EQ(out.recordRows, (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(out.callCountLine, std::nullopt);
  EXPECT_EQ(column(1), (Names{"", "李四", "张三", "王五"}));
  EXPECT_EQ(column(2), (Names{"", "数学", "数学", "数学"}));
  EXPECT_EQ(column(3), (Names{"", "好", "好", "好"}));
  EXPECT_EQ(column(4), (Names{"", "2024/9/2", "2024/9/2", "2024/9/2"}));
  for (const char* n : {"张三", "李四", "王五"}) EXPECT_EQ(storedCount(n), 1);
  // All three rows were recorded, yet no rating is offered for a draw of several names.
  EXPECT_FALSE(session.offersRating(options));

  // Stopping again without a new tick records nothing more.
  EXPECT_TRUE(session.stopAndRecord(options, moment).recordRows.empty());
  // One blank line and three names; a second recording would make it 7.
  EXPECT_EQ(column(1).size(), 4u);
}

TEST_F(SessionTest, ThirdCallShowsTheCountAndTheRatingGoesEverywhere) {
  // counts was built before this write, so the stored 2 has to be picked up when the draw is
  // counted: 2 + 1 = 3.
  common::IniFile(dir / "dianmingtongji.ini").writeInteger("dianming", "李四", 2);
  session.tick(options);  // index 1: 李四
  const auto out = session.stopAndRecord(options, moment);
  EXPECT_EQ(out.callCountLine, "点名次数：3次");
  ASSERT_TRUE(session.offersRating(options));
  const auto rated = session.rate(options, Rating::Medium);
  EXPECT_TRUE(rated.recordChanged);
  EXPECT_TRUE(rated.rosterWritten);
  // The row was recorded with 好, so the rating replaces the value in place and adds no row.
  EXPECT_EQ(column(3), (Names{"", "中"}));
  EXPECT_EQ(classIni.readString("1703", "李四", ""), "2");
}

TEST_F(SessionTest, RatingNeverLandsOnAnEarlierDrawsRow) {
  session.tick(options);
  session.stopAndRecord(options, moment);
  session.rate(options, Rating::Poor);
  // A new draw rolls; before it is stopped there is nothing to rate.
  session.tick(options);
  // The new tick ends the offer for the earlier draw, although its row is still the last one in
  // the record.
  EXPECT_FALSE(session.offersRating(options));
  EXPECT_FALSE(session.rate(options, Rating::Good).recordChanged);
  // Had the second rating gone through, this would read 好 and class.ini would hold 1 again.
  EXPECT_EQ(column(3), (Names{"", "差"}));
  EXPECT_EQ(classIni.readString("1703", "李四", ""), "3");
}

TEST_F(SessionTest, NameOutsideThePoolIsNotWrittenToTheRoster) {
  session.tick(options);
  session.stopAndRecord(options, moment);
  options.pool = {"张三"};  // the teacher switched a level off meanwhile
  // The pool is taken from the options passed now, not from those of the draw. The record row
  // still changes, because the draw did take place, while class.ini keeps its 1.
  const auto rated = session.rate(options, Rating::Poor);
  EXPECT_TRUE(rated.recordChanged);
  EXPECT_FALSE(rated.rosterWritten);
  EXPECT_EQ(classIni.readString("1703", "李四", ""), "1");
}

TEST_F(SessionTest, AutoStopAppliesTheDesignatedName) {
  rollcall_test::writeBytes(disk / "1703pro.txt", common::toLegacy("王五\r\n"));
  session.tick(options);  // 李四 at random
  const auto out = session.autoStop(options, common::pathToUtf8(disk.path()), moment);
  ASSERT_TRUE(out.designation.has_value());
  EXPECT_EQ(out.designation->kind, rollcall::Designation::Kind::Chosen);
  // The override comes before the recording, so the row and the count both belong to 王五. In the
  // other order 李四 would be recorded and counted while the display showed 王五.
  EXPECT_EQ(session.result(), (Names{"王五"}));
  EXPECT_EQ(session.text(), "王五");
  EXPECT_EQ(column(1), (Names{"", "王五"}));
  EXPECT_EQ(storedCount("王五"), 1);
  EXPECT_EQ(storedCount("李四"), 0);
}

TEST_F(SessionTest, DesignatedStepIsSkippedWhenItDoesNotApply) {
  rollcall_test::writeBytes(disk / "1703pro.txt", common::toLegacy("王五\r\n"));
  const std::string root = common::pathToUtf8(disk.path());
  options.autoStop = false;  // switched off while rolling
  session.tick(options);
  // No designation at all, as opposed to one of kind NoMatch: the step was not run.
  EXPECT_FALSE(session.autoStop(options, root, moment).designation.has_value());
  options.autoStop = true;
  // With autoStop on again, only the count of 2 is left to rule the step out.
  options.count = 2;
  session.tick(options);
  EXPECT_FALSE(session.autoStop(options, root, moment).designation.has_value());
  // A skipped step must not use up a line, or the name would be lost for the draw it was meant
  // for.
  EXPECT_EQ(rollcall_test::readBytes(disk / "1703pro.txt"), common::toLegacy("王五\r\n"));
}

// A broken designated-names file costs the override, never the record or the count.
TEST_F(SessionTest, FailingDesignatedFileStillRecords) {
  // One byte over the limit is enough to make the step fail.
  rollcall_test::writeBytes(disk / "1703pro.txt",
                            std::string(rollcall::kMaxDesignatedBytes + 1, 'x'));
  session.tick(options);
  const auto out = session.autoStop(options, common::pathToUtf8(disk.path()), moment);
  ASSERT_TRUE(out.designation.has_value());
  EXPECT_EQ(out.designation->kind, rollcall::Designation::Kind::Failed);
  ASSERT_FALSE(out.errors.empty());
  // The designation's error leads the list, ahead of anything the recording might add.
  EXPECT_EQ(out.errors.front(), out.designation->error);
  // The name drawn at random stands, and it is recorded, counted and open to rating like any
  // other.
  EXPECT_EQ(session.result(), (Names{"李四"}));
  EXPECT_EQ(column(1), (Names{"", "李四"}));
  EXPECT_EQ(storedCount("李四"), 1);
  EXPECT_TRUE(session.offersRating(options));
}

TEST_F(SessionTest, NumberAndSeatDrawsRecordNothing) {
  options.mode = DrawMode::Number;
  session.tick(options);
  const auto out = session.stopAndRecord(options, moment);
  EXPECT_TRUE(out.recordRows.empty());
  EXPECT_EQ(out.callCountLine, std::nullopt);
  EXPECT_FALSE(session.offersRating(options));
  // Without the flush a write still waiting could create the files after the check, and their
  // absence would prove nothing.
  writer.flush();
  EXPECT_FALSE(std::filesystem::exists(dir / "dianming1.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "dianmingtongji.ini"));
}

TEST_F(SessionTest, EmptyPoolEndsTheDraw) {
  options.pool.clear();
  // The tick reports the empty pool and leaves no result behind, so the stop below has nothing to
  // record.
  EXPECT_TRUE(session.tick(options).emptyPool);
  EXPECT_TRUE(session.stopAndRecord(options, moment).recordRows.empty());
  writer.flush();
  EXPECT_FALSE(std::filesystem::exists(dir / "dianming1.txt"));
}

// The disk is slow: each draw still counts the draws before it, the record shows them and the
// rating lands on the right row; the files get all of it, exactly, once the disk catches up.
TEST_F(SessionTest, DrawsWhileTheDiskIsBusySeeEveryEarlierDraw) {
  // Index 1 each time draws 李四 three times. The fixture's script would give 李四 and then 张三, and no
  // count would reach 3. The assignment works because the session draws from this very object.
  random = ScriptedRandom({1, 1, 1});
  {
    // The hold stops the whole writer and not just this file, so the counts file is missing below
    // as well. Leaving the block releases it.
    rollcall_test::WriterHold slowDisk(writer, dir / "dianming1.txt");
    std::vector<std::optional<std::string>> lines;
    for (int i = 0; i < 3; ++i) {
      session.tick(options);
      const auto out = session.stopAndRecord(options, moment);
      EXPECT_TRUE(out.errors.empty());
      lines.push_back(out.callCountLine);
    }
    // Calls one and two give no line; the third does. No counts file exists yet, so the earlier
    // two calls can only come from memory.
    EXPECT_EQ(lines, (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt,
                                                              "点名次数：3次"}));
    EXPECT_TRUE(session.rate(options, Rating::Medium).recordChanged);
    ASSERT_EQ(record.size(), 4u);
    // The rating goes to the newest row, 3; rows 1 and 2 name the same student and must keep 好.
    EXPECT_EQ(record.row(3).rating, "中");
    EXPECT_EQ(counts.ranking().front().count, 3);
    EXPECT_FALSE(std::filesystem::exists(dir / "dianming1.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dianmingtongji.ini"));
  }
  writer.flush();
  auto gbk = [](const std::string& s) { return common::toLegacy(s); };
  // The blank first line is stored too, and each row ends in CRLF, the last one included.
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianming1.txt"), gbk("\r\n李四\r\n李四\r\n李四\r\n"));
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianming2.txt"), gbk("\r\n数学\r\n数学\r\n数学\r\n"));
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianming3.txt"), gbk("\r\n好\r\n好\r\n中\r\n"));
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianming4.txt"),
            "\r\n2024/9/2\r\n2024/9/2\r\n2024/9/2\r\n");
  // Three draws leave a single key with the final count, not one entry for each draw.
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianmingtongji.ini"), gbk("[dianming]\r\n李四=3\r\n"));
  EXPECT_TRUE(writer.takeFailures().empty());
}

// Many quick draws, part of them while the disk is busy: the files end with every draw in
// the order drawn and every count.
TEST_F(SessionTest, ManyQuickDrawsAreStoredInOrder) {
  std::deque<int> script;
  // 7 leaves remainder 1 when divided by 3, so the indexes run 0, 1, 2, 0 and so on. Over 200
  // draws that makes 67 for 张三, 67 for 李四 and 66 for 王五.
  for (int i = 0; i < 200; ++i) script.push_back(i * 7 % 3);
  random = ScriptedRandom(script);
  // Starts with the blank first line so that it can be compared with the whole column.
  Names drawn = {""};
  auto draw = [&] {
    drawn.push_back(session.tick(options).entries.front());
    EXPECT_TRUE(session.stopAndRecord(options, moment).errors.empty());
  };
  {
    // The hold is on the counts file here, where the test above used the first record file.
    rollcall_test::WriterHold slowDisk(writer, dir / "dianmingtongji.ini");
    for (int i = 0; i < 100; ++i) draw();
  }
  // These draws run with the writer released, so new states arrive while older ones are being
  // written.
  for (int i = 0; i < 100; ++i) draw();
  EXPECT_EQ(column(1), drawn);
  EXPECT_EQ(column(4).size(), 201u);
  for (const char* n : {"张三", "李四", "王五"}) {
    EXPECT_EQ(storedCount(n), std::count(drawn.begin(), drawn.end(), n)) << n;
  }
}

TEST(FlashSequence, EightStepsHideFourTimesAndEndVisible) {
  rollcall::FlashSequence flash;
  flash.start();
  int hidden = 0;
  int steps = 0;
  while (true) {
    // The call that returns false is itself a step, so it is counted before the loop ends: eight
    // calls, the last of which returns false and leaves the text visible.
    const bool more = flash.step();
    ++steps;
    if (!flash.visible) ++hidden;
    if (!more) break;
  }
  EXPECT_EQ(steps, 8);
  EXPECT_EQ(hidden, 4);
  EXPECT_TRUE(flash.visible);
  EXPECT_EQ(flash.left, 0);
  // Stepping on after the end reports no more steps again.
  EXPECT_FALSE(flash.step());
}

}  // namespace

namespace {

// "本轮不重复" through the display's rules: rolling ticks show only students left in the
// round, the stopped draw joins it, and with the option off the pool is whole again.
TEST_F(SessionTest, WithFairRoundsTheTicksLeaveOutWhoWasDrawnThisRound) {
  rollcall::FairRounds rounds(dir / "dianminglun.ini", writer);
  ScriptedRandom always0;
  // This session shares the record, the counts and the writer with the fixture's own, but also
  // gets the round. rounds is declared first, so it outlives the pointer held here.
  rollcall::DrawSession fair{always0, classIni, counts, record, dir.path(), writer, &rounds};
  options.fairRound = true;
  // The first student still available is picked each time, so the name shows who is left out: 张三
  // from the full pool, 李四 once 张三 is recorded, and 王五 after both.
  EXPECT_EQ(fair.tick(options).entries, (Names{"张三"}));
  fair.stopAndRecord(options, moment);
  EXPECT_EQ(fair.tick(options).entries, (Names{"李四"}));
  EXPECT_EQ(fair.tick(options).entries, (Names{"李四"}));  // a rolling tick records nothing
  fair.stopAndRecord(options, moment);
  EXPECT_EQ(rounds.drawnNames("1703"), (Names{"张三", "李四"}));
  options.fairRound = false;
  // 张三 is already in the round, so seeing him again shows that the whole pool is back.
  EXPECT_EQ(fair.tick(options).entries, (Names{"张三"}));
  fair.stopAndRecord(options, moment);  // not part of the round
  EXPECT_EQ(rounds.drawnNames("1703"), (Names{"张三", "李四"}));
  options.fairRound = true;
  // The round kept its two names while the option was off, so only 王五 is left.
  EXPECT_EQ(fair.tick(options).entries, (Names{"王五"}));
  fair.stopAndRecord(options, moment);
  EXPECT_TRUE(rounds.progress("1703", options.pool).complete());
  writer.flush();
  // The keys number the names in the order they were drawn. The draw made with the option off has
  // left no line.
  EXPECT_EQ(rollcall_test::readBytes(dir / "dianminglun.ini"),
            common::toLegacy("[1703]\r\n1=张三\r\n2=李四\r\n3=王五\r\n"));
}

}  // namespace
