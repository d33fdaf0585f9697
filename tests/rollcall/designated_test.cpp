// The designated-names file on the removable disk: class name + "pro.txt" in its root.
#include <gtest/gtest.h>

#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "rollcall/designated.h"
#include "test_support.h"

namespace {

using rollcall::applyDesignatedNames;
using Kind = rollcall::Designation::Kind;
using rollcall_test::readBytes;
using rollcall_test::writeBytes;
using Names = std::vector<std::string>;

// Has no line ending, so each test adds its own. Its date differs from the 2024/9/2 passed by the
// tests, so a header rewritten with the current date would fail the byte comparisons.
const std::string kHeaderLine = std::string(rollcall::kDesignatedHeader) + "2024/9/1";

class DesignatedTest : public ::testing::Test {
 protected:
  std::string root() const { return common::pathToUtf8(disk.path()); }
  std::filesystem::path file() const { return disk / "1703pro.txt"; }
  rollcall_test::Scratch disk;
  // Held in UTF-8, while most tests store the file through toLegacy, so a match depends on the
  // file being decoded first.
  Names pool = {"张三", "李四", "王五", "zhao"};
};

TEST_F(DesignatedTest, LinesAreUsedUpFromTheTop) {
  // 李四 stands first in the file but second in the pool, so the first result shows that the file's
  // order decides.
  writeBytes(file(), common::toLegacy(kHeaderLine + "\r\n李四\r\n张三\r\n"));
  auto d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::Chosen);
  EXPECT_EQ(d.name, "李四");
  EXPECT_EQ(d.error, "");
  EXPECT_EQ(readBytes(file()), common::toLegacy(kHeaderLine + "\r\n张三\r\n"));

  d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::Chosen);
  EXPECT_EQ(d.name, "张三");

  // Only the header is left. It is compared like any other line, matches nobody, and the file
  // stays as it was.
  d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::NoMatch);
  EXPECT_EQ(readBytes(file()), common::toLegacy(kHeaderLine + "\r\n"));
}

TEST_F(DesignatedTest, NamesOutsideThePoolAreSkippedAndKept) {
  // 李四 is rated 差 and the 差 level is off: he is not in the pool.
  const Names withoutLisi = {"张三", "王五"};
  writeBytes(file(), common::toLegacy(kHeaderLine + "\r\n李四\r\n张三\r\n"));
  const auto d = applyDesignatedNames(root(), "1703", withoutLisi, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::Chosen);
  EXPECT_EQ(d.name, "张三");
  // Only the matched line goes. 李四 stood above it and stays for a later call whose pool holds him.
  EXPECT_EQ(readBytes(file()), common::toLegacy(kHeaderLine + "\r\n李四\r\n"));
}

TEST_F(DesignatedTest, MissingFileIsCreatedWithTheHeader) {
  const auto d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::Created);
  // The new header carries the date passed in. The call below finds the file present, so it gives
  // NoMatch and not a second Created.
  EXPECT_EQ(readBytes(file()), common::toLegacy(std::string(rollcall::kDesignatedHeader) + "2024/9/2\r\n"));
  // The header never names a student.
  EXPECT_EQ(applyDesignatedNames(root(), "1703", pool, "2024/9/3").kind, Kind::NoMatch);
}

TEST_F(DesignatedTest, NoDiskDoesNothing) {
  const auto d = applyDesignatedNames("", "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::NoDisk);
  EXPECT_EQ(d.error, "");
}

TEST_F(DesignatedTest, HostileFilesLeaveTheRandomResultAndTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    Kind kind;
  };
  std::string nobody;
  // At most 11 bytes a line in the legacy encoding, under 220000 in all. This must stay within
  // kMaxDesignatedBytes, or the case would end as Failed.
  for (int i = 0; i < 20000; ++i) nobody += "路人" + std::to_string(i) + "\r\n";
  // The binary case gives its length, 5, because its leading NUL byte would otherwise end the
  // string at once.
  const Case cases[] = {
      {"empty", "", Kind::NoMatch},
      {"names nobody in the pool", common::toLegacy(nobody), Kind::NoMatch},
      {"blank lines only", "\r\n \r\n\t\r\n", Kind::NoMatch},
      {"binary", std::string("\0\x01\xff\xfe\x80", 5), Kind::NoMatch},
      {"huge", std::string(rollcall::kMaxDesignatedBytes + 10, 'x'), Kind::Failed},
  };
  for (const Case& c : cases) {
    writeBytes(file(), c.bytes);
    const auto d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
    EXPECT_EQ(d.kind, c.kind) << c.what;
    // Comparing the two booleans checks both directions: a failure has an error text, and any
    // other kind has none.
    EXPECT_EQ(d.kind == Kind::Failed, !d.error.empty()) << c.what;
    EXPECT_EQ(readBytes(file()), c.bytes) << c.what;
  }
}

TEST_F(DesignatedTest, MatchIgnoresLatinCaseAndEdgeBlanksAndKeepsUtf8) {
  writeBytes(file(), "\xEF\xBB\xBF  ZHAO \n李四\n");
  const auto d = applyDesignatedNames(root(), "1703", pool, "2024/9/2");
  EXPECT_EQ(d.kind, Kind::Chosen);
  EXPECT_EQ(d.name, "zhao");  // the pool's spelling, as class.ini holds it
  // The byte order mark survives the removal of the first line, the rest stays UTF-8, and the bare
  // LF becomes CRLF.
  EXPECT_EQ(readBytes(file()), "\xEF\xBB\xBF李四\r\n");
}

TEST_F(DesignatedTest, RootWithTrailingSeparatorAndClassNamesThatAreNoFileNames) {
  writeBytes(file(), "李四\r\n");
  EXPECT_EQ(applyDesignatedNames(root() + "/", "1703", pool, "d").name, "李四");

  // Joined to this folder unchecked, "../1703" would reach the 1703pro.txt written above.
  std::filesystem::create_directory(disk / "sub");
  for (const char* cls : {"../1703", "a/b", "a\\b", "C:x", "..", ""}) {
    const auto d = applyDesignatedNames(common::pathToUtf8(disk / "sub"), cls, pool, "d");
    EXPECT_EQ(d.kind, Kind::Failed) << cls;
    EXPECT_FALSE(d.error.empty()) << cls;
  }
  // A missing file is normally created, so an empty folder shows that the names were refused
  // before that step.
  EXPECT_TRUE(std::filesystem::is_empty(disk / "sub"));
}

}  // namespace
