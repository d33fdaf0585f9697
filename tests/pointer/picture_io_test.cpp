/*
 * Writes small picture files into a temporary folder, opens them with openPictureFile, and checks
 * either the decoded size or that a null image comes with a message. Saving goes the other way:
 * savePictureAs gets a picture, a path and a yes/no callback, and its result is compared with what
 * is on disk. fitToScreen is checked alone, on sizes only. Each test that touches files has its
 * own folder, so none depends on another's leftovers.
 */
#include "pointer/picture_io.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <filesystem>
#include <fstream>

#include "../common/temp_dir.h"

using pointer::fitToScreen;
using pointer::openPictureFile;
using pointer::savePictureAs;

namespace {
QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

void writeBytes(const std::filesystem::path& p, const QByteArray& bytes) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a test opens it.
  std::ofstream(p, std::ios::binary).write(bytes.constData(), bytes.size());
}

QImage sample() {
  // Width and height differ, so a swapped size would fail the comparison.
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(qRgb(200, 30, 30));
  return img;
}

// A small JPEG whose frame header announces 20000 × 20000 pixels.
QByteArray hugeJpeg() {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  sample().save(&buffer, "JPG");
  // FF C0 marks a baseline frame header. Two length bytes and one precision byte follow the
  // marker, which puts the height at offset 5 and the width at 7.
  const int sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  for (int at : {sof + 5, sof + 7}) {  // height, width (big-endian)
    // 20000 splits into 78 and 32, since 78 · 256 + 32 = 20000.
    bytes[at] = char(20000 >> 8);
    bytes[at + 1] = char(20000 & 0xFF);
  }
  return bytes;
}
}  // namespace

TEST(OpenPicture, GoodFilesInAnyCaseAndJpegExtension) {
  testing_util::TempDir dir;
  for (const char* name : {"a.JPG", "b.jpeg", "c.bmp", "d.BMP"}) {
    const auto path = dir / name;
    // "jp" matches both JPG and jpeg; the format is passed explicitly, so the encoding does not
    // hang on the suffix.
    const bool jpeg = QString(name).toLower().contains("jp");
    ASSERT_TRUE(sample().save(q(path), jpeg ? "JPG" : "BMP"));
    const auto opened = openPictureFile(q(path));
    EXPECT_TRUE(opened.error.isEmpty()) << name << opened.error.toStdString();
    EXPECT_EQ(opened.image.size(), QSize(64, 48)) << name;
  }
}

TEST(OpenPicture, BadFilesGiveAMessageNotACrash) {
  testing_util::TempDir dir;
  writeBytes(dir / "text.jpg", "this is not a picture at all");
  writeBytes(dir / "empty.bmp", "");
  writeBytes(dir / "huge.JPG", hugeJpeg());
  QByteArray jpeg;
  {
    QImage big(800, 600, QImage::Format_RGB32);
    big.fill(Qt::green);
    ASSERT_TRUE(big.save(q(dir / "full.jpg"), "JPG"));
    QFile f(q(dir / "full.jpg"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    jpeg = f.readAll();
  }
  writeBytes(dir / "cut.jpg", jpeg.left(jpeg.size() / 3));
  // A valid picture, so its refusal below comes from its format and not from damage.
  sample().save(q(dir / "photo.png"), "PNG");
  for (const char* name : {"text.jpg", "empty.bmp", "huge.JPG", "photo.png", "missing.jpg"}) {
    const auto opened = openPictureFile(q(dir / name));
    EXPECT_TRUE(opened.image.isNull()) << name;
    EXPECT_FALSE(opened.error.isEmpty()) << name;
  }
  EXPECT_TRUE(openPictureFile(q(dir / "huge.JPG")).error.contains("太大"));
  // A truncated JPEG decodes what is there (grey below) or is refused; never a crash.
  const auto cut = openPictureFile(q(dir / "cut.jpg"));
  // A null image must bring a message; any other image must have the full 800 × 600.
  EXPECT_TRUE(cut.image.isNull() ? !cut.error.isEmpty() : cut.image.size() == QSize(800, 600));
}

TEST(OpenPicture, LargePicturesAreDecodedAtTheirFittedSize) {
  testing_util::TempDir dir;
  QImage wide(3000, 1000, QImage::Format_RGB32);
  wide.fill(Qt::darkGreen);
  ASSERT_TRUE(wide.save(q(dir / "wide.jpg"), "JPG"));
  const auto opened = openPictureFile(q(dir / "wide.jpg"), QSize(1920, 1080));
  // The width decides: 1920 / 3000 = 0.64, and 0.64 · 1000 = 640.
  EXPECT_EQ(opened.image.size(), QSize(1920, 640));
  EXPECT_EQ(openPictureFile(q(dir / "wide.jpg")).image.size(), QSize(3000, 1000));
}

TEST(OpenPicture, FitToScreen) {
  const QSize screen(1920, 1080);
  // Smaller than the screen both ways: never enlarged.
  EXPECT_EQ(fitToScreen({800, 600}, screen), QSize(800, 600));
  EXPECT_EQ(fitToScreen({6000, 1000}, screen), QSize(1920, 320));   // panorama: screen width
  EXPECT_EQ(fitToScreen({1000, 3000}, screen), QSize(360, 1080));   // tall: screen height
  EXPECT_EQ(fitToScreen({1920, 500}, screen), QSize(1920, 500));    // as wide as the screen
}

TEST(SavePicture, RulesForNamesFormatsAndFailures) {
  testing_util::TempDir dir;
  const QImage img = sample();
  // Says yes to every question, so a failed save below cannot be the callback's doing.
  const auto noAsk = [](const QString&) { return true; };

  // A name without an extension gets .jpg, so the file is read back through the returned path.
  const auto jpg = savePictureAs(img, q(dir / "课堂"), noAsk);
  EXPECT_TRUE(jpg.written);
  EXPECT_TRUE(jpg.path.endsWith("课堂.jpg"));
  EXPECT_EQ(jpg.message, "保存成功!  " + jpg.path);
  EXPECT_FALSE(QImage(jpg.path).isNull());

  const auto png = savePictureAs(img, q(dir / "x.png"), noAsk);
  EXPECT_FALSE(png.written);
  EXPECT_FALSE(png.message.isEmpty());
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

  // An existing file is replaced only when the teacher says yes (BMP as well as JPEG).
  ASSERT_TRUE(savePictureAs(img, q(dir / "y.bmp"), noAsk).written);
  // y.bmp exists from the save just before; without it there would be nothing to replace.
  const auto refused = savePictureAs(img, q(dir / "y.bmp"), [](const QString&) { return false; });
  EXPECT_FALSE(refused.written);
  EXPECT_TRUE(refused.cancelled);

  // The folders "no" and "such" are never created, so the write fails despite the yes.
  const auto nowhere = savePictureAs(img, q(dir / "no" / "such" / "folder.jpg"), noAsk);
  EXPECT_FALSE(nowhere.written);
  EXPECT_FALSE(nowhere.message.contains("保存成功"));
}
