// The subject gallery: the built-in pictures, the size choice and where a dropped component
// lands; the custom gallery read from 素材 (its limits, names and hostile folders) and saving a
// selection as a new component.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <filesystem>
#include <set>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "../common/qt_application.h"
#include "../common/temp_dir.h"
#include "canvas_fixture.h"
#include "common/path_utf8.h"
#include "pointer/custom_gallery.h"
#include "pointer/gallery.h"

using namespace pointer;
namespace fs = std::filesystem;

namespace {

fs::path u8(const std::string& s) { return common::pathFromUtf8(s); }

QByteArray encoded(const QImage& img, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(img);
  return bytes;
}

void writePicture(const fs::path& file, QColor colour = Qt::red, QSize size = {8, 6},
                  const char* format = nullptr) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  const std::string ext = file.extension().string();
  const char* f = format ? format : (ext == ".jpg" || ext == ".JPG") ? "jpg" : "bmp";
  const QByteArray bytes = encoded(img, f);
  testing_util::writeBytes(file, bytes.toStdString());
}

// A BMP header that claims 20000 × 20000 pixels over a few bytes of data.
std::string hugeBmpHeader() {
  std::string b(54, '\0');
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, 54 + 16);
  put32(10, 54);
  put32(14, 40);
  put32(18, 20000);
  put32(22, 20000);
  b[26] = 1;
  b[28] = 24;
  return b + std::string(16, '\x7f');
}

std::vector<QString> names(const CustomCategory& c) {
  std::vector<QString> n;
  for (const auto& comp : c.components) n.push_back(comp.hint);
  return n;
}

}  // namespace

// --- built-in pictures -----------------------------------------------------------------------

TEST(BuiltInGallery, SevenSubjectTabsWithTheirPictures) {
  testing_util::application();
  const auto& tabs = builtInGallery();
  const std::vector<std::pair<QString, size_t>> expected = {
      {"电磁学", 35}, {"力学", 32}, {"热学", 4}, {"光学", 8}, {"数学", 8}, {"化学", 23}, {"生物", 1}};
  ASSERT_EQ(tabs.size(), expected.size());
  size_t total = 0;
  for (size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(QString(tabs[i].caption), expected[i].first);
    EXPECT_EQ(tabs[i].pictures.size(), expected[i].second) << tabs[i].caption;
    total += tabs[i].pictures.size();
  }
  EXPECT_EQ(total, 111u);
  // The named pictures of the first tab, in their order.
  std::vector<QString> em;
  for (const auto& p : tabs[0].pictures) em.push_back(p.name);
  EXPECT_EQ(em.front(), "电源");
  EXPECT_EQ(std::count(em.begin(), em.end(), QString("开关")), 3);
  EXPECT_EQ(std::count(em.begin(), em.end(), QString("滑动变阻器")), 3);
  EXPECT_EQ(em.back(), "伏安法测电阻电路");
  auto count = [&](int tab, const char* name) {
    int n = 0;
    for (const auto& p : tabs[static_cast<size_t>(tab)].pictures) n += QString(p.name) == name;
    return n;
  };
  EXPECT_EQ(count(4, "试管"), 5);
  EXPECT_EQ(count(4, "广口瓶"), 1);
  EXPECT_EQ(count(5, "试管"), 3);
  EXPECT_EQ(count(5, "元素周期表"), 1);
  EXPECT_EQ(count(6, "试管"), 1);
}

// Every picture is compiled in, and drawn at a cell's 40 × 40 and at twice its own size on a 4K
// screen it covers a good part of its box, with sharp edges at the large size.
TEST(BuiltInGallery, EveryPictureDrawsInACellAndLarge) {
  testing_util::application();
  for (const auto& tab : builtInGallery()) {
    for (const auto& pic : tab.pictures) {
      SCOPED_TRACE(pic.resource);
      const ComponentPicture c = ComponentPicture::vector(galleryResource(pic.resource), 2.0);
      ASSERT_FALSE(c.isNull());
      ASSERT_GT(c.ownSize().width(), 50);
      const QSize cell = c.ownSize().scaled(40, 40, Qt::KeepAspectRatio);
      for (const QSize size : {cell, dragSize(c.ownSize(), StampSize::VeryLarge)}) {
        const QImage img = c.render(size);
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y) {
          for (int x = 0; x < img.width(); ++x) opaque += qAlpha(img.pixel(x, y)) > 200;
        }
        EXPECT_GT(opaque, img.width() * img.height() / 40) << size.width();
      }
    }
  }
}

// --- size choice and the drop ------------------------------------------------------------------

TEST(Stamp, TheSizeChoiceScalesThePicture) {
  const std::pair<StampSize, QSize> cases[] = {{StampSize::VerySmall, {50, 31}},
                                               {StampSize::Small, {80, 50}},
                                               {StampSize::Medium, {100, 62}},
                                               {StampSize::Large, {150, 93}},
                                               {StampSize::VeryLarge, {200, 124}}};
  for (const auto& [size, want] : cases) EXPECT_EQ(dragSize({100, 62}, size), want);
  EXPECT_EQ(kDefaultStampSize, StampSize::Medium);
}

TEST(Stamp, TheDropLandsWhereTheDragImageWasInPicturePixels) {
  const QSize picture(1000, 800);
  struct Case {
    const char* name;
    QRect drag, view, want;
  };
  const Case cases[] = {
      // At 100 %: the drag image's own place and size ("很大": twice a 60 × 40 picture).
      {"actual size", {300, 200, 120, 80}, {0, 0, 1000, 800}, {300, 200, 120, 80}},
      // Zoomed to 120 %: the inserted size is the drag size divided by 1.2.
      {"zoomed in", {300, 240, 120, 96}, {0, 0, 1200, 960}, {250, 200, 100, 80}},
      // Panned: the offset from the view counts.
      {"panned", {300, 200, 120, 80}, {-100, 50, 1000, 800}, {400, 150, 120, 80}},
      // Zoomed out to half size: twice the size in the picture.
      {"zoomed out", {100, 100, 60, 40}, {0, 0, 500, 400}, {200, 200, 120, 80}},
  };
  for (const Case& k : cases) EXPECT_EQ(stampTarget(k.drag, k.view, picture), k.want) << k.name;
}

TEST(Stamp, AComponentIsDrawnIntoThePictureAsOneStep) {
  testing_util::application();
  pointer_test::Canvas c;
  // A BMP component: its corner colour (blue) is left out, a red square in the middle stays.
  QImage bmp(20, 20, QImage::Format_RGB32);
  bmp.fill(Qt::blue);
  QPainter(&bmp).fillRect(5, 5, 10, 10, Qt::red);
  const ComponentPicture comp = ComponentPicture::bitmap(bmp, true);
  const QRect target = stampTarget({100, 100, 40, 40}, c.model.view(), c.model.pictureSize());
  const int before = c.history.ncancel();
  c.model.drawStamp(target, [&](QPainter& p) { comp.paint(p, target); });
  EXPECT_EQ(c.at(120, 120), pointer_test::kRedRgb);
  EXPECT_EQ(c.at(103, 103), pointer_test::kWhiteRgb);  // the blue corner colour left out
  EXPECT_EQ(c.history.ncancel(), before + 1);
  EXPECT_TRUE(c.history.undoEnabled());
  c.model.undo();
  EXPECT_EQ(c.model.picture(), c.model.capture());
  // A JPEG component is opaque.
  const ComponentPicture jpeg = ComponentPicture::bitmap(bmp, false);
  c.model.drawStamp(target, [&](QPainter& p) { jpeg.paint(p, target); });
  EXPECT_EQ(c.at(103, 103), 0x0000FFu);
  // Dropped wholly off the picture: nothing drawn, nothing recorded.
  const int now = c.history.ncancel();
  EXPECT_TRUE(c.model.drawStamp({-500, -500, 40, 40}, [&](QPainter& p) { jpeg.paint(p, {-500, -500, 40, 40}); })
                  .isEmpty());
  EXPECT_EQ(c.history.ncancel(), now);
}

// --- the custom gallery -------------------------------------------------------------------------

class CustomGalleryTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_util::application(); }
  fs::path material() const { return dir.path() / u8(kMaterialFolder); }
  fs::path category(const std::string& name) {
    const fs::path p = material() / u8(name);
    fs::create_directories(p);
    return p;
  }
  testing_util::TempDir dir;
};

TEST_F(CustomGalleryTest, MissingOrEmptyFolderGivesNoCategories) {
  EXPECT_TRUE(scanCustomGallery(material(), {40, 40}).categories.empty());
  fs::create_directories(material());
  EXPECT_TRUE(scanCustomGallery(material(), {40, 40}).categories.empty());
  EXPECT_TRUE(GetFolders(material()).empty());
}

TEST_F(CustomGalleryTest, OnlyExactBmpAndJpgNamesAreComponents) {
  const fs::path c = category("电学");
  writePicture(c / "a.bmp");
  writePicture(c / "b.jpg");
  writePicture(c / "c.JPG");
  writePicture(c / "d.BMP");
  writePicture(c / "e.jpeg");
  writePicture(c / "f.png", Qt::red, {8, 6}, "png");
  fs::create_directories(c / "g.bmp");  // a folder with a picture's name
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 1u);
  EXPECT_EQ(g.categories[0].name, "电学");
  EXPECT_EQ(names(g.categories[0]), (std::vector<QString>{"a.bmp", "b.jpg"}));
}

TEST_F(CustomGalleryTest, BrokenAndHugePicturesAreLeftOutAndTheRestStillShow) {
  const fs::path c = category("化学");
  writePicture(c / "1.bmp");
  testing_util::writeBytes(c / "2.jpg", "this is not a picture");
  testing_util::writeBytes(c / "3.bmp", hugeBmpHeader());
  testing_util::writeBytes(c / "4.jpg", "");
  writePicture(c / "5.jpg", Qt::green, {4000, 3000});
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 1u);
  EXPECT_EQ(names(g.categories[0]), (std::vector<QString>{"1.bmp", "5.jpg"}));
  // Thumbnails fit the cell, in proportion.
  EXPECT_EQ(g.categories[0].components[1].thumbnail.size(), QSize(40, 30));
  EXPECT_FALSE(loadComponentPicture(c / "3.bmp").error.isEmpty());
  EXPECT_FALSE(loadComponentPicture(c / "2.jpg").error.isEmpty());
  const LoadedComponent big = loadComponentPicture(c / "5.jpg");
  EXPECT_TRUE(big.error.isEmpty());
  EXPECT_EQ(big.image.size(), QSize(4000, 3000));
  EXPECT_FALSE(big.transparentCorner);
  EXPECT_TRUE(loadComponentPicture(c / "1.bmp").transparentCorner);
}

TEST_F(CustomGalleryTest, TwoHundredCategoriesAllShow) {
  for (int i = 0; i < 200; ++i) {
    const fs::path c = category("类别" + std::to_string(1000 + i));
    if (i % 50 == 0) writePicture(c / "p.bmp");
  }
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 200u);
  EXPECT_EQ(g.categories.front().name, "类别1000");
  EXPECT_EQ(g.categories.back().name, "类别1199");
  EXPECT_EQ(g.categories[150].components.size(), 1u);
  EXPECT_FALSE(g.limitReached);
}

TEST_F(CustomGalleryTest, AtMost501PicturesAreReadAcrossAllCategories) {
  // 600 pictures in three categories of 200: the first 501 are read, later headings stay.
  for (const char* name : {"a", "b", "c"}) {
    const fs::path c = category(name);
    for (int i = 0; i < 200; ++i) writePicture(c / (std::to_string(1000 + i) + ".bmp"), Qt::red, {2, 2});
  }
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 3u);
  EXPECT_EQ(g.categories[0].components.size(), 200u);
  EXPECT_EQ(g.categories[1].components.size(), 200u);
  EXPECT_EQ(g.categories[2].components.size(), 101u);
  EXPECT_TRUE(g.limitReached);
}

TEST_F(CustomGalleryTest, NamesOfTheOtherSystemStillOpen) {
#ifdef _WIN32
  // Names Windows accepts that the Chinese code page cannot spell (an emoji, Hangul).
  const fs::path odd = category("图形\xF0\x9F\x98\x80");
  writePicture(odd / u8("x\xED\x95\x9C.bmp"));
#else
  // Valid here, refused by Windows ("a:b"), and a name that is not UTF-8 text.
  const fs::path odd = category("a:b?");
  writePicture(odd / "x*.bmp");
  const fs::path raw = material() / fs::path(std::string("\xff\xfe-bytes"));
  fs::create_directories(raw);
  writePicture(raw / fs::path(std::string("\xc3(.jpg")));
#endif
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  int pictures = 0;
  for (const auto& c : g.categories) {
    for (const auto& comp : c.components) {
      ++pictures;
      EXPECT_TRUE(loadComponentPicture(comp.file).error.isEmpty()) << comp.hint.toStdString();
    }
  }
#ifndef _WIN32
  EXPECT_EQ(g.categories.size(), 2u);
  EXPECT_EQ(pictures, 2);
#else
  EXPECT_EQ(pictures, 1);
#endif
}

TEST(CustomLayout, RowsOfSixAndHeadingsBelowAPartRow) {
  // 8 pictures: two rows (6 + 2); the next heading one cell height below the second row.
  // 6 pictures fill their row exactly: the next heading starts right at the next row.
  const CustomLayout l = layoutCustomGallery({8, 6, 0, 1}, 289, 25);
  ASSERT_EQ(l.headingTops.size(), 4u);
  EXPECT_EQ(l.headingTops[0], 0);
  const int row1 = 25 + kHeadingGap;
  ASSERT_EQ(l.cells[0].size(), 8u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l.cells[0][static_cast<size_t>(i)], QPoint(45 * i, row1));
  EXPECT_EQ(l.cells[0][6], QPoint(0, row1 + 40));
  EXPECT_EQ(l.cells[0][7], QPoint(45, row1 + 40));
  EXPECT_EQ(l.headingTops[1], row1 + 80);
  const int row2 = l.headingTops[1] + 35;
  EXPECT_EQ(l.cells[1][5], QPoint(225, row2));
  EXPECT_EQ(l.headingTops[2], row2 + 40);
  EXPECT_EQ(l.headingTops[3], l.headingTops[2] + 35);  // an empty category takes its heading only
  EXPECT_EQ(l.range, l.headingTops[3] + 35 + 40);
}

// --- saving a component ---------------------------------------------------------------------------

TEST(ComponentNames, StampAndCategoryNames) {
  EXPECT_EQ(componentStamp({2024, 3, 5, 8, 7, 9}), "0202435879");
  EXPECT_EQ(componentStamp({2026, 12, 15, 23, 59, 0}), "02026121523590");
  for (const char* bad : {"..\\x", "../x", "a/b", "a\\b", "..", ".", "a:b", "x?", "CON", "com1.txt",
                          "lpt9", "名字 ", " 名字", "末尾.", "", "   ", "a\nb"}) {
    EXPECT_TRUE(categoryNameProblem(QString::fromUtf8(bad)).has_value()) << bad;
  }
  for (const char* good : {"电学", "My parts", "光学 2", "console", "com10", "a.b"}) {
    EXPECT_FALSE(categoryNameProblem(QString::fromUtf8(good)).has_value()) << good;
  }
}

class SaveComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    picture = QImage(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(10, 5, 10, 10, Qt::red);
  }
  fs::path material() const { return dir.path() / u8(kMaterialFolder); }
  testing_util::TempDir dir;
  QImage picture;
  const common::DateTime at{2024, 3, 5, 8, 7, 9};
};

TEST_F(SaveComponentTest, ANewCategoryCreatesTheFolderAndRefusesPaths) {
  ASSERT_FALSE(fs::exists(material()));
  EXPECT_TRUE(createCategory(material(), "电学").ok);
  EXPECT_TRUE(fs::is_directory(material() / u8("电学")));
  for (const char* bad : {"..\\逃出", "../逃出", "a/b"}) {
    EXPECT_FALSE(createCategory(material(), bad).ok) << bad;
  }
  EXPECT_FALSE(fs::exists(dir.path() / u8("逃出")));
  EXPECT_FALSE(fs::exists(material() / "a"));
  // A folder that cannot be made (素材 is a file here) is reported.
  testing_util::TempDir other;
  testing_util::writeBytes(other.path() / u8(kMaterialFolder), "x");
  const common::IoResult r = createCategory(other.path() / u8(kMaterialFolder), "电学");
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

TEST_F(SaveComponentTest, SavesBmpOrJpegAndNeverOverwrites) {
  ASSERT_TRUE(createCategory(material(), "电学").ok);
  const fs::path cat = material() / u8("电学");
  const ComponentSaved first = saveComponent(cat, picture, true, at);
  ASSERT_TRUE(first.ok) << first.message.toStdString();
  EXPECT_EQ(first.message, "0202435879.bmp 保存成功！");
  EXPECT_EQ(first.file, cat / u8("元件0202435879.bmp"));
  const std::string firstBytes = testing_util::readBytes(first.file);

  // The same second again, with other pixels: a new file, the first one untouched.
  QImage other = picture.copy();
  other.fill(Qt::green);
  const ComponentSaved second = saveComponent(cat, other, true, at);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(second.file, cat / u8("元件0202435879_2.bmp"));
  EXPECT_EQ(second.message, "0202435879_2.bmp 保存成功！");
  EXPECT_EQ(testing_util::readBytes(first.file), firstBytes);

  const ComponentSaved jpeg = saveComponent(cat, picture, false, at);
  ASSERT_TRUE(jpeg.ok);
  EXPECT_EQ(jpeg.message, "0202435879.jpg 保存成功!  ");
  // Both read back as components, the BMP with its transparent corner.
  const LoadedComponent bmp = loadComponentPicture(first.file);
  EXPECT_EQ(bmp.image.size(), QSize(30, 20));
  EXPECT_EQ(bmp.image.pixel(15, 10) & 0xFFFFFF, 0xFF0000u);
  EXPECT_TRUE(bmp.transparentCorner);
  EXPECT_TRUE(loadComponentPicture(jpeg.file).error.isEmpty());
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 1u);
  EXPECT_EQ(g.categories[0].components.size(), 3u);
}

TEST_F(SaveComponentTest, ACategoryWithoutItsFolderIsReportedAndNothingIsWritten) {
  const ComponentSaved s = saveComponent(material() / u8("没有"), picture, true, at);
  EXPECT_FALSE(s.ok);
  EXPECT_FALSE(s.message.isEmpty());
  EXPECT_FALSE(fs::exists(material()));
}

#ifndef _WIN32
TEST_F(SaveComponentTest, AReadOnlyCategoryIsReportedAndKeepsItsComponents) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  ASSERT_TRUE(createCategory(material(), "电学").ok);
  const fs::path cat = material() / u8("电学");
  ASSERT_TRUE(saveComponent(cat, picture, true, at).ok);
  fs::permissions(cat, fs::perms::owner_read | fs::perms::owner_exec);
  const ComponentSaved s = saveComponent(cat, picture, false, at);
  fs::permissions(cat, fs::perms::owner_all);
  EXPECT_FALSE(s.ok);
  EXPECT_FALSE(s.message.contains("保存成功"));
  const CustomGallery g = scanCustomGallery(material(), {40, 40});
  ASSERT_EQ(g.categories.size(), 1u);
  EXPECT_EQ(g.categories[0].components.size(), 1u);
}
#endif
