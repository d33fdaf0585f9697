// Colours, rounding, division, random numbers, the removable-disk lookup, paths.
#include <gtest/gtest.h>

#include <cmath>

#include "common/color.h"
#include "common/numeric.h"
#include "common/path_utf8.h"
#include "common/random.h"
#include "common/removable_disk.h"

namespace {

// Colours are held as 0xBBGGRR, so pure blue is 0xFF0000 and pure red is plain 255.
TEST(Color, RedInTheLowByte) {
  EXPECT_EQ(common::makeColor(255, 0, 0), 255u);
  EXPECT_EQ(common::makeColor(255, 255, 255), 16777215u);
  EXPECT_EQ(common::makeColor(0, 0, 255), 0xFF0000u);
  // 12823 is 50 * 256 + 23, so it splits into red 23, green 50 and blue 0, and must join back to
  // the same number.
  const common::Color c = 12823;  // the bar's default frame colour
  EXPECT_EQ(common::makeColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c)), c);
  EXPECT_EQ(common::colorRed(c), 23);
  EXPECT_EQ(common::colorGreen(c), 50);
  EXPECT_EQ(common::normalizeColor(-1), 16777215u);
}

// Only an exact half goes to the even neighbour: 2.5 gives 2, while 2.5001 gives 3. Negative
// values mirror the positive ones.
TEST(Numeric, RoundsTiesToEven) {
  struct Case {
    double in;
    std::int64_t out;
  };
  const Case cases[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},   {127.5, 128}, {229.5, 230},
                        {-0.5, 0},  {-1.5, -2}, {-2.5, -2}, {2.4999, 2},  {2.5001, 3},
                        {0, 0},     {-3.7, -4}};
  for (const Case& c : cases) EXPECT_EQ(common::roundHalfEven(c.in), c.out) << c.in;
}

TEST(Numeric, ExactRatioRoundsTiesToEven) {
  struct Case {
    std::int64_t num, den, out;
  };
  // The percentages of 255 land on exact halves: 50 * 255 / 100 is 127.5 and gives 128, 10 * 255 /
  // 100 is 25.5 and gives 26. A negative denominator is accepted, and a zero one yields 0.
  const Case cases[] = {{50 * 255, 100, 128}, {90 * 255, 100, 230}, {0, 100, 0},
                        {1, 2, 0},            {3, 2, 2},            {5, 2, 2},
                        {-1, 2, 0},           {-3, 2, -2},          {7, -2, -4},
                        {10 * 255, 100, 26},  {1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(common::roundHalfEvenRatio(c.num, c.den), c.out) << c.num << "/" << c.den;
  }
}

// Flooring would turn -7 / 2 into -4; truncation gives -3. A zero divisor yields 0 instead of
// trapping.
TEST(Numeric, DivTruncatesTowardZero) {
  EXPECT_EQ(common::divTrunc(7, 2), 3);
  EXPECT_EQ(common::divTrunc(-7, 2), -3);
  EXPECT_EQ(common::divTrunc(7, -2), -3);
  EXPECT_EQ(common::divTrunc(5, 0), 0);
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  common::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.below(40);
    EXPECT_EQ(x, b.below(40));
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 40);
    // Two seeds may agree on single draws, so one difference in the 1000 rounds is enough.
    differs |= x != c.below(40);
  }
  EXPECT_TRUE(differs);
  // A bound of zero or less has no valid range and gives 0.
  EXPECT_EQ(a.below(0), 0);
  EXPECT_EQ(a.below(1), 0);
  EXPECT_EQ(a.below(-3), 0);
}

TEST(Random, UniformByChiSquare) {
  common::Random r(7);
  const int n = 37, draws = 370000;
  std::vector<int> count(n);
  for (int i = 0; i < draws; ++i) ++count[static_cast<size_t>(r.below(n))];
  // Each of the 37 values is expected 10000 times; one drawn 10500 times would add 500 * 500 /
  // 10000 = 25 to the sum.
  const double expected = static_cast<double>(draws) / n;
  double chi2 = 0;
  for (int k : count) chi2 += (k - expected) * (k - expected) / expected;
  // 36 degrees of freedom: the 99.9% quantile is about 67.98.
  EXPECT_LT(chi2, 67.98);
}

TEST(RemovableDisk, FirstReadyRemovableFromBToZ) {
  using common::DriveInfo;
  using common::DriveType;
  std::vector<DriveInfo> drives = {
      {'A', DriveType::Removable, true, "A:\\"},   // floppy letters before B are not tried
      {'C', DriveType::Fixed, true, "C:\\"},
      {'F', DriveType::Removable, true, "F:\\"},
      {'E', DriveType::Removable, false, "E:\\"},  // empty card reader slot
      {'G', DriveType::Removable, true, "G:\\"},
  };
  EXPECT_EQ(common::findRemovableDiskRoot(drives), "F:\\");
  // With F no longer ready the search moves on to G, since E is not ready either and C is a fixed
  // disk.
  drives[2].ready = false;
  EXPECT_EQ(common::findRemovableDiskRoot(drives), "G:\\");
  EXPECT_EQ(common::findRemovableDiskRoot({}), "");
  EXPECT_EQ(common::findRemovableDiskRoot({{'D', DriveType::CdRom, true, "D:\\"}}), "");
}

// The slash must come back as a slash too, not as the platform's own separator.
TEST(PathUtf8, ChineseNamesRoundTrip) {
  const std::string name = "课件秒开/使用说明.txt";
  EXPECT_EQ(common::pathToUtf8(common::pathFromUtf8(name)), name);
}

}  // namespace
