// Saving the frozen screen: the region's pixels come from the capture, the extension decides
// the format, an existing file is replaced only after a yes, and a failed write is never
// reported as saved (nor does it leave a broken file behind).
#include "tools/capture_save.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"

#ifdef __linux__
#include <sys/resource.h>

#include <csignal>
#endif

using Result = tools::CaptureSaveOutcome::Result;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

// Every pixel differs from its neighbours, so a shifted or mirrored region shows.
QImage patternedScreen(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // Red follows the column, green the row and blue their sum. One step right changes red by 7 and
  // one step down changes green by 11, both modulo 256, so the pattern repeats only after 256
  // pixels.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, (x + y) % 256));
  return img;
}

// Goes through UTF-8 so that Chinese file names reach Qt unchanged.
QString q(const std::filesystem::path& p) { return QString::fromStdString(common::pathToUtf8(p)); }

// Agrees to replace whatever file it is asked about.
const auto kYes = [](const QString&) { return true; };

TEST(CaptureSave, ABmpRegionHoldsExactlyThoseCapturePixels) {
  TempDir dir;
  const QImage screen = patternedScreen(320, 200);
  const QRect region(37, 21, 150, 90);
  const auto out = tools::saveCapture(screen, region, q(dir / "part.bmp"), kYes);
  ASSERT_EQ(out.result, Result::Written) << out.message.toStdString();
  EXPECT_EQ(out.message, "保存成功!  " + q(dir / "part.bmp"));
  const QImage saved(q(dir / "part.bmp"));
  ASSERT_EQ(saved.size(), region.size());
  // BMP loses nothing, so the pixels can be compared exactly. The loaded image may have another
  // pixel format, hence the conversion to the capture's own format first.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen.copy(region));
}

TEST(CaptureSave, ANameWithoutExtensionWritesAJpegOfTheRegionsSize) {
  TempDir dir;
  QImage screen(400, 300, QImage::Format_RGB32);
  // JPEG is lossy. One flat colour keeps its changes small enough for the tolerance of 4 per
  // channel used below.
  screen.fill(qRgb(30, 160, 90));
  const auto out = tools::saveCapture(screen, {10, 20, 123, 45}, q(dir / "1703班 数学"), kYes);
  ASSERT_EQ(out.result, Result::Written) << out.message.toStdString();
  EXPECT_EQ(out.path, q(dir / "1703班 数学.jpg"));
  const std::string bytes = readBytes(dir / "1703班 数学.jpg");
  ASSERT_GE(bytes.size(), 2u);
  // FF D8 opens every JPEG file, so the content is tested and not just the added ".jpg". The casts
  // matter where char is signed, since 0xFF would otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  const QImage saved(out.path);
  ASSERT_EQ(saved.size(), QSize(123, 45));
  const QColor c = saved.pixelColor(60, 22);
  EXPECT_NEAR(c.red(), 30, 4);
  EXPECT_NEAR(c.green(), 160, 4);
  EXPECT_NEAR(c.blue(), 90, 4);
}

TEST(CaptureSave, ARegionReachingPastTheCaptureIsCutAtItsEdge) {
  TempDir dir;
  const QImage screen = patternedScreen(100, 80);
  // The region asks for columns 60 to 159 and rows 50 to 149 of a 100×80 capture, so 40 columns
  // and 30 rows remain.
  const auto out = tools::saveCapture(screen, {60, 50, 100, 100}, q(dir / "edge.bmp"), kYes);
  ASSERT_EQ(out.result, Result::Written);
  const QImage saved(out.path);
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), screen.copy(60, 50, 40, 30));
}

TEST(CaptureSave, AnotherExtensionWritesNothingAndSaysSo) {
  TempDir dir;
  // In "shot.jpg.txt" the last extension decides, so the ".jpg" inside the name does not help.
  for (const char* name : {"shot.png", "shot.gif", "shot.jpg.txt"}) {
    const auto out = tools::saveCapture(patternedScreen(50, 50), {0, 0, 50, 50}, q(dir / name), kYes);
    EXPECT_EQ(out.result, Result::Unsupported) << name;
    EXPECT_TRUE(out.message.contains(".jpg")) << name;
    EXPECT_TRUE(out.message.contains(name)) << name;
  }
  // Looks at the whole folder, so a file saved under a corrected or extended name would be noticed
  // too.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CaptureSave, AnExistingFileIsReplacedOnlyAfterYes) {
  TempDir dir;
  // This text is no picture, so the image size read at the end can only come from the second save.
  writeBytes(dir / "old.bmp", "keep me");
  int asked = 0;
  const auto no = tools::saveCapture(patternedScreen(40, 30), {0, 0, 40, 30}, q(dir / "old.bmp"),
                                     [&](const QString& path) {
                                       ++asked;
                                       EXPECT_EQ(path, q(dir / "old.bmp"));
                                       return false;
                                     });
  EXPECT_EQ(no.result, Result::Declined);
  // Declining is neither a success nor a failure, so there is no text to show.
  EXPECT_TRUE(no.message.isEmpty());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(readBytes(dir / "old.bmp"), "keep me");
  const auto yes = tools::saveCapture(patternedScreen(40, 30), {0, 0, 40, 30}, q(dir / "old.bmp"), kYes);
  EXPECT_EQ(yes.result, Result::Written);
  EXPECT_EQ(QImage(yes.path).size(), QSize(40, 30));
}

TEST(CaptureSave, AFolderThatCannotBeWrittenGivesAFailureNotSuccess) {
  TempDir dir;
  writeBytes(dir / "plain file", "x");
  // A folder that is really a file, and a folder that does not exist.
  for (const auto& target : {dir / "plain file" / "shot.jpg", dir / "no such folder" / "shot.bmp"}) {
    const auto out = tools::saveCapture(patternedScreen(64, 64), {0, 0, 64, 64}, q(target), kYes);
    EXPECT_EQ(out.result, Result::Failed) << target;
    EXPECT_TRUE(out.message.startsWith("保存失败：")) << out.message.toStdString();
    EXPECT_FALSE(out.message.contains("保存成功"));
  }
}

#ifdef __linux__
// A write that stops part-way, as on a full disk (the file size limit cuts it off).
TEST(CaptureSave, AFullDiskLeavesTheOldFileAndReportsTheFailure) {
  TempDir dir;
  writeBytes(dir / "lesson.bmp", "the picture saved last week");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error that the save can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // At three bytes a pixel the 400×300 BMP needs 360,000 bytes, so the write breaks off early.
  // Only the soft limit is lowered, which lets the process raise it again without special rights.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto out = tools::saveCapture(patternedScreen(400, 300), {0, 0, 400, 300},
                                      q(dir / "lesson.bmp"), kYes);
  // The limit holds for every file the process writes, so it is lifted before the checks, whose
  // output may go to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(out.result, Result::Failed);
  EXPECT_TRUE(out.message.startsWith("保存失败：")) << out.message.toStdString();
  // The old bytes survive only if the new picture is written somewhere else first and takes the
  // name once it is complete.
  EXPECT_EQ(readBytes(dir / "lesson.bmp"), "the picture saved last week");
  // No half-written temporary is left behind.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(e.path().filename(), "lesson.bmp");
  }
}
#endif

}  // namespace
