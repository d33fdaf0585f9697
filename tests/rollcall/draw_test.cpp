// The draw of a rolling tick: uniform over the pool, never repeating a name within one draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "rollcall/draw.h"
#include "test_support.h"

namespace {

using rollcall::DrawMode;
using rollcall::DrawRequest;
using Names = std::vector<std::string>;

// Pearson's statistic of observed counts against equal expected counts.
double chiSquare(const std::map<std::string, int>& observed, int categories, int total) {
  // For 20000 draws over 10 names this is 2000, and a name seen 2100 times adds 100 * 100 / 2000 =
  // 5 to the sum.
  const double expected = static_cast<double>(total) / categories;
  double sum = 0;
  // The map must hold no more keys than `categories`; otherwise the term added after the loop
  // turns negative and hides a deviation.
  for (const auto& [key, n] : observed) sum += (n - expected) * (n - expected) / expected;
  // Categories never observed contribute `expected` each.
  sum += (categories - static_cast<int>(observed.size())) * expected;
  return sum;
}

Names poolOf(int n) {
  Names pool;
  for (int i = 0; i < n; ++i) pool.push_back("学生" + std::to_string(i));
  return pool;
}

TEST(Draw, SingleNameIsUniformOverThePool) {
  const Names pool = poolOf(10);
  DrawRequest request;
  request.pool = pool;
  std::map<std::string, int> seen;
  const int draws = 20000;
  for (int seed = 0; seed < draws; ++seed) {
    // Every draw gets a new generator, seeded 1, 7920, 15839 and so on, so this tests the first
    // pick across seeds and not one long stream. The seeds are fixed, so the result is the same on
    // every run.
    common::Random random(static_cast<std::uint64_t>(seed) * 7919 + 1);
    const auto draw = rollcall::drawOnce(request, random);
    ASSERT_EQ(draw.entries.size(), 1u);
    ++seen[draw.entries[0]];
  }
  EXPECT_EQ(seen.size(), pool.size());
  // 9 degrees of freedom; 27.88 is exceeded by chance once in a thousand runs.
  EXPECT_LT(chiSquare(seen, 10, draws), 27.88);
}

TEST(Draw, SeveralAtOnceAreUniformOrderingsWithoutRepeats) {
  const Names pool = {"张三", "李四", "王五"};
  DrawRequest request;
  request.pool = pool;
  request.count = 3;
  common::Random random(20240901);
  std::map<std::string, int> orderings;
  const int draws = 12000;
  for (int i = 0; i < draws; ++i) {
    const auto draw = rollcall::drawOnce(request, random);
    ASSERT_EQ(draw.entries.size(), 3u);
    ASSERT_EQ(std::set<std::string>(draw.entries.begin(), draw.entries.end()).size(), 3u);
    // The joined text serves as the key, so the same three names in another order count as another
    // category.
    ++orderings[rollcall::resultText(draw.entries)];
  }
  // All 3! orderings equally likely: 5 degrees of freedom, 20.52 at one in a thousand.
  EXPECT_EQ(orderings.size(), 6u);
  EXPECT_LT(chiSquare(orderings, 6, draws), 20.52);
}

TEST(Draw, AskingForMoreThanThePoolGivesThePoolOnce) {
  const Names pool = poolOf(7);
  DrawRequest request;
  request.pool = pool;
  request.count = 5;
  common::Random random(3);
  std::map<std::string, int> seen;
  for (int i = 0; i < 4000; ++i) {
    const auto draw = rollcall::drawOnce(request, random);
    ASSERT_EQ(std::set<std::string>(draw.entries.begin(), draw.entries.end()).size(), 5u);
    for (const auto& n : draw.entries) ++seen[n];
  }
  // Each name is in a 5-of-7 draw with probability 5/7.
  EXPECT_LT(chiSquare(seen, 7, 4000 * 5), 22.46);  // 6 degrees of freedom

  const Names three = {"张三", "李四", "王五"};
  request.pool = three;
  request.count = 5;
  for (int i = 0; i < 200; ++i) {
    auto draw = rollcall::drawOnce(request, random);
    // The order is random, so both sides are sorted. Equality then shows that nobody is missing
    // and nobody is repeated, although 5 were asked for and only 3 exist.
    std::sort(draw.entries.begin(), draw.entries.end());
    Names sorted = three;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(draw.entries, sorted);
  }
}

TEST(Draw, IndexIsTakenInTheWorkingCopyAfterEachRemoval) {
  const Names pool = {"A", "B", "C", "D"};
  DrawRequest request;
  request.pool = pool;
  request.count = 3;
  // Index 1 of {A, B, C, D} is B, of {A, C, D} is C, and of {A, D} is D. Filling the gap with the
  // last element instead would give B, D, C, so the removal has to keep the order.
  rollcall_test::ScriptedRandom random({1, 1, 1});
  EXPECT_EQ(rollcall::drawOnce(request, random).entries, (Names{"B", "C", "D"}));
}

TEST(Draw, EmptyPoolIsReportedNotDrawn) {
  // Left at its defaults, the request draws names, and its pool is empty.
  DrawRequest request;
  rollcall_test::ScriptedRandom random;
  const auto draw = rollcall::drawOnce(request, random);
  EXPECT_TRUE(draw.emptyPool);
  EXPECT_TRUE(draw.entries.empty());
  EXPECT_EQ(random.lastN, 0);  // no draw from an empty range
}

TEST(Draw, NumbersCoverOneToHighest) {
  DrawRequest request;
  request.mode = DrawMode::Number;
  request.highestNumber = 70;
  request.count = 3;
  common::Random random(11);
  std::set<int> seen;
  const std::regex form("学号：([0-9]+)");
  for (int i = 0; i < 2000; ++i) {
    const auto draw = rollcall::drawOnce(request, random);
    ASSERT_EQ(draw.entries.size(), 3u);
    for (const auto& e : draw.entries) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(e, m, form)) << e;
      seen.insert(std::stoi(m[1]));
    }
  }
  // 70 different values with 1 as the lowest and 70 as the highest leave no gap and rule out 0 and
  // 71.
  EXPECT_EQ(seen.size(), 70u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 70);
}

TEST(Draw, SeatsFollowTheGridAndMayRepeat) {
  DrawRequest request;
  request.mode = DrawMode::Seat;
  request.rows = 2;
  request.columns = 1;
  request.count = 2;
  // Each seat takes two numbers, the row and then the place in it, both counted from 0: 1, 0 gives
  // row 2, seat 1. The same pair twice gives the same seat twice, unlike names. The blank at the
  // end belongs to the entry.
  rollcall_test::ScriptedRandom random({1, 0, 1, 0});
  EXPECT_EQ(rollcall::drawOnce(request, random).entries, (Names{"第2行 第1座 ", "第2行 第1座 "}));

  request.rows = 8;
  request.columns = 8;
  common::Random real(5);
  std::set<std::string> seats;
  for (int i = 0; i < 3000; ++i) {
    for (const auto& e : rollcall::drawOnce(request, real).entries) seats.insert(e);
  }
  // 6000 picks over 64 seats come to about 94 for each, so a seat that never turns up points to a
  // wrong range and not to chance.
  EXPECT_EQ(seats.size(), 64u);
  EXPECT_TRUE(seats.count("第8行 第8座 "));
  EXPECT_TRUE(seats.count("第1行 第1座 "));
}

TEST(Draw, LimitsAndCountsBelowOneNeverDrawFromAnEmptyRange) {
  common::Random random(1);
  DrawRequest request;
  request.mode = DrawMode::Number;
  request.highestNumber = 0;
  request.count = 0;
  // Both the highest number and the count are 0 here and are treated as 1, so a single entry with
  // number 1 comes out.
  EXPECT_EQ(rollcall::drawOnce(request, random).entries, (Names{"学号：1"}));
  request.mode = DrawMode::Seat;
  request.rows = -2;
  request.columns = 0;
  // The count is still 0, and -2 rows and 0 columns are raised to 1 as well, leaving one possible
  // seat.
  EXPECT_EQ(rollcall::drawOnce(request, random).entries, (Names{"第1行 第1座 "}));
}

TEST(Draw, ResultTextAndFont) {
  // The separator is a lone carriage return, placed between names and not after the last one.
  EXPECT_EQ(rollcall::resultText({"张三", "李四"}), "张三\r李四");
  EXPECT_EQ(rollcall::resultText({}), "");
  // 32 and 33 stand on either side of the step down to 15 points, and 500 shows that the size
  // falls no further.
  const std::pair<int, int> fonts[] = {{1, 78}, {10, 60}, {32, 16}, {33, 15}, {500, 15}};
  for (const auto& [count, points] : fonts) EXPECT_EQ(rollcall::resultFontPoints(count), points) << count;
}

TEST(Draw, AutoColoursWrapEachChannel) {
  // Three base values for each of the two calls: red 10, green 200, blue 250. The high green and
  // blue make the additions below pass 255.
  rollcall_test::ScriptedRandom random({10, 200, 250, 10, 200, 250});
  const auto start = rollcall::autoColours(random, rollcall::ColourVariant::Start);
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(start.resultText, common::makeColor(10, 200, 250));
  // Each channel is the base plus 127, less 256 where it overflows: 10 + 127 = 137, 200 + 127 -
  // 256 = 71, 250 + 127 - 256 = 121.
  EXPECT_EQ(start.resultBackground, common::makeColor(137, 71, 121));
  // The same with 64 added: 74, 264 - 256 = 8 and 314 - 256 = 58.
  EXPECT_EQ(start.countText, common::makeColor(74, 8, 58));
  EXPECT_EQ(start.countBackground, common::makeColor(202, 136, 186));
  EXPECT_EQ(start.frame, common::makeColor(224, 8, 58));
  EXPECT_EQ(start.window, common::makeColor(138, 200, 82));
  const auto restart = rollcall::autoColours(random, rollcall::ColourVariant::Restart);
  // From the same base values, only the red of the frame differs from the Start variant: 164 where
  // that has 224.
  EXPECT_EQ(restart.frame, common::makeColor(164, 8, 58));
}

}  // namespace
