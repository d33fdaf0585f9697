// The canvas on a display with scaling (125 %, 150 %, 200 %): the frozen screen is kept at the
// display's device pixels, window points reach the device pixel under them, a pen is the width
// the teacher set times the scaling, and the window shows the picture pixel for pixel. (The
// window test runs at the scaling of the screen ctest sets up: 100 %, 125 %, 150 %, 200 %.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "../common/qt_application.h"
#include "pointer/canvas_model.h"
#include "pointer/tile_history.h"
#include "pointer/ui/canvas_window.h"
#include "session/ui/screen_capture.h"

using namespace pointer;

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;

// A picture no shrinking and stretching keeps: one-pixel checks of two colours.
QImage checkered(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      img.setPixel(x, y, (x + y) % 2 ? qRgb(20, 40, 200) : qRgb(240, 230, 10));
  return img;
}

QImage withoutRatio(QImage img) {
  img.setDevicePixelRatio(1.0);
  return img;
}

QSize deviceSize(QSize screen, double ratio) {
  return {int(std::lround(screen.width() * ratio)), int(std::lround(screen.height() * ratio))};
}

struct Scaling {
  double ratio;
  QSize screen;  // window pixels
};
const std::vector<Scaling> kScalings = {{1.25, {320, 240}}, {1.5, {400, 300}}, {2.0, {200, 150}}};

TEST(DevicePicture, TheGrabIsKeptPixelForPixelWithItsRatio) {
  for (const Scaling& s : kScalings) {
    const QSize device = deviceSize(s.screen, s.ratio);
    const QImage grab = checkered(device);
    const QImage out = session::devicePicture(grab, s.screen, s.ratio);
    EXPECT_EQ(out.size(), device) << s.ratio;
    EXPECT_DOUBLE_EQ(out.devicePixelRatio(), s.ratio);
    EXPECT_EQ(out.format(), QImage::Format_RGB32);
    EXPECT_TRUE(withoutRatio(out) == grab) << s.ratio;
  }
}

TEST(DevicePicture, AGrabAtWindowSizeIsStretchedToTheDeviceSize) {
  for (const Scaling& s : kScalings) {
    QImage grab(s.screen, QImage::Format_RGB32);
    grab.fill(Qt::white);
    for (int y = 0; y < grab.height(); ++y)
      for (int x = 0; x < grab.width() / 2; ++x) grab.setPixel(x, y, qRgb(0, 0, 0));
    const QImage out = session::devicePicture(grab, s.screen, s.ratio);
    const QSize device = deviceSize(s.screen, s.ratio);
    ASSERT_EQ(out.size(), device) << s.ratio;
    EXPECT_DOUBLE_EQ(out.devicePixelRatio(), s.ratio);
    EXPECT_EQ(out.pixel(2, 2) & kWhite, 0u) << s.ratio;
    EXPECT_EQ(out.pixel(device.width() - 3, device.height() - 3) & kWhite, kWhite) << s.ratio;
  }
}

QImage deviceCapture(const Scaling& s) {
  QImage img(deviceSize(s.screen, s.ratio), QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setDevicePixelRatio(s.ratio);
  return img;
}

TEST(CanvasAtDevicePixels, ThePictureHasTheDevicePixelsAndTheViewTheWindowPixels) {
  for (const Scaling& s : kScalings) {
    TileHistory history;
    CanvasModel m(deviceCapture(s), history);
    const QSize device = deviceSize(s.screen, s.ratio);
    EXPECT_EQ(m.pictureSize(), device) << s.ratio;
    EXPECT_EQ(m.screenSize(), s.screen) << s.ratio;
    EXPECT_EQ(m.view(), QRect(QPoint(0, 0), s.screen)) << s.ratio;
    EXPECT_DOUBLE_EQ(m.scale(), s.ratio);
    // The picture's own pixels: painting on it is never scaled again.
    EXPECT_DOUBLE_EQ(m.picture().devicePixelRatio(), 1.0);
    // Saving writes what the window shows, at the device pixels.
    EXPECT_EQ(m.renderView().size(), device) << s.ratio;
    m.zoomIn();
    m.actualSize();
    EXPECT_EQ(m.view(), QRect(QPoint(0, 0), s.screen)) << s.ratio;
  }
}

TEST(CanvasAtDevicePixels, WindowPointsReachTheDevicePixelUnderThem) {
  struct Case {
    double ratio;
    QPointF window;
    QPoint picture;
  };
  const Case cases[] = {
      {1.25, {0, 0}, {0, 0}},     {1.25, {100, 60}, {125, 75}},  {1.25, {4, 4}, {5, 5}},
      {1.5, {0, 0}, {0, 0}},      {1.5, {100, 60}, {150, 90}},   {1.5, {33.5, 10}, {50, 15}},
      {2.0, {100, 60}, {200, 120}}, {2.0, {50.5, 20.5}, {101, 41}}, {2.0, {199, 149}, {398, 298}},
  };
  for (const Case& c : cases) {
    const Scaling& s = *std::find_if(kScalings.begin(), kScalings.end(),
                                     [&](const Scaling& k) { return k.ratio == c.ratio; });
    TileHistory history;
    CanvasModel m(deviceCapture(s), history);
    EXPECT_EQ(m.toPictureAt(c.window), c.picture) << c.ratio << " " << c.window.x();
  }
}

// Rows of column x that are not white.
int thickness(const QImage& p, int x) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y) n += (p.pixel(x, y) & kWhite) != kWhite;
  return n;
}

TEST(CanvasAtDevicePixels, APenIsTheTeachersWidthTimesTheScaling) {
  for (const Scaling& s : kScalings) {
    for (const int width : {1, 3, 6}) {
      TileHistory history;
      CanvasModel m(deviceCapture(s), history);
      m.recordShown();
      PenSettings pen;
      pen.linewidth = width;
      pen.smoothInk = false;  // whole pixels, to count
      m.setTool(2);  // the straight line
      m.press(QPoint(20, 40), pen);
      m.move(QPoint(60, 40), pen);
      m.move(QPoint(120, 40), pen);
      m.release(QPoint(120, 40), pen);
      const int expected = std::max(1, int(std::lround(width * s.ratio)));
      EXPECT_EQ(m.deviceWidth(width), expected);
      EXPECT_EQ(thickness(m.picture(), int(std::lround(70 * s.ratio))), expected)
          << s.ratio << " width " << width;
      // It runs where the window points lie on the picture.
      const int y = int(std::lround(40 * s.ratio));
      EXPECT_EQ(m.picture().pixel(int(std::lround(25 * s.ratio)), y) & kWhite, kRed) << s.ratio;
      EXPECT_EQ(m.picture().pixel(int(std::lround(10 * s.ratio)), y) & kWhite, kWhite) << s.ratio;
      EXPECT_EQ(m.picture().pixel(int(std::lround(130 * s.ratio)) + expected, y) & kWhite, kWhite)
          << s.ratio;
    }
  }
}

TEST(CanvasAtDevicePixels, TheWholePageFillCoversTheDevicePicture) {
  for (const Scaling& s : kScalings) {
    TileHistory history;
    CanvasModel m(deviceCapture(s), history);
    m.recordShown();
    m.fillPage(0x00FF00);
    const QImage p = m.picture();
    EXPECT_EQ(p.pixel(p.width() - 1, p.height() - 1) & kWhite, 0x00FF00u) << s.ratio;
    EXPECT_EQ(p.pixel(0, 0) & kWhite, 0x00FF00u) << s.ratio;
  }
}

TEST(CanvasAtDevicePixels, TheSelectionsFrameAndHandlesKeepTheirSizeOnTheScreen) {
  const Scaling s = kScalings.back();  // 200 %
  struct Case {
    const char* name;
    QPoint to;         // the selection tool dragged from (40, 40) to here (window pixels)
    bool selects;
  };
  // The least drag is 30 window pixels: 20 of them (40 device pixels) select nothing.
  const Case cases[] = {{"short drag", {60, 55}, false}, {"long drag", {140, 110}, true}};
  for (const Case& c : cases) {
    TileHistory history;
    CanvasModel m(deviceCapture(s), history);
    m.recordShown();
    PenSettings pen;
    m.setTool(88);
    m.press(QPoint(40, 40), pen);
    m.move(c.to, pen);
    m.release(c.to, pen);
    ASSERT_EQ(m.selection().active(), c.selects) << c.name;
    if (!c.selects) continue;
    // The frame reaches 47 window pixels above the box (the knob) and 8 right of it.
    EXPECT_EQ(m.selection().frameBounds().top(), 80 - 94) << c.name;
    EXPECT_EQ(m.selection().frameBounds().right(), 279 + 16) << c.name;
    // A press 6 window pixels left of the box is on its left edge (8 window pixels near).
    m.setTool(2);
    m.press(QPoint(34, 75), pen);
    EXPECT_TRUE(m.selection().active()) << c.name;
    m.release(QPoint(34, 75), pen);
  }
}

// The leftmost non-white column of each row from y0 to y1.
std::vector<int> leftEdges(const QImage& p, int y0, int y1) {
  std::vector<int> out;
  for (int y = y0; y <= y1; ++y) {
    int x = 0;
    while (x < p.width() && (p.pixel(x, y) & kWhite) == kWhite) ++x;
    out.push_back(x);
  }
  return out;
}

TEST(CanvasWindowAtDevicePixels, ShowsTheFrozenScreenAndADiagonalPixelForPixel) {
  testing_util::application();
  const double ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  const QSize screen(320, 240);
  const QSize device = deviceSize(screen, ratio);
  QImage capture = checkered(device);
  capture.setDevicePixelRatio(ratio);
  TileHistory history;
  PenSettings pen;
  pen.linewidth = 1;
  TForm11::Hooks hooks;
  hooks.pen = [&]() -> const PenSettings& { return pen; };
  TForm11 canvas(capture, history, QRect(QPoint(0, 0), screen), hooks);
  canvas.model().recordShown();
  canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
  ASSERT_EQ(canvas.model().pictureSize(), device);

  // Below the brand label (top right), the window's pixels are the capture's.
  const int top = int(std::lround((canvas.findChild<QWidget*>("Panel7")->geometry().bottom() + 2) * ratio));
  const auto shownBelowTop = [&] {
    QImage shown = withoutRatio(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32));
    return shown.copy(0, top, device.width(), device.height() - top);
  };
  EXPECT_TRUE(shownBelowTop() == withoutRatio(capture).copy(0, top, device.width(), device.height() - top));

  // A diagonal drawn with the mouse: the window shows the picture as drawn, and its edge steps
  // one device pixel per row (shrunk and stretched, it would step in pairs of rows).
  QImage white(device, QImage::Format_RGB32);
  white.fill(Qt::white);
  canvas.model().showPage(white, white);
  canvas.repaintAll();
  canvas.chooseTool(2);
  QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(60, 60));
  QTest::mouseMove(&canvas, QPoint(100, 100));
  QTest::mouseMove(&canvas, QPoint(160, 160));
  QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(160, 160));
  const QImage picture = canvas.model().picture();
  EXPECT_TRUE(shownBelowTop() == picture.copy(0, top, device.width(), device.height() - top));
  const int y0 = int(std::lround(70 * ratio)), y1 = int(std::lround(150 * ratio));
  const std::vector<int> edges = leftEdges(picture, y0, y1);
  for (std::size_t i = 1; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i] - edges[i - 1], 1) << "row " << y0 + int(i) << " at scaling " << ratio;
  }
}

}  // namespace
