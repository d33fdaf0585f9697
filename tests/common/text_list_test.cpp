/*
 * Checks how text is cut into lines and how lists of lines travel to disk and back. splitLines is
 * tested on strings alone; the other tests put real files in a TempDir, comparing saved bytes
 * directly and feeding loadTextList and readWholeFile damaged, empty and very large input.
 */
#include "common/text_list.h"

#include <gtest/gtest.h>

#include "common/atomic_file.h"
#include "temp_dir.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

TEST(TextList, SplitsEveryKindOfLineEnding) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A line ending closes a line and opens none, so "a\r\n" is one line. In "a\r\r\nb" the first \r
  // ends "a" and the \r\n after it ends an empty line.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(common::splitLines(c.text), c.lines) << c.text;
}

TEST(TextList, SavesCrLfInGbkAndLoadsBack) {
  TempDir dir;
  const std::vector<std::string> lines = {"语文", "数学", "", "英语"};
  ASSERT_TRUE(common::saveTextList(dir / "subject.txt", lines).ok);
  EXPECT_EQ(readBytes(dir / "subject.txt"),
            "\xD3\xEF\xCE\xC4\r\n\xCA\xFD\xD1\xA7\r\n\r\n\xD3\xA2\xD3\xEF\r\n");
  const auto load = common::loadTextList(dir / "subject.txt");
  ASSERT_TRUE(load.result.ok);
  EXPECT_EQ(load.lines, lines);
}

TEST(TextList, BadFiles) {
  TempDir dir;
  const auto missing = common::loadTextList(dir / "nothing.txt");
  EXPECT_FALSE(missing.result.ok);
  EXPECT_NE(missing.result.error.find("nothing.txt"), std::string::npos);

  const auto folder = common::loadTextList(dir.path());
  EXPECT_FALSE(folder.result.ok);

  writeBytes(dir / "empty.txt", "");
  const auto empty = common::loadTextList(dir / "empty.txt");
  EXPECT_TRUE(empty.result.ok);
  EXPECT_TRUE(empty.lines.empty());

  writeBytes(dir / "zeros.txt", std::string(10, '\0'));  // "nul.txt" is a device on Windows
  const auto nul = common::loadTextList(dir / "zeros.txt");
  ASSERT_TRUE(nul.result.ok);
  ASSERT_EQ(nul.lines.size(), 1u);
  // All ten NUL bytes must count as text; handling them as a C string would leave length 0.
  EXPECT_EQ(nul.lines[0].size(), 10u);

  // 50 MB: every line arrives.
  std::string big;
  big.reserve(50u << 20);
  const int n = 5'000'000;
  for (int i = 0; i < n; ++i) big += "第1行abc\n";
  writeBytes(dir / "big.txt", big);
  const auto large = common::loadTextList(dir / "big.txt");
  ASSERT_TRUE(large.result.ok);
  // The count is exactly n because the last \n adds no empty line.
  EXPECT_EQ(large.lines.size(), static_cast<size_t>(n));
  EXPECT_EQ(large.lines.back(), "第1行abc");
}

TEST(TextList, RefusesAFileTooLargeToBeReal) {
  TempDir dir;
  writeBytes(dir / "huge.txt", std::string(2048, 'x'));
  std::string out;
  EXPECT_FALSE(common::readWholeFile(dir / "huge.txt", out, 1024).ok);
  // 2048 bytes exceed the limit of 1024, and the refusal must leave no partial text in out.
  EXPECT_TRUE(out.empty());
}

}  // namespace
