// The picture folder's photo lists, read off the caller's thread: the last good list holds while
// a listing runs, when the folder cannot be listed and when it does not answer in time.
#include "examcountdown/photo_folders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../common/blocking_folder_access.h"
#include "../common/temp_dir.h"
#include "examcountdown/photos.h"

namespace {

using namespace std::chrono_literals;
using examcountdown::PhotoDeck;
using examcountdown::PhotoFolders;
using testing_util::BlockingFolderAccess;
using testing_util::Mailbox;
using testing_util::TempDir;
using testing_util::writeBytes;

struct Heard {
  std::vector<std::string> names;
  bool fresh = false;
  bool came = false;
};

class PhotoFoldersTest : public ::testing::Test {
 protected:
  PhotoFoldersTest() {
    writeBytes(dir / "b.jpg", "x");
    writeBytes(dir / "a.JPEG", "x");
    writeBytes(dir / "notes.txt", "x");
  }
  // Refreshes and delivers; the answer as names.
  Heard refresh(const std::filesystem::path& folder) {
    Heard h;
    folders.refresh(folder, [&h](const PhotoFolders::Files& files, bool fresh) {
      for (const auto& f : files) h.names.push_back(f.filename().string());
      h.fresh = fresh;
      h.came = true;
    });
    while (!h.came) {
      if (mailbox.deliver() == 0) break;
    }
    return h;
  }
  static std::vector<std::string> names(const PhotoFolders::Files& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.filename().string());
    return out;
  }
  void waitIdle() {
    for (int i = 0; i < 500 && folders.busy(); ++i) std::this_thread::sleep_for(10ms);
  }

  TempDir dir;
  std::shared_ptr<BlockingFolderAccess> access = std::make_shared<BlockingFolderAccess>();
  Mailbox mailbox;
  PhotoFolders folders{access, mailbox.post(), 150ms};
};

TEST_F(PhotoFoldersTest, ListsThePhotosByNameAndKeepsThem) {
  EXPECT_TRUE(folders.known(dir.path()).empty());
  const Heard h = refresh(dir.path());
  ASSERT_TRUE(h.came);
  EXPECT_TRUE(h.fresh);
  EXPECT_EQ(h.names, (std::vector<std::string>{"a.JPEG", "b.jpg"}));
  EXPECT_EQ(names(folders.known(dir.path())), h.names);
}

TEST_F(PhotoFoldersTest, LastGoodListHoldsWhenTheFolderStopsAnswering) {
  ASSERT_TRUE(refresh(dir.path()).fresh);
  writeBytes(dir / "c.jpg", "x");
  access->hold();
  const auto before = std::chrono::steady_clock::now();
  const Heard late = refresh(dir.path());  // answered by the time limit
  EXPECT_GE(std::chrono::steady_clock::now() - before, 150ms);
  ASSERT_TRUE(late.came);
  EXPECT_FALSE(late.fresh);
  EXPECT_EQ(late.names, (std::vector<std::string>{"a.JPEG", "b.jpg"}));
  // Still blocked: the next refresh answers at once with the same list, and asks nothing.
  const Heard busy = refresh(dir.path());
  EXPECT_FALSE(busy.fresh);
  EXPECT_EQ(busy.names, late.names);
  EXPECT_EQ(access->calls(), 2);  // the first listing and the blocked one

  access->release();
  waitIdle();
  const Heard back = refresh(dir.path());  // the server answers again: the new photo joins
  EXPECT_TRUE(back.fresh);
  EXPECT_EQ(back.names, (std::vector<std::string>{"a.JPEG", "b.jpg", "c.jpg"}));
}

TEST_F(PhotoFoldersTest, FolderThatCannotBeListedKeepsItsLastList) {
  const auto folder = dir.path() / "stick";
  std::filesystem::create_directories(folder);
  writeBytes(folder / "p.jpg", "x");
  ASSERT_TRUE(refresh(folder).fresh);
  std::filesystem::remove_all(folder);  // the stick pulled out
  const Heard h = refresh(folder);
  EXPECT_FALSE(h.fresh);
  EXPECT_EQ(h.names, std::vector<std::string>{"p.jpg"});
  // Another folder has lists of its own.
  EXPECT_TRUE(refresh(dir.path() / "never").names.empty());
}

TEST_F(PhotoFoldersTest, FolderCheckAnswersYesNoOrNothingInTime) {
  struct Case {
    std::filesystem::path path;
    bool hold;
    std::optional<bool> expected;
  };
  writeBytes(dir / "file", "x");
  const std::vector<Case> cases = {
      {dir.path(), false, true},
      {dir.path() / "missing", false, false},
      {dir / "file", false, false},
      {dir.path(), true, std::nullopt},
  };
  for (const Case& c : cases) {
    if (c.hold) access->hold();
    std::optional<std::optional<bool>> heard;
    folders.checkFolder(c.path, [&heard](std::optional<bool> there) { heard = there; });
    while (!heard && mailbox.deliver() > 0) {
    }
    ASSERT_TRUE(heard.has_value()) << c.path;
    EXPECT_EQ(*heard, c.expected) << c.path;
    access->release();
    waitIdle();
  }
}

TEST(PhotoDeckMove, MovesToAListedFileOnly) {
  PhotoDeck deck;
  deck.setFiles({"a.jpg", "b.jpg", "c.jpg"});
  EXPECT_TRUE(deck.moveTo("c.jpg"));
  EXPECT_EQ(deck.index(), 2);
  EXPECT_FALSE(deck.moveTo("d.jpg"));
  EXPECT_EQ(deck.index(), 2);
}

}  // namespace
