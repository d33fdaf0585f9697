/*
 * Follows slogans from their files to the screen. A category number picks a file, loadSlogans
 * turns its bytes into lines, SloganDeck steps through them, and wallpaperSloganText cuts the
 * chosen line into padded pieces separated by \r. The last tests leave the temporary folders and
 * check the slogan files and pictures that ship with the program, whose folder is set at build
 * time.
 */
#include "examcountdown/slogans.h"

#include <gtest/gtest.h>

#include <deque>

#include "../common/temp_dir.h"
#include "common/text_codec.h"
#include "examcountdown/photos.h"
#include "../common/scripted_random.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

using namespace examcountdown;

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A slogan is cut after a sentence mark, Chinese or ASCII, or at a #, which itself is dropped.
// Each piece gets three spaces in front and two behind. The space after an ASCII mark is kept, so
// "Dream big?" starts with four. A mark at the very end opens no empty piece. Long pieces are
// wrapped and padded only at their outer ends: 45 Chinese characters become 21 + 21 + 3, and 50
// Latin letters 41 + 9.
TEST(SloganText, CutsAtMarksAndWrapsLongSegments) {
  struct Case {
    const char* what;
    std::string slogan;
    std::string text;
  };
  const Case cases[] = {
      {"two sentences", "卧薪尝胆奋战百日瞄准重点高中；破釜沉舟吃苦三月当圆升学好梦。",
       "   卧薪尝胆奋战百日瞄准重点高中；  \r   破釜沉舟吃苦三月当圆升学好梦。  "},
      {"hash between phrases", "天道酬勤#自强不息", "   天道酬勤  \r   自强不息  "},
      {"hash at the end", "天道酬勤#", "   天道酬勤  "},
      {"no mark", "Practice makes perfect", "   Practice makes perfect  "},
      {"ascii marks", "Work hard! Dream big? Yes; go",
       "   Work hard!  \r    Dream big?  \r    Yes;  \r    go  "},
      {"empty", "", ""},
      {"45 characters wrap 21 21 3", repeat("学", 45),
       "   " + repeat("学", 21) + "\r" + repeat("学", 21) + "\r" + repeat("学", 3) + "  "},
      {"30 characters stay whole", repeat("学", 30), "   " + repeat("学", 30) + "  "},
      {"latin wraps at 41", repeat("a", 50),
       "   " + repeat("a", 41) + "\r" + repeat("a", 9) + "  "},
  };
  for (const Case& c : cases) EXPECT_EQ(wallpaperSloganText(c.slogan), c.text) << c.what;
}

// The cap bounds the work for an absurd line: 30 lines of 21 characters keep 630 of the 100000,
// and the rest is dropped.
TEST(SloganText, AHundredThousandCharacterLineStopsAtThirtyLines) {
  const std::vector<std::string> lines = wrapSegment(repeat("长", 100000));
  ASSERT_EQ(lines.size(), 30u);
  for (const std::string& l : lines) EXPECT_EQ(l, repeat("长", 21));
}

TEST(SloganFiles, LoadInAnyEncodingAndTolerateHugeAndEmptyFiles) {
  TempDir dir;
  writeBytes(dir / "slogan1.txt", common::toLegacy("天道酬勤\r\n自强不息\r\n"));
  writeBytes(dir / "slogan2.txt",
             "\xEF\xBB\xBF"
             "学无止境\r\n");                                           // Notepad UTF-8 with BOM
  writeBytes(dir / "slogan3.txt", "学海无涯苦作舟\n书山有路勤为径\n");  // UTF-8 without BOM, LF
  writeBytes(dir / "slogan4.txt", "");
  writeBytes(dir / "slogan5.txt", common::toLegacy(repeat("长", 100000) + "\r\n短\r\n"));
  // The line end after the last slogan does not produce an empty entry.
  EXPECT_EQ(loadSlogans(dir.path(), 1).lines, (std::vector<std::string>{"天道酬勤", "自强不息"}));
  EXPECT_EQ(loadSlogans(dir.path(), 2).lines, (std::vector<std::string>{"学无止境"}));
  EXPECT_EQ(loadSlogans(dir.path(), 3).lines,
            (std::vector<std::string>{"学海无涯苦作舟", "书山有路勤为径"}));
  const SloganLoad empty = loadSlogans(dir.path(), 4);
  EXPECT_TRUE(empty.result.ok);
  EXPECT_TRUE(empty.lines.empty());
  const SloganLoad huge = loadSlogans(dir.path(), 5);
  ASSERT_EQ(huge.lines.size(), 2u);
  // Loading does not shorten a line: 100000 characters of 3 UTF-8 bytes each. Cutting is left to
  // the code that displays it.
  EXPECT_EQ(huge.lines[0].size(), 300000u);
  // A missing file counts as an empty list and not as an error.
  const SloganLoad missing = loadSlogans(dir.path(), 6);
  EXPECT_TRUE(missing.result.ok);
  EXPECT_TRUE(missing.lines.empty());
}

TEST(SloganFiles, MissingFilesAreCreatedEmptyAndExistingOnesKept) {
  TempDir dir;
  // One file with content exists beforehand, to show that creating the others does not empty it.
  writeBytes(dir / "slogan2.txt", "keep\r\n");
  ensureSloganFiles(dir.path());
  for (int c = 1; c <= 6; ++c) {
    EXPECT_TRUE(std::filesystem::exists(sloganFile(dir.path(), c))) << c;
  }
  EXPECT_EQ(readBytes(dir / "slogan1.txt"), "");
  EXPECT_EQ(readBytes(dir / "slogan2.txt"), "keep\r\n");
}

TEST(SloganCategories, CaptionsOfDialogAndMenu) {
  // Dialog and menu may name the same category differently, as category 5 shows, so the two
  // captions cannot be swapped.
  EXPECT_EQ(categoryCaption(5), "诗词精选");
  EXPECT_EQ(categoryMenuCaption(5), "唐诗宋词");
  EXPECT_EQ(categoryCaption(6), "英语名言");
  EXPECT_EQ(categoryMenuCaption(6), "");
  EXPECT_EQ(categoryCaption(4), "其它");
}

using Fixed = testing_util::ScriptedRandom;

TEST(SloganDeck, MovesWrapAroundAndDoNothingOnAnEmptyList) {
  SloganDeck deck;
  // Scripted draws: the pick from three lines below lands on index 1, the pick from a single line
  // on index 0.
  Fixed random({1, 0});
  EXPECT_FALSE(deck.next());
  EXPECT_FALSE(deck.previous());
  EXPECT_FALSE(deck.random(random));
  EXPECT_EQ(deck.current(), nullptr);

  deck.setLines({"a", "b", "c"});
  EXPECT_TRUE(deck.previous());  // before the first comes the last
  EXPECT_EQ(*deck.current(), "c");
  EXPECT_TRUE(deck.next());  // after the last comes the first
  EXPECT_EQ(*deck.current(), "a");
  EXPECT_TRUE(deck.random(random));
  EXPECT_EQ(deck.index(), 1);
  // Valid indices for three lines are 0 to 2. A refused select reports false.
  EXPECT_FALSE(deck.select(3));
  EXPECT_TRUE(deck.select(2));
  deck.setLines({"x"});  // a shorter list: back to the first
  EXPECT_EQ(*deck.current(), "x");
  EXPECT_TRUE(deck.random(random));
  EXPECT_EQ(deck.index(), 0);
}

TEST(SloganMenu, LongSlogansAreCutForTheMenu) {
  EXPECT_EQ(menuItemText("短句"), "短句");
  // The limit counts characters and not bytes, so no character is split, and the ellipsis comes on
  // top of the five.
  EXPECT_EQ(menuItemText(repeat("长", 100), 5), repeat("长", 5) + "…");
}

}  // namespace

namespace {

TEST(ShippedData, SloganFilesAreGbkWithCrLfAndTwentyLinesEach) {
  const std::filesystem::path data = JT_SHIPPED_DATA_DIR;
  for (int c = 1; c <= 6; ++c) {
    const std::string bytes = readBytes(examcountdown::sloganFile(data, c));
    // Stops the test on an empty file, because taking the last two bytes further down would throw.
    ASSERT_FALSE(bytes.empty()) << c;
    // No byte-order mark and, for the Chinese categories, not UTF-8: the legacy code page.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << c;
    // Category 6 is English, and plain ASCII is valid UTF-8 as well, so this check could not tell
    // the encodings apart there.
    if (c < 6) {
      EXPECT_FALSE(common::isValidUtf8(bytes)) << c;
    }
    // Every line ends in CR LF.
    size_t lf = 0, crlf = 0;
    // Counts the line feeds and those preceded by a carriage return. Equal totals mean that no
    // bare LF is left.
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      ++lf;
      if (i > 0 && bytes[i - 1] == '\r') ++crlf;
    }
    EXPECT_EQ(lf, crlf) << c;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << c;
    const auto load = examcountdown::loadSlogans(data, c);
    EXPECT_GE(load.lines.size(), 20u) << c;
    for (const std::string& line : load.lines) {
      EXPECT_FALSE(line.empty()) << c;
      // U+FFFD is what decoding puts in place of bytes it cannot convert, so finding it would mean
      // a damaged character in the file.
      EXPECT_EQ(line.find("\xEF\xBF\xBD"), std::string::npos) << c << ": " << line;  // U+FFFD
    }
  }
}

TEST(ShippedData, BackgroundPicturesAreScreenSizedPhotos) {
  const auto photos =
      examcountdown::listPhotos(std::filesystem::path(JT_SHIPPED_DATA_DIR) / "wallpaper");
  ASSERT_GE(photos.size(), 2u);
  for (const auto& p : photos) {
    // Decoding is asked for a half-size picture, yet sourceSize must still report the size of the
    // file itself.
    const examcountdown::DecodedPhoto d = examcountdown::decodePhoto(p, {960, 540});
    EXPECT_FALSE(d.image.isNull()) << p;
    EXPECT_EQ(d.sourceSize, QSize(1920, 1080)) << p;
  }
}

}  // namespace
