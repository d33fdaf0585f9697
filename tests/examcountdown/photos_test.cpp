/*
 * Checks how photos are decoded, listed, stepped through and placed on the screen. The decoding
 * tests make their own JPEG with four coloured quarters, so a picture that is turned, mirrored or
 * has its channels swapped shows up in sampled pixels. Bad input is expected to come back as a
 * null image with an error text, not as an exception. The list, deck and placing tests need no
 * real picture: they work on file names and sizes.
 */
#include "examcountdown/photos.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../common/temp_dir.h"
#include "common/picture_file.h"

using testing_util::TempDir;
using testing_util::writeBytes;

namespace {

using namespace examcountdown;

// A photo of four coloured quarters (red, green / blue, white).
std::string jpegOf(int w, int h) {
  // A new QImage has undefined pixels, so the four rectangles must cover all of it; taking w - w /
  // 2 for the second half leaves no gap when a side is odd.
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, Qt::red);
  p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
  p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
  // Painting has to end before the pixels are read for encoding.
  p.end();
  std::string out;
  // Rows may be padded, so the encoder is given the image's own bytes per line and not w * 4.
  const common::PixelsBgrx px{img.constBits(), w, h, static_cast<int>(img.bytesPerLine())};
  EXPECT_TRUE(common::encodeJpeg(px, 85, out).ok);
  return out;
}

// JPEG is lossy, so each channel may be off by up to 39.
bool near(QRgb a, QColor b) {
  return std::abs(qRed(a) - b.red()) < 40 && std::abs(qGreen(a) - b.green()) < 40 &&
         std::abs(qBlue(a) - b.blue()) < 40;
}

TEST(Photos, DecodedStraightAtTheShownSize) {
  const QByteArray bytes = QByteArray::fromStdString(jpegOf(4000, 3000));
  EXPECT_EQ(jpegSize(bytes), QSize(4000, 3000));
  struct Case {
    QSize display, expect;
  };
  // An empty display size asks for the photo at its own size.
  const Case cases[] = {
      {{800, 600}, {800, 600}}, {{1440, 1080}, {1440, 1080}}, {{}, {4000, 3000}},  // own size
  };
  for (const Case& c : cases) {
    const DecodedPhoto d = decodePhotoBytes(bytes, c.display);
    ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
    EXPECT_EQ(d.image.size(), c.expect);
    EXPECT_EQ(d.sourceSize, QSize(4000, 3000));
    EXPECT_EQ(d.image.format(), QImage::Format_RGB32);
    const QImage& i = d.image;
    // The samples are taken at the middle of each quarter, away from the edges where compression
    // and scaling mix colours.
    EXPECT_TRUE(near(i.pixel(i.width() / 4, i.height() / 4), Qt::red));
    EXPECT_TRUE(near(i.pixel(3 * i.width() / 4, i.height() / 4), Qt::green));
    EXPECT_TRUE(near(i.pixel(i.width() / 4, 3 * i.height() / 4), Qt::blue));
    EXPECT_TRUE(near(i.pixel(3 * i.width() / 4, 3 * i.height() / 4), Qt::white));
  }
}

TEST(Photos, BadFilesAreRefusedWithAReason) {
  TempDir dir;
  const std::string good = jpegOf(64, 48);
  // The same photo whose header claims 65535 × 65535 pixels (the most a JPEG can say).
  std::string huge = good;
  // Looks for the frame header marker, past the two bytes that open the file. After the marker
  // come two bytes of length and one of precision, so height and width are at offsets 5 to 8.
  const size_t sof = huge.find("\xFF\xC0", 2);
  ASSERT_NE(sof, std::string::npos);
  huge[sof + 5] = huge[sof + 6] = huge[sof + 7] = huge[sof + 8] = '\xFF';
  writeBytes(dir / "empty.jpg", "");
  writeBytes(dir / "truncated.jpg", good.substr(0, good.size() / 2));
  writeBytes(dir / "text.jpg", "这不是照片，是一段文字。\r\n");
  writeBytes(dir / "huge.jpg", huge);
  writeBytes(dir / "good.jpg", good);
  for (const char* name : {"empty.jpg", "truncated.jpg", "text.jpg", "huge.jpg", "missing.jpg"}) {
    const DecodedPhoto d = decodePhoto(dir / name, {1920, 1080});
    EXPECT_TRUE(d.image.isNull()) << name;
    EXPECT_FALSE(d.error.isEmpty()) << name;
  }
  // The unaltered photo decodes, so the refusals above come from the damage and not from the way
  // the files are written.
  EXPECT_FALSE(decodePhoto(dir / "good.jpg", {1920, 1080}).image.isNull());
}

TEST(Photos, OtherPictureTypesForTheTeachersOwnWallpaper) {
  TempDir dir;
  QImage png(300, 200, QImage::Format_RGB32);
  png.fill(Qt::magenta);
  ASSERT_TRUE(png.save(QString::fromStdString((dir / "own.png").string()), "PNG"));
  writeBytes(dir / "own.jpg", jpegOf(300, 200));
  const DecodedPhoto fromPng = decodePicture(dir / "own.png", {150, 100});
  ASSERT_FALSE(fromPng.image.isNull()) << fromPng.error.toStdString();
  EXPECT_EQ(fromPng.image.size(), QSize(150, 100));
  EXPECT_TRUE(near(fromPng.image.pixel(75, 50), Qt::magenta));
  EXPECT_EQ(decodePicture(dir / "own.jpg", {150, 100}).image.size(), QSize(150, 100));
}

// The extension counts in either case, and only when it is the last one: e.jpg.txt is left out. So
// is the folder named sub.jpg. A missing folder gives an empty list.
TEST(Photos, ListHoldsTheJpegFilesByName) {
  TempDir dir;
  for (const char* name : {"b.jpg", "a.JPG", "c.jpeg", "d.png", "e.jpg.txt", "notes.txt"}) {
    writeBytes(dir / name, "x");
  }
  std::filesystem::create_directories(dir / "sub.jpg");
  std::vector<std::string> names;
  for (const auto& p : listPhotos(dir.path())) names.push_back(p.filename().string());
  EXPECT_EQ(names, (std::vector<std::string>{"a.JPG", "b.jpg", "c.jpeg"}));
  EXPECT_TRUE(listPhotos(dir / "no such folder").empty());
}

TEST(Photos, DeckStepsRoundInBothDirections) {
  PhotoDeck deck;
  // An empty deck answers with null, so callers must check before they use the path.
  EXPECT_EQ(deck.step(1), nullptr);
  deck.setFiles({"1.jpg", "2.jpg", "3.jpg"});
  // A new deck stands on its first photo, so one step back wraps round to the last.
  EXPECT_EQ(deck.step(-1)->string(), "3.jpg");
  EXPECT_EQ(deck.step(1)->string(), "1.jpg");
  EXPECT_EQ(deck.step(1)->string(), "2.jpg");
  EXPECT_EQ(deck.step(1)->string(), "3.jpg");
  EXPECT_EQ(deck.step(1)->string(), "1.jpg");
}

// The photo is centred, and what goes over the screen gives a negative corner. Fit brings 4000 ×
// 3000 to 1440 × 1080, with (1920 - 1440) / 2 = 240 at the left. FitHeight makes 4000 × 1000 into
// 4320 × 1080, starting at (1920 - 4320) / 2 = -1200.
TEST(Photos, ScalingModesPlaceThePhoto) {
  struct Case {
    ScaleMode mode;
    QSize photo;
    QRect expect;
  };
  const QSize screen(1920, 1080);
  const Case cases[] = {
      {ScaleMode::Fit, {4000, 3000}, {240, 0, 1440, 1080}},  // taller: to the height
      {ScaleMode::Fit, {4000, 1000}, {0, 300, 1920, 480}},   // wider: to the width
      {ScaleMode::Fit, {800, 450}, {0, 0, 1920, 1080}},      // same shape, stretched
      {ScaleMode::Actual, {800, 600}, {560, 240, 800, 600}},
      {ScaleMode::Actual, {4000, 3000}, {-1040, -960, 4000, 3000}},
      {ScaleMode::FitHeight, {4000, 1000}, {-1200, 0, 4320, 1080}},
      {ScaleMode::FitWidth, {4000, 3000}, {0, -180, 1920, 1440}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(photoRect(c.mode, c.photo, screen), c.expect)
        << static_cast<int>(c.mode) << " " << c.photo.width() << "x" << c.photo.height();
  }
}

}  // namespace
