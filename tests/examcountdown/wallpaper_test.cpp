/*
 * Checks how the user's own wallpaper is found, remembered and given back around the countdown
 * picture. A fake desktop holds path, style and tile, while the pictures are real files in
 * temporary folders. The data folder takes wallpaper1.bmp for the composed picture, wallpaper2.bmp
 * for the black fallback, ownwallpaper with the original's extension as a copy, and countdown.ini.
 * The order matters: the own wallpaper has to be remembered before the composed one is applied,
 * since restoring depends on what was stored then.
 */
#include "examcountdown/wallpaper.h"

#include <gtest/gtest.h>

#include <QImage>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "examcountdown/countdown_settings.h"
#include "platform/fake/fake_platform.h"

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

using namespace examcountdown;

std::string utf8(const std::filesystem::path& p) { return common::pathToUtf8(p); }

// A picture inside the data folder is the program's own and must not be taken for the user's, or
// restoring would later bring the countdown back. An empty desktop gives no result either.
TEST(Wallpaper, OwnWallpaperIsOneOutsideTheDataFolder) {
  TempDir data, home;
  writeBytes(home / "beach.jpg", "x");
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(data / "wallpaper1.bmp"), "2", "0"};
  EXPECT_FALSE(findOldWallpaper(desk, data.path()));
  desk.wallpaper = {utf8(home / "beach.jpg"), "10", "1"};
  const auto own = findOldWallpaper(desk, data.path());
  ASSERT_TRUE(own);
  EXPECT_EQ(own->path, utf8(home / "beach.jpg"));
  desk.wallpaper = {};
  EXPECT_FALSE(findOldWallpaper(desk, data.path()));
  // Finding only reads: nothing was set on the desktop.
  EXPECT_TRUE(desk.calls.empty());
}

TEST(Wallpaper, ShowStepTakesOverTheOwnWallpaperWithItsStyle) {
  TempDir data, home;
  writeBytes(home / "beach.jpg", "x");
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(home / "beach.jpg"), "10", "1"};
  CountdownSettings s;
  // Fills the settings in memory and writes them to countdown.ini in one step. The separate load
  // below proves the second part.
  takeOverOldWallpaper(desk, data.path(), s);
  EXPECT_EQ(s.oldwallpaper, utf8(home / "beach.jpg"));
  const CountdownSettings stored = loadCountdownSettings(data.path(), 800, 600);
  EXPECT_EQ(stored.oldwallpaper, s.oldwallpaper);
  EXPECT_EQ(stored.oldwallpaperstyle, "10");
  EXPECT_EQ(stored.oldwallpapertile, "1");

  // Later our own picture is the wallpaper: the stored one stays while its file exists ...
  desk.wallpaper = {utf8(data / "wallpaper1.bmp"), "2", "0"};
  takeOverOldWallpaper(desk, data.path(), s);
  EXPECT_EQ(s.oldwallpaper, utf8(home / "beach.jpg"));
  // ... and is forgotten once the file is gone.
  std::filesystem::remove(home / "beach.jpg");
  // The desktop shows the program's picture and the stored file no longer exists, so there is
  // nothing left to give back.
  takeOverOldWallpaper(desk, data.path(), s);
  EXPECT_TRUE(s.oldwallpaper.empty());
}

TEST(Wallpaper, RestoreGivesTheOwnWallpaperBackWithItsStyle) {
  TempDir data, home;
  writeBytes(home / "beach.jpg", "x");
  platform::FakePlatform desk;
  CountdownSettings s;
  s.oldwallpaper = utf8(home / "beach.jpg");
  s.oldwallpaperstyle = "10";
  s.oldwallpapertile = "0";
  // Path, style and tile are set together, because the picture alone would come back with the
  // layout of the countdown.
  ASSERT_TRUE(restoreWallpaper(desk, data.path(), s).ok);
  EXPECT_EQ(desk.wallpaper.path, s.oldwallpaper);
  EXPECT_EQ(desk.wallpaper.style, "10");
  EXPECT_EQ(desk.wallpaper.tile, "0");
}

TEST(Wallpaper, RestoreWithoutAnOwnWallpaperSetsTheBlackPicture) {
  TempDir data;
  platform::FakePlatform desk;
  CountdownSettings s;
  s.oldwallpaper = utf8(data / "gone.jpg");  // no such file
  // A stored path whose file does not exist is treated like none. The black picture is then
  // written into the data folder and set instead.
  ASSERT_TRUE(restoreWallpaper(desk, data.path(), s).ok);
  EXPECT_EQ(desk.wallpaper.path, utf8(data / "wallpaper2.bmp"));
  EXPECT_EQ(desk.wallpaper.style, "2");
  const std::string bmp = readBytes(data / "wallpaper2.bmp");
  ASSERT_EQ(bmp, blackFallbackBitmap());
  // Byte 28 is the low byte of the bit count in a BMP header: 14 bytes of file header plus 14 into
  // the info header. 4 bits per pixel make 16 colours.
  EXPECT_EQ(bmp[28], 4);  // 16 colours
  // Decoded with Qt as an independent check that the bytes form a readable picture.
  const QImage image = QImage::fromData(QByteArray::fromStdString(bmp), "BMP");
  ASSERT_EQ(image.size(), QSize(25, 21));
  EXPECT_EQ(image.pixelColor(12, 10), QColor(Qt::black));
}

TEST(Wallpaper, ComposedPictureIsWrittenThenSetStretched) {
  TempDir data;
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(10, 20, 30));
  // Saving and applying are separate steps: this one writes the file, and applyComposedWallpaper
  // below hands its path to the desktop.
  ASSERT_TRUE(saveComposedWallpaper(picture, data.path()).ok);
  const QImage back(QString::fromStdString(utf8(data / "wallpaper1.bmp")), "BMP");
  EXPECT_EQ(back.size(), QSize(320, 200));
  // BMP stores the pixels without loss, so the colour can be compared exactly.
  EXPECT_EQ(back.pixelColor(5, 5), QColor(10, 20, 30));
  platform::FakePlatform desk;
  ASSERT_TRUE(applyComposedWallpaper(desk, data.path()).ok);
  EXPECT_EQ(desk.wallpaper.path, utf8(data / "wallpaper1.bmp"));
  EXPECT_EQ(desk.wallpaper.style, "2");
  EXPECT_EQ(desk.wallpaper.tile, "0");
  // A null image is refused instead of being written as an empty file.
  EXPECT_FALSE(saveComposedWallpaper(QImage(), data.path()).ok);
}

TEST(Wallpaper, AFailedSaveKeepsTheLastPicture) {
  TempDir data;
  QImage picture(32, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(saveComposedWallpaper(picture, data.path()).ok);
  const std::string before = readBytes(data / "wallpaper1.bmp");
  // The target folder does not exist, so the save has to report failure, and the picture saved
  // before must keep its bytes.
  EXPECT_FALSE(saveComposedWallpaper(picture, data / "no such folder").ok);
  EXPECT_EQ(readBytes(data / "wallpaper1.bmp"), before);
}

// What a run that was killed right after setting the countdown leaves behind is enough to give
// the teacher's wallpaper back: countdown.ini and the copy in the data folder.
TEST(RememberedWallpaper, SurvivesAKillAndComesBackWithItsStyle) {
  TempDir data, home;
  // The content is no real JPEG. The copy is made byte for byte, so plain text is enough to
  // recognise it.
  writeBytes(home / "beach.jpg", "teacher's beach");
  {
    // The inner block stands for the run that gets killed. Its desktop object ends with it, and
    // only the files in the two folders carry over.
    platform::FakePlatform desk;
    desk.wallpaper = {utf8(home / "beach.jpg"), "10", "1"};
    ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
    // Remembering only reads the desktop.
    EXPECT_TRUE(desk.calls.empty());
    ASSERT_TRUE(applyComposedWallpaper(desk, data.path()).ok);
    // Killed here: nothing of this run's memory is left.
  }
  EXPECT_EQ(readBytes(data / "ownwallpaper.jpg"), "teacher's beach");
  // A new desktop object plays the next run, which finds the countdown picture still set.
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(data / "wallpaper1.bmp"), "2", "0"};
  EXPECT_TRUE(showsComposedWallpaper(desk, data.path()));
  // A second renewal while the countdown is on the desktop keeps what was remembered.
  ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
  const platform::Wallpaper own = rememberedWallpaper(data.path());
  EXPECT_EQ(own.path, utf8(home / "beach.jpg"));
  // The original file still holds the remembered picture, so its own path is set and not that of
  // the copy.
  ASSERT_TRUE(restoreWallpaper(desk, data.path(), own).ok);
  EXPECT_EQ(desk.wallpaper.path, utf8(home / "beach.jpg"));
  EXPECT_EQ(desk.wallpaper.style, "10");
  EXPECT_EQ(desk.wallpaper.tile, "1");
  EXPECT_FALSE(showsComposedWallpaper(desk, data.path()));
}

// Windows may name its own transcoded copy of the wallpaper, a file without an extension that
// it overwrites with the countdown picture once the countdown is set.
TEST(RememberedWallpaper, ComesFromTheCopyWhenItsFileNoLongerHoldsIt) {
  TempDir data, themes;
  // FF D8 FF is how a JPEG begins. The file has no extension, so the copy's .jpg has to come from
  // its content.
  const std::string jpeg = "\xFF\xD8\xFF\xE0 teacher's photo";
  writeBytes(themes / "TranscodedWallpaper", jpeg);
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(themes / "TranscodedWallpaper"), "6", "0"};
  ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
  ASSERT_TRUE(applyComposedWallpaper(desk, data.path()).ok);
  // Path and name stay the same and only the content changes, so checking that the file exists
  // would not be enough to notice it.
  writeBytes(themes / "TranscodedWallpaper", "\xFF\xD8\xFF\xE0 the countdown");
  ASSERT_TRUE(restoreWallpaper(desk, data.path(), rememberedWallpaper(data.path())).ok);
  // The file no longer matches what was remembered, so the copy is set, still with the remembered
  // style.
  EXPECT_EQ(desk.wallpaper.path, utf8(data / "ownwallpaper.jpg"));
  EXPECT_EQ(desk.wallpaper.style, "6");
  EXPECT_EQ(readBytes(data / "ownwallpaper.jpg"), jpeg);
  // Gone altogether: the copy still gives it back.
  std::filesystem::remove(themes / "TranscodedWallpaper");
  desk.wallpaper = {utf8(data / "wallpaper1.bmp"), "2", "0"};
  // The remembered data are read from disk again, and restoring works a second time even though
  // the original file is gone.
  ASSERT_TRUE(restoreWallpaper(desk, data.path(), rememberedWallpaper(data.path())).ok);
  EXPECT_EQ(desk.wallpaper.path, utf8(data / "ownwallpaper.jpg"));
}

TEST(RememberedWallpaper, ANewWallpaperOfTheTeacherReplacesTheOldOne) {
  TempDir data, home;
  writeBytes(home / "beach.jpg", "beach");
  writeBytes(home / "hills.png", "\x89PNG hills");
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(home / "beach.jpg"), "10", "0"};
  ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
  // The teacher chose another picture while the countdown ran; the next renewal keeps that one.
  desk.wallpaper = {utf8(home / "hills.png"), "2", "1"};
  ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
  // Whatever foreign picture is on the desktop at a renewal becomes the remembered one, with its
  // own style and tile.
  EXPECT_EQ(rememberedWallpaper(data.path()).path, utf8(home / "hills.png"));
  EXPECT_EQ(rememberedWallpaper(data.path()).tile, "1");
  // The new copy has another extension and would not overwrite the old one, so the old copy has to
  // be removed.
  EXPECT_FALSE(std::filesystem::exists(data / "ownwallpaper.jpg"));
  EXPECT_EQ(readBytes(data / "ownwallpaper.png"), "\x89PNG hills");
  // The same picture edited in place: its copy follows.
  writeBytes(home / "hills.png", "\x89PNG hills in spring");
  // The path is unchanged here, so a renewal must look at the content and not skip the copy
  // because the name is already known.
  ASSERT_TRUE(rememberOwnWallpaper(desk, data.path()).ok);
  EXPECT_EQ(readBytes(data / "ownwallpaper.png"), "\x89PNG hills in spring");
}

TEST(RememberedWallpaper, ACopyThatCannotBeWrittenLeavesTheDesktopAsItIs) {
  TempDir data, home;
  writeBytes(home / "beach.jpg", "beach");
  // Something in the way of the copy (a folder of that name).
  std::filesystem::create_directories(data / "ownwallpaper.jpg" / "x");
  // The folder is not empty, so it cannot simply be replaced by a file or removed like one.
  platform::FakePlatform desk;
  desk.wallpaper = {utf8(home / "beach.jpg"), "10", "0"};
  const common::IoResult r = rememberOwnWallpaper(desk, data.path());
  // The caller has to stop at this failure and leave the desktop alone, because setting the
  // countdown now would lose the only wallpaper there is. The message tells the user that the
  // wallpaper was not changed.
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("没有更换壁纸"), std::string::npos) << r.error;
  // Nothing is recorded without a copy, so a later restore does not rely on a picture that was
  // never secured.
  EXPECT_TRUE(rememberedWallpaper(data.path()).path.empty());
}

// The answer depends on the full path and not on the file name: wallpaper1.bmp in another folder
// is a picture of the user's, while a path through x and back is still the composed one.
TEST(RememberedWallpaper, OnlyTheComposedPictureCountsAsTheCountdownOnTheDesktop) {
  TempDir data, home;
  struct Case {
    const char* what;
    std::string path;
    bool composed;
  };
  const Case cases[] = {
      {"the composed picture", utf8(data / "wallpaper1.bmp"), true},
      {"the composed picture, named through a detour", utf8(data / "x" / ".." / "wallpaper1.bmp"),
       true},
      {"the black picture", utf8(data / "wallpaper2.bmp"), false},
      {"the copy of the teacher's own", utf8(data / "ownwallpaper.jpg"), false},
      {"a picture of the teacher's", utf8(home / "wallpaper1.bmp"), false},
      {"no wallpaper", "", false},
  };
  // The folder has to exist for the path through x/.. to lead anywhere on disk. The pictures
  // themselves are not created, as the paths alone decide.
  std::filesystem::create_directories(data / "x");
  for (const Case& c : cases) {
    platform::FakePlatform desk;
    desk.wallpaper = {c.path, "2", "0"};
    EXPECT_EQ(showsComposedWallpaper(desk, data.path()), c.composed) << c.what;
  }
}

}  // namespace
