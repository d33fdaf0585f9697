// Splitting pasted or imported text into student names, and which names class.ini can hold.
#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "rollcall/batch_text.h"
#include "rollcall/names.h"
#include "test_support.h"

namespace {

using rollcall::splitNameLine;
using Names = std::vector<std::string>;

struct SplitCase {
  const char* line;
  Names names;
};

TEST(SplitNameLine, SeparatorsAndRuns) {
  const SplitCase cases[] = {
      {"张三,李四；王五 赵六", {"张三", "李四", "王五", "赵六"}},
      {", ,张三", {"张三"}},
      {"张三;;李四", {"张三", "李四"}},
      {"张三，李四", {"张三", "李四"}},
      {"", {}},
      {" ,;，；", {}},
      // Tabs and full-width spaces are not separators: they stay inside the name.
      {"钱七\t孙八", {"钱七\t孙八"}},
      {"郑十一　冯十二", {"郑十一　冯十二"}},
      // A full-width separator's bytes must not be cut apart by the ASCII ones around it.
      {"甲;，乙", {"甲", "乙"}},
      {"Tom  Jerry", {"Tom", "Jerry"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(splitNameLine(c.line), c.names) << c.line;
  }
}

TEST(SplitNameLine, LinesAreSplitIndependently) {
  // The first element ends in 李 and the second is 四, yet they stay two names: a line break ends a
  // name just as a separator does. The empty element adds nothing, not even an empty name.
  EXPECT_EQ(rollcall::splitNameLines({"张三 李", "四", "", "王五"}),
            (Names{"张三", "李", "四", "王五"}));
}

TEST(StorableName, RefusesWhatTheFileWouldChange) {
  // Each of these would read back differently or not at all: outer blanks are trimmed, "=" ends
  // the key, a leading "[" or ";" turns the line into a section or a comment, and a line break
  // cuts it in two.
  for (const char* bad : {"", " 张三", "张三 ", "\t张三", "a=b", "[1703]", ";注释", "张\n三",
                          "张\r三", "张\x01三", "\x7f"}) {
    EXPECT_FALSE(rollcall::isStorableName(bad)) << bad;
  }
  // Position decides for some characters: ";" is refused only at the start, and a blank or tab
  // only at the ends, so "a;b" and "张\t三" pass.
  for (const char* good : {"张三", "张 三", "张\t三", "a;b", "欧阳　娜娜", "O'Neil"}) {
    EXPECT_TRUE(rollcall::isStorableName(good)) << good;
  }
}

TEST(SameName, IgnoresLatinCaseOnly) {
  EXPECT_TRUE(rollcall::sameName("Tom", "TOM"));
  // The comparison does not trim, so callers must bring both names in the same form.
  EXPECT_FALSE(rollcall::sameName("Tom", "Tom "));
  EXPECT_FALSE(rollcall::sameName("张三", "张叁"));
}

TEST(BatchText, PastedTextWithByteOrderMarkAndBlankLines) {
  // The mark has to go, or the first name would start with three invisible bytes. CR LF counts as
  // one break, and a lone LF or CR is a break too, so the doubled CR LF leaves exactly one empty
  // line.
  const Names lines = rollcall::textAreaLines("\xEF\xBB\xBF张三\r\n\r\n李四\n王五\r赵六");
  EXPECT_EQ(lines, (Names{"张三", "", "李四", "王五", "赵六"}));
  EXPECT_EQ(rollcall::splitNameLines(lines), (Names{"张三", "李四", "王五", "赵六"}));
}

TEST(BatchText, ImportsHostileUtf8FileWithBom) {
  const auto import = rollcall::importBatchFile(rollcall_test::fixture("batch_hostile_utf8bom.txt"));
  ASSERT_TRUE(import.result.ok) << import.result.error;
  // Import and splitting keep repeats: 张三 comes twice, and zhangsan stands beside ZHANGSAN.
  // Dropping them is left to the batch add.
  EXPECT_EQ(rollcall::splitNameLines(import.lines),
            (Names{"张三", "李四", "王五", "赵六", "钱七\t孙八", "周九", "吴十", "郑十一　冯十二",
                   "张三", "zhangsan", "ZHANGSAN"}));
}

TEST(BatchText, ImportsGbkFile) {
  const auto import = rollcall::importBatchFile(rollcall_test::fixture("batch_gbk.txt"));
  ASSERT_TRUE(import.result.ok);
  EXPECT_EQ(rollcall::splitNameLines(import.lines), (Names{"张三", "李四", "王五"}));
}

TEST(BatchText, RefusesBinaryHugeAndMissingFiles) {
  rollcall_test::Scratch dir;
  std::string binary = "\x89PNG\r\n\x1a\n";
  // The length is given because the literal starts with a zero byte; without it the string would
  // end up empty.
  binary += std::string("\0\0\0\rIHDR", 8);
  rollcall_test::writeBytes(dir / "photo.txt", binary);
  const auto bin = rollcall::importBatchFile(dir / "photo.txt");
  EXPECT_FALSE(bin.result.ok);
  EXPECT_NE(bin.result.error.find("不是文本文件"), std::string::npos);
  EXPECT_TRUE(bin.lines.empty());

  // One byte over the limit, and plain letters throughout, so the size is the only reason to
  // refuse it.
  rollcall_test::writeBytes(dir / "huge.txt", std::string(rollcall::kMaxImportBytes + 1, 'a'));
  const auto huge = rollcall::importBatchFile(dir / "huge.txt");
  EXPECT_FALSE(huge.result.ok);
  EXPECT_FALSE(huge.result.error.empty());

  const auto missing = rollcall::importBatchFile(dir / "none.txt");
  EXPECT_FALSE(missing.result.ok);
  EXPECT_FALSE(missing.result.error.empty());
}

TEST(BatchText, Utf16FileIsNotMistakenForBinary) {
  rollcall_test::Scratch dir;
  // In UTF-16 the blank, CR and LF each carry a zero byte, so zero bytes alone must not mark a
  // file as binary.
  rollcall_test::writeBytes(dir / "u16.txt",
                            common::encodeText("张三 李四\r\n", common::TextEncoding::Utf16Le));
  const auto import = rollcall::importBatchFile(dir / "u16.txt");
  ASSERT_TRUE(import.result.ok) << import.result.error;
  EXPECT_EQ(rollcall::splitNameLines(import.lines), (Names{"张三", "李四"}));
}

}  // namespace
