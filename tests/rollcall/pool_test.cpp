// The roll-call panel's candidate pool and numeric options.
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "rollcall/pool.h"
#include "test_support.h"

namespace {

using rollcall::RatingLevels;
using Names = std::vector<std::string>;

// Works on a copy of the sample class file, so a test may write ratings without changing what the
// others read.
class PoolTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the IniFile gets its path before the file is
  // there and must read it later.
  PoolTest() {
    std::filesystem::copy_file(rollcall_test::fixture("class_hostile_gbk.ini"), dir / "class.ini");
  }
  // Declared before the IniFile, whose initialiser uses it.
  rollcall_test::Scratch dir;
  common::IniFile ini{dir / "class.ini"};
};

TEST_F(PoolTest, LevelsSelectByRatingInFileOrder) {
  struct Case {
    RatingLevels levels;
    Names pool;
  };
  // 空值 (empty), 零分, 四分, 负一 and 文字 have no valid rating and are never drawn; ZHAO
  // repeats zhao and does not count twice.
  const Case cases[] = {
      {{true, true, true}, {"张三", "李四", "王五", "zhao"}},
      {{true, true, false}, {"张三", "李四", "zhao"}},
      {{false, true, true}, {"李四", "王五"}},
      {{false, false, true}, {"王五"}},
      {{false, false, false}, {}},
  };
  // The three flags stand for the stored ratings 1, 2 and 3 in that order: 李四 has 2 and 王五 has 3,
  // so {true, true, false} loses just 王五. The student list ignores the flags and stays at nine,
  // the five without a valid rating included.
  for (const Case& c : cases) {
    const rollcall::Pool pool = rollcall::buildPool(ini, "1703", "1703", c.levels);
    EXPECT_EQ(pool.names, c.pool);
    EXPECT_EQ(pool.canDraw(), !c.pool.empty());
    EXPECT_EQ(pool.students.size(), 9u);
  }
}

TEST_F(PoolTest, EmptyPoolPaths) {
  const RatingLevels all;
  EXPECT_FALSE(rollcall::buildPool(ini, "空班", "空班", all).canDraw());
  // A class that is not in the file gives an empty pool like a class without students; it is no
  // error.
  EXPECT_FALSE(rollcall::buildPool(ini, "没有这个班", "没有这个班", all).canDraw());
  // No cname yet: the students are listed but nobody is drawn.
  const auto noName = rollcall::buildPool(ini, "1703", "", all);
  EXPECT_EQ(noName.students.size(), 9u);
  EXPECT_TRUE(noName.names.empty());
  // Section names are found trimmed and without regard to case.
  EXPECT_EQ(rollcall::buildPool(ini, "高一 3班", "高一 3班", all).names, (Names{"Tom"}));
  // The file spells this section c001.
  EXPECT_EQ(rollcall::buildPool(ini, "C001", "C001", all).names, (Names{"甲"}));
}

TEST_F(PoolTest, RatingChangedInTheFileCountsAtTheNextRebuild) {
  const RatingLevels noPoor{true, true, false};
  EXPECT_EQ(rollcall::buildPool(ini, "1703", "1703", noPoor).names.size(), 3u);
  // 3 is the poor rating, which noPoor leaves out: the pool goes from 张三, 李四, zhao to the last
  // two. The same IniFile is used again, so the rebuild has to see the new value.
  ASSERT_TRUE(ini.writeInteger("1703", "张三", 3).ok);
  EXPECT_EQ(rollcall::buildPool(ini, "1703", "1703", noPoor).names, (Names{"李四", "zhao"}));
}

TEST_F(PoolTest, KeyWithoutNameIsNobody) {
  // The line "=1" has a valid rating but an empty key; it must not put a blank name into the draw.
  rollcall_test::writeBytes(dir / "odd.ini", "[1]\r\n=1\r\nA=1\r\n");
  common::IniFile odd(dir / "odd.ini");
  EXPECT_EQ(rollcall::buildPool(odd, "1", "1", {}).names, (Names{"A"}));
}

// With n students the choices run from 1 to n-1 at creation and from 1 to n-2 after a class
// change. For n = 2 the second range is 1 to 0, hence empty, and n = 0 must not run below zero.
TEST(CountChoices, CreationAndClassChangeDifferByOne) {
  EXPECT_EQ(rollcall::countChoicesAtCreation(5), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(rollcall::countChoicesAfterClassChange(5), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(rollcall::countChoicesAtCreation(1).empty());
  EXPECT_TRUE(rollcall::countChoicesAtCreation(0).empty());
  EXPECT_TRUE(rollcall::countChoicesAfterClassChange(2).empty());
  EXPECT_TRUE(rollcall::countChoicesAfterClassChange(0).empty());
}

TEST(WholeNumber, OnlyWholeNumbersInRange) {
  // Outer blanks are dropped, but a sign, a fraction, trailing letters or a full-width digit
  // refuse the whole text. The twenty-digit number does not fit an int and must give no value
  // instead of a wrapped one.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1", 1}, {" 70 ", 70}, {"99", 99}, {"100", std::nullopt}, {"0", std::nullopt},
      {"-3", std::nullopt}, {"", std::nullopt}, {"7a", std::nullopt}, {"3.5", std::nullopt},
      {"+5", std::nullopt}, {"99999999999999999999", std::nullopt}, {"８", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(rollcall::parseWholeInRange(text, 99), value) << text;
  }
}

TEST(DrawLimits, StoredValuesThatCannotBeUsedReadAsDefaults) {
  struct Case {
    const char* file;  // nullptr: no lessontimer.ini
    int highestNumber, rows, columns;
  };
  const Case cases[] = {
      {nullptr, 70, 8, 8},
      // Never a draw from 1 … 0.
      {"[info]\r\nnstudent=0\r\nnhangshu=abc\r\nnlieshu=-4\r\nother=1\r\n", 70, 8, 8},
      {"[info]\r\nnstudent=55\r\nnhangshu=3\r\nnlieshu=11\r\n", 55, 3, 11},
  };
  for (const Case& c : cases) {
    // A new folder per case, so the case without a file cannot find one left by another.
    rollcall_test::Scratch dir;
    if (c.file) rollcall_test::writeBytes(dir / "lessontimer.ini", c.file);
    const rollcall::DrawLimits limits =
        rollcall::drawLimitsOf(common::loadMainSettings(common::IniFile(dir / "lessontimer.ini")));
    // Streaming a null char pointer is not allowed, so the case without a file needs a text of its
    // own.
    const std::string what = c.file ? c.file : "no file";
    EXPECT_EQ(limits.highestNumber, c.highestNumber) << what;
    EXPECT_EQ(limits.rows, c.rows) << what;
    EXPECT_EQ(limits.columns, c.columns) << what;
    // The lookup by enum must agree with the fields. The last case, with 3 rows and 11 columns,
    // would show the two swapped.
    EXPECT_EQ(limits.of(rollcall::DrawLimit::HighestNumber), c.highestNumber) << what;
    EXPECT_EQ(limits.of(rollcall::DrawLimit::Rows), c.rows) << what;
    EXPECT_EQ(limits.of(rollcall::DrawLimit::Columns), c.columns) << what;
  }
}

}  // namespace
