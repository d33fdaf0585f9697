#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/text_codec.h"
#include "legacy_gap.h"
#include "read_fault.h"
#include "temp_dir.h"

using common::IniFile;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

const std::string kSample =
    "; settings of the bar\r\n"
    "[info]\r\n"
    "  FontSize = 22  \r\n"
    "fontname=宋体\r\n"
    "\r\n"
    "; colours\r\n"
    "fontcolor=$FF\r\n"
    "backcolor=0x00FFFFFF\r\n"
    "[autotime]\r\n"
    "1=1\r\n"
    "7=2\r\n";

TEST(IniFile, LooksUpSectionsAndKeysIgnoringLatinCaseAndTrimsBlanks) {
  TempDir dir;
  writeBytes(dir / "a.ini", common::toLegacy(kSample));
  IniFile ini(dir / "a.ini");
  EXPECT_EQ(ini.readInteger("INFO", "fontsize", 0), 22);
  EXPECT_EQ(ini.readString("Info", "FONTNAME", ""), "宋体");
  EXPECT_EQ(ini.readString("info", "missing", "默认"), "默认");
  EXPECT_TRUE(ini.sectionExists("AutoTime"));
  EXPECT_FALSE(ini.sectionExists("nothing"));
  EXPECT_EQ(ini.sections(), (std::vector<std::string>{"info", "autotime"}));
  EXPECT_EQ(ini.keys("info"),
            (std::vector<std::string>{"FontSize", "fontname", "fontcolor", "backcolor"}));
}

TEST(IniFile, IntegersBooleansAndReals) {
  struct Case {
    const char* text;
    int expected;  // read with default -7
  };
  const Case cases[] = {
      {"42", 42},       {" -5 ", -5},      {"$FF", 255},        {"0x10", 16},
      {"0XfF", 255},    {"$FFFFFFFF", -1}, {"12abc", -7},       {"", -7},
      {"abc", -7},      {"3.5", -7},       {"99999999999", -7}, {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},          {"0x", -7},          {"$", -7},
  };
  TempDir dir;
  IniFile ini(dir / "n.ini");
  for (const Case& c : cases) {
    ASSERT_TRUE(ini.writeString("s", "k", c.text).ok);
    EXPECT_EQ(ini.readInteger("s", "k", -7), c.expected) << "value '" << c.text << "'";
  }
  ASSERT_TRUE(ini.writeString("s", "b", "2").ok);
  EXPECT_TRUE(ini.readBool("s", "b", false));
  ASSERT_TRUE(ini.writeString("s", "b", "0").ok);
  EXPECT_FALSE(ini.readBool("s", "b", true));
  ASSERT_TRUE(ini.writeString("s", "b", "yes").ok);
  EXPECT_TRUE(ini.readBool("s", "b", true));  // does not parse: the default
  EXPECT_FALSE(ini.readBool("s", "b", false));
  ASSERT_TRUE(ini.writeBool("s", "b", true).ok);
  EXPECT_EQ(ini.readString("s", "b", ""), "1");
  ASSERT_TRUE(ini.writeFloat("s", "r", 2.55).ok);
  EXPECT_DOUBLE_EQ(ini.readFloat("s", "r", 0), 2.55);
  ASSERT_TRUE(ini.writeString("s", "r", "x1").ok);
  EXPECT_DOUBLE_EQ(ini.readFloat("s", "r", 9.5), 9.5);
}

TEST(IniFile, WriteChangesOneEntryAndKeepsEveryOtherLine) {
  TempDir dir;
  writeBytes(dir / "a.ini", common::toLegacy(kSample));
  IniFile ini(dir / "a.ini");
  ASSERT_TRUE(ini.writeInteger("INFO", "FONTSIZE", 30).ok);   // existing key, other case
  ASSERT_TRUE(ini.writeString("info", "top", "120").ok);       // new key in existing section
  ASSERT_TRUE(ini.writeString("新节", "张三", "1").ok);         // new section
  const std::string expected =
      "; settings of the bar\r\n"
      "[info]\r\n"
      "FontSize=30\r\n"
      "fontname=宋体\r\n"
      "\r\n"
      "; colours\r\n"
      "fontcolor=$FF\r\n"
      "backcolor=0x00FFFFFF\r\n"
      "top=120\r\n"
      "[autotime]\r\n"
      "1=1\r\n"
      "7=2\r\n"
      "[新节]\r\n"
      "张三=1\r\n";
  EXPECT_EQ(readBytes(dir / "a.ini"), common::toLegacy(expected));
}

TEST(IniFile, EveryReadSeesTheFileAsStored) {
  TempDir dir;
  IniFile ini(dir / "a.ini");
  EXPECT_EQ(ini.readInteger("s", "k", 5), 5);  // missing file
  writeBytes(dir / "a.ini", "[s]\r\nk=1\r\n");
  EXPECT_EQ(ini.readInteger("s", "k", 5), 1);
  // Another program rewrites the file with the same size.
  writeBytes(dir / "a.ini", "[s]\r\nk=2\r\n");
  EXPECT_EQ(ini.readInteger("s", "k", 5), 2);
  IniFile other(dir / "a.ini");
  ASSERT_TRUE(other.writeInteger("s", "k", 3).ok);
  EXPECT_EQ(ini.readInteger("s", "k", 5), 3);
  std::filesystem::remove(dir / "a.ini");
  EXPECT_EQ(ini.readInteger("s", "k", 5), 5);
}

TEST(IniFile, DuplicateSectionsAndKeysTakeTheFirstAndKeepTheRest) {
  TempDir dir;
  writeBytes(dir / "d.ini", "[A]\r\nx=1\r\nX=2\r\n[a]\r\nx=3\r\ny=4\r\n");
  IniFile ini(dir / "d.ini");
  EXPECT_EQ(ini.readInteger("a", "x", 0), 1);
  EXPECT_EQ(ini.readInteger("a", "y", 0), 0);  // only the first section counts
  EXPECT_EQ(ini.sections(), std::vector<std::string>{"A"});
  EXPECT_EQ(ini.keys("A"), std::vector<std::string>{"x"});
  ASSERT_TRUE(ini.writeInteger("a", "X", 9).ok);
  EXPECT_EQ(readBytes(dir / "d.ini"), "[A]\r\nx=9\r\nX=2\r\n[a]\r\nx=3\r\ny=4\r\n");
}

TEST(IniFile, EraseSectionAndDeleteKey) {
  TempDir dir;
  writeBytes(dir / "c.ini", "[1703]\r\n张三=1\r\n李四=2\r\n[C001]\r\n王五=3\r\n");
  IniFile ini(dir / "c.ini");
  ASSERT_TRUE(ini.deleteKey("1703", "张三").ok);
  EXPECT_FALSE(ini.valueExists("1703", "张三"));
  EXPECT_EQ(ini.readInteger("1703", "李四", 0), 2);
  ASSERT_TRUE(ini.eraseSection("c001").ok);
  EXPECT_EQ(ini.sections(), std::vector<std::string>{"1703"});
  // The file was UTF-8 and stays UTF-8.
  EXPECT_EQ(readBytes(dir / "c.ini"), "[1703]\r\n李四=2\r\n");
}

// A hand-edited file may hold a key twice (in other letter cases, or in a repeated section);
// only the first counts, so deleting only that line would bring the next one to life.
TEST(IniFile, DeleteKeyRemovesEveryLineOfTheKey) {
  TempDir dir;
  writeBytes(dir / "c.ini", "[1703]\r\nTom=1\r\nAmy=2\r\ntom=3\r\n[C001]\r\ntom=4\r\n[1703]\r\nTOM=5\r\n");
  IniFile ini(dir / "c.ini");
  ASSERT_TRUE(ini.deleteKey("1703", "tom").ok);
  EXPECT_FALSE(ini.valueExists("1703", "Tom"));
  EXPECT_EQ(readBytes(dir / "c.ini"), "[1703]\r\nAmy=2\r\n[C001]\r\ntom=4\r\n[1703]\r\n");
}

TEST(IniFile, RefusesNamesThatWouldCorruptTheFile) {
  TempDir dir;
  writeBytes(dir / "c.ini", "[1703]\r\n张三=1\r\n");
  IniFile ini(dir / "c.ini");
  for (const char* bad : {"a=b", "[x", "y]", ";c", "line\nbreak", " edge", "edge ", ""}) {
    EXPECT_FALSE(ini.writeString("1703", bad, "1").ok) << bad;
    EXPECT_FALSE(ini.writeString(bad, "k", "1").ok) << bad;
  }
  EXPECT_EQ(readBytes(dir / "c.ini"), "[1703]\r\n张三=1\r\n");
  // A value with a line break cannot start a new entry.
  ASSERT_TRUE(ini.writeString("1703", "note", "a\r\n[evil]\r\nx=1").ok);
  EXPECT_FALSE(ini.sectionExists("evil"));
}

// A name the legacy code page cannot hold would come back as question marks: canHold says so
// (class.ini refuses such names), and a write that has one all the same keeps it by writing the
// whole file as UTF-8 with a mark, which reads back as written, now and at the next start.
TEST(IniFile, KeepsNamesItsLegacyEncodingCannotHold) {
  const std::string lacking = testing_util::characterTheLegacyCodePageLacks();
  if (lacking.empty()) GTEST_SKIP() << "this system's legacy code page holds every character";
  TempDir dir;
  writeBytes(dir / "c.ini", common::toLegacy("[1703]\r\n张三=1\r\n"));
  IniFile ini(dir / "c.ini");
  EXPECT_FALSE(ini.canHold("王" + lacking));
  EXPECT_TRUE(ini.canHold("王五"));
  ASSERT_TRUE(ini.writeMany({{"1703", "李四", "1"}, {"1703", "王" + lacking, "2"}}).ok);
  ASSERT_TRUE(ini.writeString("初一" + lacking, "k", "1").ok);
  const std::string expected = "\xEF\xBB\xBF[1703]\r\n张三=1\r\n李四=1\r\n王" + lacking +
                               "=2\r\n[初一" + lacking + "]\r\nk=1\r\n";
  EXPECT_EQ(readBytes(dir / "c.ini"), expected);
  // What this object kept of its write, and the file read afresh.
  IniFile again(dir / "c.ini");
  for (const IniFile* r : {&ini, &again}) {
    EXPECT_EQ(r->keys("1703"), (std::vector<std::string>{"张三", "李四", "王" + lacking}));
    EXPECT_EQ(r->readInteger("1703", "王" + lacking, 0), 2);
    EXPECT_EQ(r->readString("初一" + lacking, "k", ""), "1");
    EXPECT_TRUE(r->canHold("王" + lacking));
  }
}

TEST(IniFile, KeepsTheEncodingOfAnExistingFile) {
  TempDir dir;
  writeBytes(dir / "u.ini", "\xEF\xBB\xBF[info]\r\nschoolname=星河中学\r\n");
  IniFile ini(dir / "u.ini");
  EXPECT_EQ(ini.readString("info", "schoolname", ""), "星河中学");
  ASSERT_TRUE(ini.writeString("info", "classname", "初一(3)").ok);
  EXPECT_EQ(readBytes(dir / "u.ini"),
            "\xEF\xBB\xBF[info]\r\nschoolname=星河中学\r\nclassname=初一(3)\r\n");
  // A new file is written in the legacy code page.
  IniFile fresh(dir / "new.ini");
  ASSERT_TRUE(fresh.writeString("info", "schoolname", "春季").ok);
  EXPECT_EQ(readBytes(dir / "new.ini"), "[info]\r\nschoolname=\xB4\xBA\xBC\xBE\r\n");
}

// The bytes E5 BD AD 41 are "褰瑼" in the legacy code page and "彭A" in UTF-8. A file that
// holds them is read as legacy text only while some other byte rules UTF-8 out; a write that
// drops that byte must not make the names read differently afterwards, in this run or the
// next: such text is written as UTF-8 with a mark.
TEST(IniFile, AWriteNeverChangesHowTheFileReads) {
  TempDir dir;
  const std::string name = common::fromLegacy("\xE5\xBD\xAD\x41");
  ASSERT_EQ(name, "褰瑼");
  writeBytes(dir / "c.ini", "[\xE5\xBD\xAD\x41]\r\nnote=\xC8");  // a truncated character
  IniFile ini(dir / "c.ini");
  ASSERT_EQ(ini.sections(), std::vector<std::string>{name});
  ASSERT_TRUE(ini.deleteKey(name, "note").ok);
  EXPECT_EQ(readBytes(dir / "c.ini"), "\xEF\xBB\xBF[" + name + "]\r\n");
  EXPECT_EQ(ini.sections(), std::vector<std::string>{name});
  EXPECT_EQ(IniFile(dir / "c.ini").sections(), std::vector<std::string>{name});  // next start
  ASSERT_TRUE(ini.writeInteger(name, "李四", 2).ok);
  EXPECT_EQ(ini.sections(), std::vector<std::string>{name});
  EXPECT_EQ(ini.readInteger(name, "李四", 0), 2);
  // A change made by someone else is still seen.
  writeBytes(dir / "c.ini", "[1703]\r\n王五=3\r\n");
  EXPECT_EQ(ini.sections(), std::vector<std::string>{"1703"});
}

TEST(IniFile, BadFilesGiveDefaultsAndKeepTheirData) {
  TempDir dir;
  // NUL bytes only.
  writeBytes(dir / "nul.ini", std::string(4096, '\0'));
  IniFile nul(dir / "nul.ini");
  EXPECT_EQ(nul.readInteger("info", "fontsize", 22), 22);
  // Empty file.
  writeBytes(dir / "empty.ini", "");
  EXPECT_EQ(IniFile(dir / "empty.ini").readString("info", "x", "d"), "d");
  // Mixed line endings and a truncated multi-byte character at the end.
  writeBytes(dir / "mixed.ini", "[s]\na=1\r\nb=2\rc=3\r\n[t]\r\nname=\xD5\xC5\xC8");
  IniFile mixed(dir / "mixed.ini");
  EXPECT_EQ(mixed.readInteger("s", "a", 0), 1);
  EXPECT_EQ(mixed.readInteger("s", "b", 0), 2);
  EXPECT_EQ(mixed.readInteger("s", "c", 0), 3);
  EXPECT_EQ(mixed.readString("t", "name", ""), "张\xEF\xBF\xBD");
  // Writing to it keeps the other entries.
  ASSERT_TRUE(mixed.writeInteger("s", "b", 5).ok);
  EXPECT_EQ(mixed.readInteger("s", "a", 0), 1);
  EXPECT_EQ(mixed.readInteger("s", "c", 0), 3);
  EXPECT_EQ(mixed.readInteger("s", "b", 0), 5);
}

TEST(IniFile, LargeFileKeepsAllEntries) {
  TempDir dir;
  std::string text = "[big]\r\n";
  // About 50 MB of keys.
  const int n = 2'000'000;
  text.reserve(static_cast<size_t>(n) * 26);
  for (int i = 0; i < n; ++i) text += "key" + std::to_string(i) + "=value_______" + "\r\n";
  writeBytes(dir / "big.ini", text);
  IniFile ini(dir / "big.ini");
  EXPECT_EQ(ini.readString("big", "key1999999", ""), "value_______");
  EXPECT_EQ(ini.readString("big", "KEY0", ""), "value_______");
}

TEST(IniFile, WriteIntoUnwritableFolderReportsFailure) {
  IniFile ini("/proc/definitely/not/here.ini");
  const auto r = ini.writeInteger("s", "k", 1);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace

// A settings file that exists but cannot be read (locked by another program, a failing stick)
// reads as defaults, and no write may replace it: the next write would otherwise leave a file
// holding only that one key.
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver) {
  TempDir dir;
  const auto path = dir / "lessontimer.ini";
  const std::string original = common::toLegacy(kSample);
  writeBytes(path, original);
  using Write = std::function<common::IoResult(IniFile&)>;
  const std::pair<const char*, Write> writes[] = {
      {"writeBool", [](IniFile& f) { return f.writeBool("info", "fhide", true); }},
      {"writeString", [](IniFile& f) { return f.writeString("new", "key", "v"); }},
      {"writeMany", [](IniFile& f) { return f.writeMany({{"info", "top", "5"}}); }},
      {"eraseSection", [](IniFile& f) { return f.eraseSection("autotime"); }},
      {"deleteKey", [](IniFile& f) { return f.deleteKey("info", "fontname"); }},
  };
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    IniFile ini(path);
    {
      testing_util::ScopedReadFault fault({path});
      EXPECT_EQ(ini.readInteger("info", "fontsize", 7), 7);
      const common::IoResult state = ini.readResult();
      EXPECT_FALSE(state.ok);
      EXPECT_NE(state.error.find("另一个程序"), std::string::npos);
      const common::IoResult r = write(ini);
      EXPECT_FALSE(r.ok);
      EXPECT_NE(r.error.find("没有写入"), std::string::npos) << r.error;
      EXPECT_EQ(readBytes(path), original);
    }
    // Once the file can be read again it is read and written as usual.
    EXPECT_TRUE(ini.readResult().ok);
    EXPECT_EQ(ini.readInteger("info", "fontsize", 7), 22);
    EXPECT_TRUE(write(ini).ok);
    writeBytes(path, original);
  }
}

TEST(IniFile, AMissingFileReadsAsSuccessAndIsCreatedOnWrite) {
  TempDir dir;
  IniFile ini(dir / "new.ini");
  EXPECT_TRUE(ini.readResult().ok);
  EXPECT_TRUE(ini.writeBool("info", "fhide", true).ok);
  EXPECT_EQ(readBytes(dir / "new.ini"), "[info]\r\nfhide=1\r\n");
}
