/*
 * Checks a table that binds the keys of one ini section to the members of a struct, with a default
 * and, for numbers, a range per key. The tests read files into the struct through the table and
 * write chosen members back, comparing the file's bytes. Reading never fails on a bad value but
 * falls back by the row's rule, whereas writing refuses the whole call before the file is touched.
 */
#include "common/key_table.h"

#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "temp_dir.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

struct Sample {
  std::string name;
  int size = 0;
  int percent = 0;
  bool on = false;
  common::Color colour = 0;
  double ratio = 0;
};
using Row = common::KeyRow<Sample>;
// After the member come the default and, for numbers, the lowest and highest value allowed. An
// out-of-range number reads as the default unless the row asks for Clamp, as percent does.
constexpr Row kRows[] = {
    Row::text("name", &Sample::name, "林晓岚"),
    Row::integer("size", &Sample::size, 22, 6, 300),
    Row::integer("percent", &Sample::percent, 0, 0, 90, common::OutOfRange::Clamp),
    Row::flag("on", &Sample::on, true),
    Row::colour("colour", &Sample::colour, 255),
    Row::real("ratio", &Sample::ratio, 1.5, 0.5, 4),
};
constexpr common::KeyTable<Sample> kTable{"info", kRows};

TEST(KeyTable, DefaultsComeFromTheTable) {
  const Sample d = kTable.defaults();
  EXPECT_EQ(d.name, "林晓岚");
  EXPECT_EQ(d.size, 22);
  EXPECT_EQ(d.percent, 0);
  EXPECT_TRUE(d.on);
  EXPECT_EQ(d.colour, 255u);
  EXPECT_DOUBLE_EQ(d.ratio, 1.5);
}

TEST(KeyTable, ReadAppliesEachRowsRuleToMissingBadAndOutOfRangeValues) {
  struct Case {
    const char* file;
    int size, percent;
    bool on;
    common::Color colour;
    double ratio;
  };
  // The out-of-range rows show both rules: size=0 gives the default 22, not the minimum 6, while
  // percent=95 is clamped to 90. For a flag, 2 counts as on, and text that is no number leaves the
  // default.
  const Case cases[] = {
      {"", 22, 0, true, 255, 1.5},                                           // missing file
      {"[info]\r\nsize=40\r\npercent=50\r\non=0\r\ncolour=$FF00\r\nratio=2.5\r\n", 40, 50, false,
       0xFF00, 2.5},                                                          // all good
      {"[INFO]\r\nSIZE=abc\r\npercent=x\r\non=yes\r\ncolour=\r\nratio=q\r\n", 22, 0, true, 255,
       1.5},                                                                  // letters
      {"[info]\r\nsize=0\r\npercent=95\r\nratio=9\r\n", 22, 90, true, 255, 1.5},  // out of range
      {"[info]\r\nsize=301\r\npercent=-5\r\non=2\r\n", 22, 0, true, 255, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    // An empty text creates no file, so that case reads a missing one. The folder is new for each
    // case, so no earlier file can be read by mistake.
    if (*c.file) writeBytes(dir / "s.ini", c.file);
    const Sample s = kTable.read(common::IniFile(dir / "s.ini"));
    EXPECT_EQ(s.name, "林晓岚");
    EXPECT_EQ(s.size, c.size);
    EXPECT_EQ(s.percent, c.percent);
    EXPECT_EQ(s.on, c.on);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_DOUBLE_EQ(s.ratio, c.ratio);
  }
}

TEST(KeyTable, WritesTheChosenKeysInTheirOrderAndKeepsTheRestOfTheFile) {
  TempDir dir;
  writeBytes(dir / "s.ini", common::toLegacy("; mine\r\n[info]\r\nsize=30\r\nother=1\r\n"));
  common::IniFile ini(dir / "s.ini");
  Sample s = kTable.read(ini);
  s.name = "王老师";
  s.size = 40;
  s.on = false;
  // This order differs from the table's on purpose: size is replaced where it stands, while on and
  // name are new and are appended in the order given here.
  constexpr std::string_view keys[] = {"on", "name", "size"};
  ASSERT_TRUE(kTable.write(ini, s, keys).ok);
  EXPECT_EQ(readBytes(dir / "s.ini"),
            common::toLegacy("; mine\r\n[info]\r\nsize=40\r\nother=1\r\non=0\r\nname=王老师\r\n"));
}

TEST(KeyTable, RefusesToWriteAValueOutsideItsRangeAndWritesNothing) {
  TempDir dir;
  common::IniFile ini(dir / "s.ini");
  Sample s = kTable.defaults();
  // One below the minimum of 6. Reading would fall back to the default, but writing must fail,
  // name the key and its range, and not create the file.
  s.size = 5;
  const common::IoResult r = kTable.write(ini, s);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("size"), std::string::npos);
  EXPECT_NE(r.error.find("6 到 300"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "s.ini"));
  EXPECT_EQ(kTable.firstOutOfRange(s), std::optional<std::string_view>("size"));
}

TEST(KeyTable, AKeyThatIsNotInTheTableIsAProgrammingError) {
  TempDir dir;
  common::IniFile ini(dir / "s.ini");
  // The valid key comes first, so the missing file afterwards proves that the keys are checked
  // before any is written.
  constexpr std::string_view keys[] = {"name", "nosuchkey"};
  EXPECT_THROW((void)kTable.write(ini, kTable.defaults(), keys), std::logic_error);
  EXPECT_FALSE(std::filesystem::exists(dir / "s.ini"));
}

}  // namespace
