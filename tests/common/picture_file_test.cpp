/*
 * Checks the naming, planning and saving of pictures with real files in a temporary folder. A path
 * goes through planPictureSave, which settles the final name and format, and savePicture then
 * takes that plan with a view of raw pixels and reports success or an error. The saved bytes are
 * read back and compared with a two-colour test image, through TurboJPEG for JPEG and by fixed
 * offsets for BMP. JT_WITH_TURBOJPEG decides at build time whether the JPEG test decodes the
 * picture or expects a refusal.
 */
#include "common/picture_file.h"

#include <gtest/gtest.h>
#if JT_WITH_TURBOJPEG
#include <turbojpeg.h>
#endif

#include "common/path_utf8.h"
#include "temp_dir.h"

using common::PictureFormat;
using testing_util::readBytes;
using testing_util::TempDir;

namespace {

TEST(PictureFile, ProposedNameHasNoLeadingZeros) {
  const common::DateTime t{2026, 3, 5, 8, 4, 9, 4};
  EXPECT_EQ(common::proposedPictureName("1703", "数学", t), "1703班 数学 2026年3月5日8时4分9秒");
  // Empty class and subject drop only their own text: 班 and both separating spaces stay, hence the
  // two spaces in a row.
  EXPECT_EQ(common::proposedPictureName("", "", t), "班  2026年3月5日8时4分9秒");
}

TEST(PictureFile, ExtensionDecidesTheFormat) {
  TempDir dir;
  struct Case {
    std::string name;
    std::string finalName;
    PictureFormat format;
  };
  const Case cases[] = {
      {"a", "a.jpg", PictureFormat::Jpeg},        {"a.jpg", "a.jpg", PictureFormat::Jpeg},
      {"a.JPG", "a.JPG", PictureFormat::Jpeg},    {"a.jpeg", "a.jpeg", PictureFormat::Jpeg},
      {"a.bmp", "a.bmp", PictureFormat::Bmp},     {"a.BMP", "a.BMP", PictureFormat::Bmp},
      {"a.png", "a.png", PictureFormat::Unsupported},
      {"1703班 数学 2026年3月5日", "1703班 数学 2026年3月5日.jpg", PictureFormat::Jpeg},
  };
  for (const Case& c : cases) {
    const auto plan = common::planPictureSave(dir / c.name);
    EXPECT_EQ(common::pathToUtf8(plan.path.filename()), c.finalName);
    EXPECT_EQ(plan.format, c.format) << c.name;
    // "a" and "a.jpg" both end as a.jpg, so this also shows that planning creates no file: the
    // second plan would find the first one's.
    EXPECT_FALSE(plan.exists);
  }
}

struct TestImage {
  // Declared before bytes, because members are initialised in this order and the constructor sizes
  // bytes from them: 64 * 48 * 4 = 12288.
  int w = 64, h = 48;
  std::vector<std::uint8_t> bytes;
  TestImage() : bytes(static_cast<size_t>(w * h * 4)) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &bytes[static_cast<size_t>((y * w + x) * 4)];
        const bool left = x < w / 2;
        p[0] = left ? 0 : 255;    // B
        p[1] = 0;                 // G
        p[2] = left ? 255 : 0;    // R
        p[3] = 255;
      }
    }
  }
  // Points into bytes without copying, so the TestImage must outlive the view; the last value is
  // the row stride, 256 bytes here.
  common::PixelsBgrx view() const { return {bytes.data(), w, h, w * 4}; }
};

#if JT_WITH_TURBOJPEG
TEST(PictureFile, JpegDecodesToTheSamePicture) {
  TempDir dir;
  const TestImage img;
  const auto plan = common::planPictureSave(dir / "drawing");
  ASSERT_TRUE(common::savePicture(img.view(), plan).ok);
  const std::string jpeg = readBytes(dir / "drawing.jpg");
  ASSERT_GT(jpeg.size(), 100u);
  tjhandle d = tjInitDecompress();
  int w = 0, h = 0, sub = 0, cs = 0;
  ASSERT_EQ(tjDecompressHeader3(d, reinterpret_cast<const unsigned char*>(jpeg.data()),
                                jpeg.size(), &w, &h, &sub, &cs), 0);
  EXPECT_EQ(w, img.w);
  EXPECT_EQ(h, img.h);
  std::vector<unsigned char> rgb(static_cast<size_t>(w * h * 3));
  ASSERT_EQ(tjDecompress2(d, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                          rgb.data(), w, 0, h, TJPF_RGB, 0), 0);
  tjDestroy(d);
  // JPEG is lossy, so the colours are held to thresholds, at x = 5 and x = 60, well away from the
  // colour edge at x = 32. TJPF_RGB puts red first, unlike the source's B G R order.
  const unsigned char* left = &rgb[static_cast<size_t>((10 * w + 5) * 3)];
  const unsigned char* right = &rgb[static_cast<size_t>((10 * w + 60) * 3)];
  EXPECT_GT(left[0], 200);   // red
  EXPECT_LT(left[2], 60);
  EXPECT_GT(right[2], 200);  // blue
  EXPECT_LT(right[0], 60);
}
#else
// Built without a JPEG encoder: saving a JPEG says so and leaves no file behind.
TEST(PictureFile, JpegWithoutEncoderIsReportedNotClaimedAsSaved) {
  TempDir dir;
  const TestImage img;
  const auto r = common::savePicture(img.view(), common::planPictureSave(dir / "drawing"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "drawing.jpg"));
}
#endif

TEST(PictureFile, BmpHoldsExactPixelsBottomUp) {
  TempDir dir;
  const TestImage img;
  ASSERT_TRUE(common::savePicture(img.view(), common::planPictureSave(dir / "x.bmp")).ok);
  const std::string bmp = readBytes(dir / "x.bmp");
  ASSERT_EQ(bmp.substr(0, 2), "BM");
  const size_t row = static_cast<size_t>(img.w) * 3;
  // 54 is the 14-byte file header plus the 40-byte info header. BMP rows are padded to a multiple
  // of 4, and 64 * 3 = 192 already is one, so the file has 54 + 192 * 48 = 9270 bytes.
  ASSERT_EQ(bmp.size(), 54 + row * static_cast<size_t>(img.h));
  // First stored row is the bottom row; pixel 0 is red (B G R = 0 0 255).
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 2]), 255);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + 0]), 0);
  EXPECT_EQ(static_cast<unsigned char>(bmp[54 + row - 3]), 255);  // last pixel blue
}

TEST(PictureFile, FailuresAreReportedNotClaimedAsSaved) {
  TempDir dir;
  const TestImage img;
  const auto unsupported = common::savePicture(img.view(), common::planPictureSave(dir / "a.png"));
  EXPECT_FALSE(unsupported.ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
  const auto noFolder =
      common::savePicture(img.view(), common::planPictureSave(dir / "no" / "a.jpg"));
  EXPECT_FALSE(noFolder.ok);
  const auto empty = common::savePicture({}, common::planPictureSave(dir / "e.jpg"));
  EXPECT_FALSE(empty.ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "e.jpg"));
}

}  // namespace
