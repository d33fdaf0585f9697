// The canvas under fingers and a pen, driven by Qt's synthetic touch and tablet events beside
// the mouse: one finger draws as the mouse does, two fingers pan and zoom without a stroke, a
// pen's pressure sets the width of the free pens and the highlighters, and its eraser end
// erases with the small eraser.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "../common/qt_application.h"
#include "pointer/tile_history.h"
#include "pointer/touch_input.h"
#include "pointer/ui/canvas_window.h"

using namespace pointer;

namespace {

class CanvasTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    QImage white(kSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    TForm11::Hooks hooks;
    hooks.pen = [this]() -> const PenSettings& { return pen; };
    canvas = std::make_unique<TForm11>(white, history, QRect(QPoint(0, 0), kSize), hooks);
    canvas->model().recordShown();
    canvas->chooseTool(1);  // 自由画
    canvas->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
  }

  QImage picture() const { return canvas->model().picture(); }
  QImage row(int y) const { return picture().copy(0, y - 30, kSize.width(), 60); }
  bool allWhite() const {
    const QImage p = picture();
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if ((p.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
    return true;
  }
  // Height of the stroke where it crosses column x.
  int thicknessAt(int x) const {
    const QImage p = picture();
    int n = 0;
    for (int y = 0; y < p.height(); ++y) n += (p.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
  }
  void mouseStroke(int y, int x0 = 60, int x1 = 160) {
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(x0, y));
    QTest::mouseMove(canvas.get(), QPoint((x0 + x1) / 2, y));
    QTest::mouseMove(canvas.get(), QPoint(x1, y));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(x1, y));
  }
  void tablet(QEvent::Type type, const QPointingDevice* device, QPointF at, double pressure) {
    const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QTabletEvent e(type, device, at, canvas->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, {},
                   button, buttons);
    QApplication::sendEvent(canvas.get(), &e);
  }
  void penStroke(const QPointingDevice* device, int y, double pressure) {
    tablet(QEvent::TabletPress, device, QPointF(60, y), pressure);
    tablet(QEvent::TabletMove, device, QPointF(110, y), pressure);
    tablet(QEvent::TabletMove, device, QPointF(160, y), pressure);
    tablet(QEvent::TabletRelease, device, QPointF(160, y), pressure);
  }

  static constexpr QSize kSize{400, 300};
  TileHistory history;
  PenSettings pen;
  std::unique_ptr<TForm11> canvas;
  QPointingDevice* touchScreen = QTest::createTouchDevice();
};

TEST_F(CanvasTouchTest, OneFingerDrawsAsTheMouseDoes) {
  mouseStroke(200);
  QTest::touchEvent(canvas.get(), touchScreen).press(0, QPoint(60, 80));
  QTest::touchEvent(canvas.get(), touchScreen).move(0, QPoint(110, 80));
  QTest::touchEvent(canvas.get(), touchScreen).move(0, QPoint(160, 80));
  QTest::touchEvent(canvas.get(), touchScreen).release(0, QPoint(160, 80));
  EXPECT_GT(thicknessAt(110), 0);
  EXPECT_EQ(row(80), row(200));
  EXPECT_FALSE(canvas->model().mouseDown());
  // A finger lifted where it touched is a click, as the mouse's.
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(300, 200));
  QTest::touchEvent(canvas.get(), touchScreen).press(0, QPoint(300, 80));
  QTest::touchEvent(canvas.get(), touchScreen).release(0, QPoint(300, 80));
  EXPECT_EQ(row(80), row(200));
}

TEST_F(CanvasTouchTest, TwoFingersPanAndZoomThePictureWithoutAStroke) {
  struct Case {
    const char* name;
    bool secondFingerLater;      // lands in an event of its own, before the first has moved
    QPoint to0, to1;             // where the fingers go from (150, 150) and (250, 150)
    int zoomSteps;               // of the canvas's own zoom
    QPoint pan;                  // the view's move, beside the zoom's own
  };
  const Case cases[] = {
      {"spread to double distance", false, {100, 150}, {300, 150}, 3, {0, 0}},
      {"pinch to half", false, {175, 150}, {225, 150}, -3, {0, 0}},
      {"both move together", false, {180, 170}, {280, 170}, 0, {30, 20}},
      {"second finger a moment later", true, {100, 150}, {300, 150}, 3, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->model().actualSize();
    CanvasModel expected(picture(), history);
    for (int i = 0; i < c.zoomSteps; ++i) expected.zoomIn();
    for (int i = 0; i > c.zoomSteps; --i) expected.zoomOut();
    expected.panBy(c.pan.x(), c.pan.y());

    if (c.secondFingerLater) {
      QTest::touchEvent(canvas.get(), touchScreen).press(0, QPoint(150, 150));
      QTest::touchEvent(canvas.get(), touchScreen).move(0, QPoint(150, 150)).press(1, QPoint(250, 150));
    } else {
      QTest::touchEvent(canvas.get(), touchScreen).press(0, QPoint(150, 150)).press(1, QPoint(250, 150));
    }
    const QPoint mid0 = (QPoint(150, 150) + c.to0) / 2, mid1 = (QPoint(250, 150) + c.to1) / 2;
    QTest::touchEvent(canvas.get(), touchScreen).move(0, mid0).move(1, mid1);
    QTest::touchEvent(canvas.get(), touchScreen).move(0, c.to0).move(1, c.to1);
    // One finger lifts first: the other moving on never draws.
    QTest::touchEvent(canvas.get(), touchScreen).release(0, c.to0).move(1, c.to1 + QPoint(40, 40));
    QTest::touchEvent(canvas.get(), touchScreen).release(1, c.to1 + QPoint(40, 40));

    EXPECT_EQ(canvas->model().view().size(), expected.view().size());
    EXPECT_EQ(canvas->model().view().center(), expected.view().center());
    EXPECT_TRUE(allWhite()) << "a stroke was drawn";
    EXPECT_FALSE(canvas->model().mouseDown());
  }
}

TEST_F(CanvasTouchTest, PenPressureSetsTheFreePensWidthBetweenHalfAndDouble) {
  QPointingDevice stylus("stylus", 2, QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1, 3);
  pen.linewidth = 8;
  const struct {
    double pressure;
    int mouseWidth;  // the mouse stroke of this width is as thick
    int tool;
  } cases[] = {{0.0, 4, 1},    {1.0 / 3, 8, 1}, {0.5, 10, 1},    {1.0, 16, 1},
               {1.0, 16, 1002}, {0.0, 4, 1003},  {1.0, 16, 1005}, {1.0, 8, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressure " << c.pressure << ", tool " << c.tool);
    canvas->model().clearAll();
    canvas->chooseTool(c.tool);
    pen.linewidth = c.mouseWidth;
    mouseStroke(200);
    const int mouseThickness = thicknessAt(110);
    canvas->model().clearAll();
    pen.linewidth = 8;
    penStroke(&stylus, 200, c.pressure);
    EXPECT_EQ(thicknessAt(110), mouseThickness);
    EXPECT_GT(mouseThickness, 0);
    EXPECT_FALSE(canvas->model().mouseDown());
  }
}

// The pen turned round: its eraser end rubs out with the small eraser where it passes, and the
// pen's own tool is back for the next stroke.
TEST_F(CanvasTouchTest, ThePensEraserEndErasesWithTheSmallEraser) {
  ASSERT_EQ(smallEraserCode(), std::optional<int>(kSmallEraserCode));
  QPointingDevice stylus("stylus", 2, QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1, 3);
  QPointingDevice eraser("stylus eraser", 3, QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Eraser,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1, 3);
  mouseStroke(120);
  ASSERT_NE(picture().pixel(110, 120) & 0xFFFFFF, 0xFFFFFFu);
  // Down across the line at x = 110.
  tablet(QEvent::TabletPress, &eraser, QPointF(110, 90), 0.8);
  tablet(QEvent::TabletMove, &eraser, QPointF(110, 120), 0.8);
  tablet(QEvent::TabletMove, &eraser, QPointF(110, 150), 0.8);
  tablet(QEvent::TabletRelease, &eraser, QPointF(110, 150), 0.8);
  EXPECT_EQ(picture().pixel(110, 120) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(picture().pixel(65, 120) & 0xFFFFFF, 0xFFFFFFu);  // the rest of the line stays
  EXPECT_EQ(canvas->model().toolCode(), 1);
  EXPECT_FALSE(canvas->model().mouseDown());
  // The pen's tip draws again.
  penStroke(&stylus, 200, 1.0 / 3);
  EXPECT_GT(thicknessAt(110), 0);
}

}  // namespace
