// Rounds without repeats: who is left out of the pool, how a round ends and the next begins,
// the fairness of the draws within a round, and the round file kept per class.
#include "rollcall/fair_round.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>

#include "../common/read_fault.h"
#include "common/random.h"
#include "common/text_codec.h"
#include "rollcall/names.h"
#include "test_support.h"

namespace {

using rollcall::DrawMode;
using rollcall::DrawRequest;
using rollcall::FairRounds;
using Names = std::vector<std::string>;

Names classOf(int size) {
  Names out;
  for (int i = 1; i <= size; ++i) out.push_back("学生" + std::to_string(i));
  return out;
}

// One draw as the display makes it with the option on: from the students left in the round,
// then recorded into it.
Names drawAndRecord(FairRounds& rounds, const std::string& cls, const Names& pool, int count,
                    common::RandomSource& random) {
  DrawRequest request;
  request.mode = DrawMode::Name;
  request.count = count;
  request.pool = pool;
  const rollcall::Draw draw =
      rollcall::drawFromRound(request, rounds.remaining(cls, pool), random);
  EXPECT_TRUE(rounds.recordDrawn(cls, pool, draw.entries).ok);
  return draw.entries;
}

class FairRoundTest : public ::testing::Test {
 protected:
  std::string onDisk() {
    writer.flush();
    return rollcall_test::readBytes(dir / "dianminglun.ini");
  }
  rollcall_test::Scratch dir;
  rollcall::BackgroundWriter writer;
};

// Draws of one or several names, the round size a multiple of the draw or not: laid end to
// end, the names drawn fall into blocks of the pool's size, each of which names every student
// exactly once, and no draw names anyone twice.
TEST_F(FairRoundTest, NoStudentRepeatsBeforeTheRoundIsOver) {
  const struct {
    int size, count, draws;
  } cases[] = {{8, 1, 80}, {7, 3, 70}, {5, 2, 41}, {6, 6, 10}, {4, 9, 10}, {1, 1, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " students, " << c.count << " a draw");
    FairRounds rounds(dir / "dianminglun.ini", writer);
    ASSERT_TRUE(rounds.newRound("1703").ok);
    const Names pool = classOf(c.size);
    common::Random random(20261216);
    Names sequence;
    for (int d = 0; d < c.draws; ++d) {
      const Names drawn = drawAndRecord(rounds, "1703", pool, c.count, random);
      EXPECT_EQ(drawn.size(), static_cast<std::size_t>(std::min(c.count, c.size)));
      EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), drawn.size())
          << "a name twice in one draw";
      sequence.insert(sequence.end(), drawn.begin(), drawn.end());
    }
    const auto roundSize = static_cast<std::ptrdiff_t>(pool.size());
    for (auto from = sequence.begin(); sequence.end() - from >= roundSize; from += roundSize) {
      const std::set<std::string> block(from, from + roundSize);
      EXPECT_EQ(block, std::set<std::string>(pool.begin(), pool.end()))
          << "round from draw " << (from - sequence.begin());
    }
  }
}

// Within a round every student is as likely as any other at each place of it: a chi-square
// test per place over 1200 rounds with a fixed seed (8 students, 7 degrees of freedom; 24.32
// is the 0.1 % point).
TEST_F(FairRoundTest, EachPlaceOfTheRoundIsUniformOverTheStudents) {
  constexpr int kStudents = 8;
  constexpr int kRounds = 1200;
  constexpr double kCritical = 24.32;
  for (const int count : {1, 3}) {
    SCOPED_TRACE(testing::Message() << count << " a draw");
    FairRounds rounds(dir / ("rounds" + std::to_string(count) + ".ini"), writer);
    const Names pool = classOf(kStudents);
    std::map<std::string, int> index;
    for (int i = 0; i < kStudents; ++i) index[pool[static_cast<std::size_t>(i)]] = i;
    common::Random random(7 + static_cast<std::uint64_t>(count));
    Names sequence;
    while (sequence.size() < static_cast<std::size_t>(kStudents * kRounds)) {
      const Names drawn = drawAndRecord(rounds, "1703", pool, count, random);
      sequence.insert(sequence.end(), drawn.begin(), drawn.end());
    }
    std::vector<std::vector<int>> seen(kStudents, std::vector<int>(kStudents, 0));
    for (std::size_t i = 0; i < static_cast<std::size_t>(kStudents * kRounds); ++i) {
      ++seen[i % kStudents][static_cast<std::size_t>(index.at(sequence[i]))];
    }
    const double expected = static_cast<double>(kRounds) / kStudents;
    for (int place = 0; place < kStudents; ++place) {
      double chi2 = 0;
      for (const int observed : seen[static_cast<std::size_t>(place)]) {
        chi2 += (observed - expected) * (observed - expected) / expected;
      }
      EXPECT_LT(chi2, kCritical) << "place " << place + 1 << " of the round";
    }
  }
}

TEST_F(FairRoundTest, ProgressAndThePoolWithinTheChosenRatingLevels) {
  FairRounds rounds(dir / "dianminglun.ini", writer);
  const Names all = {"张三", "李四", "王五", "赵六"};
  const Names good = {"张三", "王五"};
  ASSERT_TRUE(rounds.recordDrawn("1703", all, {"张三"}).ok);
  EXPECT_EQ(rollcall::roundProgressText(rounds.progress("1703", all)), "本轮已点 1 / 4");
  EXPECT_EQ(rounds.remaining("1703", all), (Names{"李四", "王五", "赵六"}));
  // Only the good students in the pool: the round counts within them.
  EXPECT_EQ(rollcall::roundProgressText(rounds.progress("1703", good)), "本轮已点 1 / 2");
  EXPECT_EQ(rounds.remaining("1703", good), (Names{"王五"}));
  ASSERT_TRUE(rounds.recordDrawn("1703", good, {"王五"}).ok);
  EXPECT_TRUE(rounds.progress("1703", good).complete());
  // A finished round gives the whole pool; the next recorded draw starts a new round.
  EXPECT_EQ(rounds.remaining("1703", good), good);
  ASSERT_TRUE(rounds.recordDrawn("1703", good, {"王五"}).ok);
  EXPECT_EQ(rounds.drawnNames("1703"), (Names{"王五"}));
  // Names compare without regard to Latin case, as class.ini does; other classes are apart.
  ASSERT_TRUE(rounds.recordDrawn("1703", {"Amy", "Bob"}, {"amy"}).ok);
  EXPECT_EQ(rounds.remaining("1703", {"Amy", "Bob"}), (Names{"Bob"}));
  EXPECT_EQ(rounds.remaining("1801", all), all);
  EXPECT_EQ(rollcall::roundProgressText(rounds.progress("1801", all)), "本轮已点 0 / 4");
}

TEST_F(FairRoundTest, RoundsAreKeptPerClassAcrossRestartsInGbkWithCrLf) {
  {
    FairRounds rounds(dir / "dianminglun.ini", writer);
    ASSERT_TRUE(rounds.recordDrawn("1703", {"张三", "李四", "王五"}, {"李四", "张三"}).ok);
    ASSERT_TRUE(rounds.recordDrawn("初二(5)", {"Amy", "Bob"}, {"Bob"}).ok);
  }
  EXPECT_EQ(onDisk(), common::toLegacy("[1703]\r\n1=李四\r\n2=张三\r\n[初二(5)]\r\n1=Bob\r\n"));
  FairRounds again(dir / "dianminglun.ini", writer);
  ASSERT_TRUE(again.loadResult().ok);
  EXPECT_EQ(again.drawnNames("1703"), (Names{"李四", "张三"}));
  EXPECT_EQ(again.remaining("1703", {"张三", "李四", "王五"}), (Names{"王五"}));
  // "新一轮" forgets one class's round only.
  ASSERT_TRUE(again.newRound("1703").ok);
  EXPECT_EQ(onDisk(), common::toLegacy("[初二(5)]\r\n1=Bob\r\n"));
  EXPECT_TRUE(FairRounds(dir / "dianminglun.ini", writer).drawnNames("1703").empty());
}

TEST_F(FairRoundTest, AHandEditedFileIsReadInTheOrderOfItsNumbers) {
  rollcall_test::writeBytes(dir / "dianminglun.ini",
                            "; notes\r\n[1703]\r\n2=" + common::toLegacy("李四") + "\r\n1=" +
                                common::toLegacy("张三") + "\r\nx=" + common::toLegacy("王五") +
                                "\r\n3=" + common::toLegacy("张三") + "\r\n4=\r\n");
  FairRounds rounds(dir / "dianminglun.ini", writer);
  EXPECT_EQ(rounds.drawnNames("1703"), (Names{"张三", "李四"}));
}

TEST_F(FairRoundTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string before = common::toLegacy("[1703]\r\n1=张三\r\n");
  rollcall_test::writeBytes(dir / "dianminglun.ini", before);
  testing_util::ScopedReadFault fault({dir / "dianminglun.ini"});
  FairRounds rounds(dir / "dianminglun.ini", writer);
  EXPECT_FALSE(rounds.loadResult().ok);
  EXPECT_FALSE(rounds.loadResult().error.empty());
  // The round still works for this run.
  const Names pool = {"张三", "李四"};
  rounds.recordDrawn("1703", pool, {"李四"});
  EXPECT_EQ(rounds.remaining("1703", pool), (Names{"张三"}));
  rounds.newRound("1703");
  EXPECT_EQ(onDisk(), before);
}

}  // namespace
