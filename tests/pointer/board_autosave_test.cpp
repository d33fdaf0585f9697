/*
 * Checks the automatic saving of board pictures: how a free file name is chosen, which old
 * pictures are deleted, and the whole save that does both around writing a JPEG. Each test works
 * in a temporary folder, sets modification times by hand because pruning goes by age, and then
 * compares the names left on disk. A save reports through its outcome: a result with an error
 * text, and the path written, which stays empty when no picture was saved.
 */
#include "pointer/board_autosave.h"

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "common/picture_file.h"

using namespace pointer;
namespace fs = std::filesystem;

namespace {

// Goes through UTF-8 because the expected names are UTF-8 literals; on Windows a path's narrow
// string would use the system code page.
std::string nameOf(const fs::path& p) { return common::pathToUtf8(p.filename()); }

void touch(const fs::path& p, fs::file_time_type when) {
  // The stream is a temporary, so it is closed at the end of this statement. Were it still open, a
  // later flush could replace the time set below.
  std::ofstream(p, std::ios::binary) << "x";
  fs::last_write_time(p, when);
}

// A set, because directory iteration has no fixed order. Subfolders are listed too, but not
// entered.
std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(nameOf(e.path()));
  return names;
}

QImage drawing() {
  QImage img(320, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 96; y < 104; ++y)  // 8 pixels wide, as a pen stroke: clear after JPEG's blur
    for (int x = 20; x < 300; ++x) img.setPixel(x, y, qRgb(255, 0, 0));
  return img;
}

}  // namespace

TEST(BoardAutoSave, FileNameIsTheProposedNameWithoutClashes) {
  testing_util::TempDir dir;
  const QString proposed = QString::fromStdString(
      common::proposedPictureName("1703", "数学", common::DateTime{2026, 12, 15, 8, 5, 9, 2}));
  struct Case {
    const char* proposed;
    std::vector<const char*> existing;
    const char* expected;
  };
  const Case cases[] = {
      {"1703班 数学 2026年12月15日8时5分9秒", {}, "1703班 数学 2026年12月15日8时5分9秒.jpg"},
      // A second stop within the same second.
      {"1703班 数学 2026年12月15日8时5分9秒", {"1703班 数学 2026年12月15日8时5分9秒.jpg"},
       "1703班 数学 2026年12月15日8时5分9秒 (2).jpg"},
      {"a", {"a.jpg", "a (2).jpg"}, "a (3).jpg"},
      // Characters a file name cannot hold, from a class or subject name.
      {"3/4班 语:文 1时", {}, "3_4班 语_文 1时.jpg"},
      {"  ", {}, "板书.jpg"},
  };
  // Ties the first literal to the name the program really proposes, so the table cannot drift from
  // that format.
  EXPECT_EQ(proposed.toStdString(), cases[0].proposed);
  for (const Case& c : cases) {
    // Start each case with an empty folder, or files from an earlier case could count as clashes.
    fs::remove_all(dir.path() / "f");
    fs::create_directories(dir.path() / "f");
    for (const char* e : c.existing) touch(dir.path() / "f" / common::pathFromUtf8(e), fs::file_time_type::clock::now());
    EXPECT_EQ(nameOf(autoSavePath(dir.path() / "f", QString::fromUtf8(c.proposed))), c.expected)
        << c.proposed;
  }
}

TEST(BoardAutoSave, PruningKeepsTheNewestPicturesAndOtherFiles) {
  struct Case {
    int pictures;
    int keep;
    int expectRemoved;
  };
  // With 5 pictures and 3 to keep, the 2 oldest go; at or under the limit none go, and a limit of
  // 0 removes them all.
  const Case cases[] = {{5, 3, 2}, {3, 3, 0}, {2, 3, 0}, {4, 0, 4}, {kAutoSaveKeep + 3, kAutoSaveKeep, 3}};
  for (const Case& c : cases) {
    testing_util::TempDir dir;
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1000);
    // Picture i is i minutes old counted from the oldest; names run against the age so that
    // the order by name would pick the wrong ones.
    for (int i = 0; i < c.pictures; ++i) {
      // Odd pictures get an upper-case extension, which must count as a picture too.
      const std::string name = "p" + std::to_string(10000 - i) + (i % 2 ? ".JPG" : ".jpg");
      touch(dir.path() / name, base + std::chrono::minutes(i));
    }
    touch(dir.path() / "notes.txt", base);  // older than all, not a picture
    // A folder with a picture's name, newer than the pictures: if counted, it would take a place
    // and one picture too many would go.
    fs::create_directories(dir.path() / "folder.jpg");
    EXPECT_EQ(pruneAutoSaves(dir.path(), c.keep), c.expectRemoved) << c.pictures << " " << c.keep;
    const std::set<std::string> left = filesIn(dir.path());
    for (int i = 0; i < c.pictures; ++i) {
      const std::string name = "p" + std::to_string(10000 - i) + (i % 2 ? ".JPG" : ".jpg");
      EXPECT_EQ(left.count(name), i >= c.expectRemoved ? 1u : 0u) << name;
    }
    EXPECT_EQ(left.count("notes.txt"), 1u);
    EXPECT_EQ(left.count("folder.jpg"), 1u);
  }
}

TEST(BoardAutoSave, WritesAJpegIntoANewFolderAndPrunesIt) {
  testing_util::TempDir dir;
  const fs::path folder = dir.path() / "data" / common::pathFromUtf8(kAutoSaveFolder);
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(5);
  const AutoSaveOutcome first = autoSaveBoard(drawing(), folder, "1703班 数学 1时", 2);
  ASSERT_TRUE(first.result.ok) << first.result.error;
  EXPECT_EQ(nameOf(first.path), "1703班 数学 1时.jpg");
  const QImage back(QString::fromStdString(common::pathToUtf8(first.path)));
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.size(), QSize(320, 200));
  const QColor line = back.pixelColor(150, 100);
  // Bounds instead of exact colours, as JPEG is lossy.
  EXPECT_GT(line.red(), 200);
  EXPECT_LT(line.green(), 80);
  EXPECT_GT(back.pixelColor(150, 50).green(), 230);  // the white page stays white

  // Ages become 5 hours here and 6 for older.jpg. The second save makes three pictures against a
  // limit of 2, so older.jpg goes.
  fs::last_write_time(first.path, old);
  touch(folder / "older.jpg", old - std::chrono::hours(1));
  const AutoSaveOutcome second = autoSaveBoard(drawing(), folder, "1703班 数学 1时", 2);
  ASSERT_TRUE(second.result.ok);
  EXPECT_EQ(nameOf(second.path), "1703班 数学 1时 (2).jpg");
  EXPECT_EQ(filesIn(folder), (std::set<std::string>{"1703班 数学 1时.jpg", "1703班 数学 1时 (2).jpg"}));
}

TEST(BoardAutoSave, NothingDrawnWritesNothingAndAFailureSaysWhy) {
  testing_util::TempDir dir;
  const AutoSaveOutcome none = autoSaveBoard(QImage(), dir.path() / "板书", "x");
  EXPECT_TRUE(none.result.ok);
  // A null image counts as success, so only the empty path tells that nothing was saved.
  EXPECT_TRUE(none.path.empty());
  EXPECT_FALSE(fs::exists(dir.path() / "板书"));

  // The folder's name is taken by a file: nothing is written and the message names the folder.
  touch(dir.path() / "blocked", fs::file_time_type::clock::now());
  const AutoSaveOutcome failed = autoSaveBoard(drawing(), dir.path() / "blocked", "x");
  EXPECT_FALSE(failed.result.ok);
  EXPECT_TRUE(failed.path.empty());
  EXPECT_TRUE(autoSaveFailureText(failed).startsWith("板书没有自动保存："));
  EXPECT_TRUE(autoSaveFailureText(failed).contains("blocked"));
}
