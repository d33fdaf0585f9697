// The canvas under fingers and a pen, driven by Qt's synthetic touch and tablet events beside
// the mouse: one finger draws as the mouse does, two fingers pan and zoom without a stroke, a
// pen's pressure sets the width of the free pens and the highlighters, and its eraser end
// erases with the small eraser. A palm (a contact larger than a finger, on a display that
// reports contact sizes) wipes the board where it moves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>
#include <vector>

#include "../common/qt_application.h"
#include "pointer/erasers.h"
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

  // One touch event as a touch screen that reports the size of each contact sends it, through
  // the platform's entry (so Qt works out the event type and the window coordinates).
  struct Contact {
    int id;
    QPointF at;           // window coordinates
    double millimetres;   // the contact's diameter; 0: the display reports no size
    QEventPoint::State state;
  };
  void touch(const std::vector<Contact>& contacts) {
    const double dpi = canvas->screen()->physicalDotsPerInch();
    QList<QWindowSystemInterface::TouchPoint> points;
    for (const Contact& c : contacts) {
      QWindowSystemInterface::TouchPoint p;
      p.id = c.id;
      p.state = c.state;
      p.pressure = c.state == QEventPoint::State::Released ? 0 : 1;
      const double d = millimetresToPixels(c.millimetres, dpi);
      const QPointF g = canvas->mapToGlobal(c.at);
      // The system reports contacts in the screen's own pixels; Qt scales them to the
      // program's (display scaling above 100 %).
      p.area = QHighDpi::toNativePixels(QRectF(g.x() - d / 2, g.y() - d / 2, d, d),
                                        canvas->windowHandle());
      points.append(p);
    }
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
        canvas->windowHandle(), touchScreen, points);
  }
  static constexpr auto Pressed = QEventPoint::State::Pressed;
  static constexpr auto Moved = QEventPoint::State::Updated;
  static constexpr auto Still = QEventPoint::State::Stationary;
  static constexpr auto Lifted = QEventPoint::State::Released;
  bool whiteAt(int x, int y) const { return (picture().pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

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

// A palm laid on the board and moved down across three lines wipes a band along its way, the
// gaps between its touch events included, as one undo step; the free pen leaves no stroke and
// stays the tool; the fingers down beside the palm neither draw nor pan or zoom.
TEST_F(CanvasTouchTest, APalmWipesAlongItsPathAsOneUndoStep) {
  constexpr double kPalm = 25;   // mm
  constexpr double kSmallPalm = 22;
  constexpr double kFinger = 9;  // mm
  struct Case {
    const char* name;
    std::vector<std::vector<Contact>> events;
  };
  const Case cases[] = {
      {"palm alone",
       {{{0, {200, 60}, kPalm, Pressed}},
        {{0, {200, 240}, kPalm, Moved}},  // one jump, further than the palm is high
        {{0, {200, 240}, kPalm, Lifted}}}},
      {"finger down first, then the palm",
       {{{1, {330, 250}, kFinger, Pressed}},
        {{1, {330, 250}, kFinger, Still}, {0, {200, 60}, kPalm, Pressed}},
        {{1, {360, 280}, kFinger, Moved}, {0, {200, 240}, kPalm, Moved}},
        {{1, {360, 280}, kFinger, Lifted}, {0, {200, 240}, kPalm, Moved}},
        {{0, {200, 240}, kPalm, Lifted}}}},
      {"palm down first, fingers moving apart beside it",
       {{{0, {200, 60}, kPalm, Pressed}},
        {{0, {200, 60}, kPalm, Still}, {1, {330, 250}, kFinger, Pressed},
         {2, {380, 250}, kFinger, Pressed}},
        {{0, {200, 240}, kPalm, Moved}, {1, {300, 280}, kFinger, Moved},
         {2, {395, 280}, kFinger, Moved}},
        {{0, {200, 240}, kPalm, Lifted}, {1, {300, 280}, kFinger, Still},
         {2, {395, 280}, kFinger, Still}},
        // The palm lifted first: the fingers moving on still do nothing.
        {{1, {250, 290}, kFinger, Moved}, {2, {395, 200}, kFinger, Moved}},
        {{1, {250, 290}, kFinger, Lifted}, {2, {395, 200}, kFinger, Lifted}}}},
      // The stroke it drew lies outside the band the palm then wipes: it is taken back.
      {"finger that has begun to draw and then spreads into a palm",
       {{{0, {200, 60}, kFinger, Pressed}},
        {{0, {200, 80}, kFinger, Moved}},
        {{0, {200, 95}, kFinger, Moved}},
        // Near enough that the palm covers the line at y = 100 at every display scale (a
        // millimetre is fewer of the program's pixels at 200 %).
        {{0, {200, 110}, kSmallPalm, Moved}},
        {{0, {200, 240}, kSmallPalm, Moved}},
        {{0, {200, 240}, kSmallPalm, Lifted}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->model().clearAll();
    canvas->model().recordShown();
    canvas->model().actualSize();
    for (int y : {100, 150, 200}) mouseStroke(y, 20, 380);
    const QImage before = picture();
    const QRect viewBefore = canvas->model().view();
    ASSERT_FALSE(whiteAt(200, 150));

    for (const auto& event : c.events) touch(event);

    for (int y = 60; y <= 240; ++y) ASSERT_TRUE(whiteAt(200, y)) << "left at y = " << y;
    for (int y : {100, 150, 200}) {
      EXPECT_TRUE(whiteAt(180, y));
      EXPECT_FALSE(whiteAt(25, y)) << "the line far from the palm stays";
    }
    // Where only the fingers were, nothing was drawn; the view did not move.
    for (int x = 240; x < kSize.width(); ++x) ASSERT_TRUE(whiteAt(x, 280)) << "stroke at x = " << x;
    EXPECT_EQ(canvas->model().view(), viewBefore);
    EXPECT_EQ(canvas->model().toolCode(), 1);
    EXPECT_FALSE(canvas->model().mouseDown());

    canvas->model().undo();
    EXPECT_EQ(picture(), before) << "one undo takes back the whole wipe";
    // The tool draws again afterwards, with a finger.
    QTest::touchEvent(canvas.get(), touchScreen).press(0, QPoint(60, 280));
    QTest::touchEvent(canvas.get(), touchScreen).move(0, QPoint(160, 280));
    QTest::touchEvent(canvas.get(), touchScreen).release(0, QPoint(160, 280));
    EXPECT_FALSE(whiteAt(110, 280));
  }
}

// A finger's stroke is taken back from the last recorded picture, so what was drawn and not
// recorded before it (here with the history off) must stay where the palm does not go.
TEST_F(CanvasTouchTest, APalmTakesBackOnlyTheFingersOwnStroke) {
  canvas->model().fundo = false;
  mouseStroke(250, 20, 380);
  ASSERT_FALSE(whiteAt(30, 250));
  touch({{0, {200, 20}, 9, Pressed}});
  touch({{0, {200, 60}, 9, Moved}});
  touch({{0, {200, 120}, 25, Moved}});
  touch({{0, {200, 120}, 25, Lifted}});
  EXPECT_FALSE(whiteAt(30, 250));
  EXPECT_FALSE(whiteAt(370, 250));
  EXPECT_TRUE(whiteAt(200, 120));
}

// On a zoomed view the palm wipes the picture under it: its band is as wide on screen as the
// contact, so narrower in the picture.
TEST_F(CanvasTouchTest, OnAZoomedViewThePalmWipesWhatIsUnderIt) {
  for (int y : {100, 150, 200}) mouseStroke(y, 20, 380);
  canvas->model().zoomIn();
  canvas->model().zoomIn();
  canvas->repaintAll();
  const QRect view = canvas->model().view();
  ASSERT_GT(view.width(), kSize.width());
  const auto inPicture = [&](QPoint window) {
    return canvas->model().toPicture(window - view.topLeft());
  };
  const QPoint from = inPicture({200, 60}), to = inPicture({200, 240});
  ASSERT_LT(from.y(), 100);
  ASSERT_GT(to.y(), 200);
  touch({{0, {200, 60}, 25, Pressed}});
  touch({{0, {200, 240}, 25, Moved}});
  touch({{0, {200, 240}, 25, Lifted}});
  // 25 mm is about 98 screen pixels at this screen's density, 68 picture pixels at this zoom.
  const double half = millimetresToPixels(25, canvas->screen()->physicalDotsPerInch()) / 2;
  const int inside = int(half * kSize.width() / view.width()) - 3;
  const int outside = inside + 6;
  ASSERT_LT(outside, half - 3);
  for (int y : {100, 150, 200}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(whiteAt(from.x(), y));
    EXPECT_TRUE(whiteAt(from.x() - inside, y));
    EXPECT_TRUE(whiteAt(from.x() + inside, y));
    EXPECT_FALSE(whiteAt(from.x() - outside, y));
    EXPECT_FALSE(whiteAt(from.x() + outside, y));
  }
}

// The size of the contact decides: up to a flat thumb it draws with the current tool, from the
// side of a hand on it wipes. A display that reports no size draws.
TEST_F(CanvasTouchTest, OnlyAContactLargerThanAFingerWipes) {
  const struct {
    double millimetres;
    bool wipes;
  } cases[] = {{0, false}, {9, false}, {15, false}, {19, false}, {20, true}, {30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.millimetres << " mm");
    canvas->model().clearAll();
    canvas->model().recordShown();
    mouseStroke(150, 20, 380);
    touch({{0, {200, 60}, c.millimetres, Pressed}});
    touch({{0, {200, 150}, c.millimetres, Moved}});
    touch({{0, {200, 240}, c.millimetres, Moved}});
    touch({{0, {200, 240}, c.millimetres, Lifted}});
    // A stroke down the column, or a band wiped across the line.
    EXPECT_EQ(whiteAt(200, 100), c.wipes);
    EXPECT_EQ(whiteAt(200, 150), c.wipes);
    EXPECT_FALSE(canvas->model().mouseDown());
  }
}

// The band a palm wipes: the box about its contact ellipse however it is turned, never smaller
// than the small eraser, and along a long move no gap between one rectangle and the next.
TEST(PalmRules, TheWipedRectangleFollowsTheContact) {
  const struct {
    QSizeF diameters;
    double rotation;
    double minSide;
    QSizeF size;
  } cases[] = {
      {{30, 80}, 0, 12, {30, 80}},
      {{30, 80}, 90, 12, {80, 30}},
      {{30, 80}, -90, 12, {80, 30}},
      {{40, 40}, 45, 12, {40, 40}},
      {{0, 0}, 0, 12, {12, 12}},       // no size reported: the small eraser's square
      {{4, 100}, 0, 12, {12, 100}},
      {{qQNaN(), 50}, 0, 12, {12, 50}},
      {{1e15, 50}, 0, 12, {kLargestContact, 50}},  // a driver's nonsense stays in range
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameters.width() << "×" << c.diameters.height()
                                    << " turned " << c.rotation);
    const QRectF r = palmRect({100, 200}, c.diameters, c.rotation, c.minSide);
    EXPECT_NEAR(r.width(), c.size.width(), 1e-6);
    EXPECT_NEAR(r.height(), c.size.height(), 1e-6);
    EXPECT_NEAR(r.center().x(), 100, 1e-6);
    EXPECT_NEAR(r.center().y(), 200, 1e-6);
  }
  // A 45° turn of a long ellipse: the box is wider than its short diameter.
  const QRectF turned = palmRect({0, 0}, {20, 100}, 45, 1);
  EXPECT_GT(turned.width(), 60);
  EXPECT_NEAR(turned.width(), turned.height(), 1e-6);

  const struct {
    QPointF from, to;
    QSizeF size;
  } moves[] = {{{0, 0}, {500, 0}, {40, 40}},
               {{10, 10}, {13, 300}, {20, 90}},
               {{300, 50}, {0, 400}, {64, 30}},
               {{5, 5}, {5, 5}, {30, 30}}};
  for (const auto& m : moves) {
    const std::vector<QRectF> rects = palmSweep(m.from, m.to, m.size);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects.back().center(), m.to);
    EXPECT_EQ(rects.back().size(), m.size);
    // Every point of the way lies in a wiped rectangle (the one about `from` included).
    std::vector<QRectF> all = rects;
    all.push_back(QRectF(m.from - QPointF(m.size.width(), m.size.height()) / 2, m.size));
    for (int i = 0; i <= 200; ++i) {
      const QPointF p = m.from + (m.to - m.from) * (i / 200.0);
      const bool covered =
          std::any_of(all.begin(), all.end(), [&](const QRectF& r) { return r.contains(p); });
      ASSERT_TRUE(covered) << "gap at " << p.x() << ", " << p.y();
    }
  }
}

// Palms and fingers by their size on screens of different density; a screen that reports a
// density that makes no sense counts as an ordinary one.
TEST(PalmRules, APalmIsTwentyMillimetresOrMoreAcross) {
  const struct {
    QSizeF diameters;
    double dpi;
    bool palm;
  } cases[] = {
      {{0, 0}, 96, false},      {{60, 30}, 96, false},  {{30, 76}, 96, true},
      {{75, 30}, 96, false},    {{118, 40}, 150, false}, {{119, 40}, 150, true},
      {{76, 0}, 0, true},       {{76, 0}, qQNaN(), true}, {{75, 0}, -5, false},
      {{qInf(), 0}, 96, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.diameters.width() << "×" << c.diameters.height() << " at "
                                    << c.dpi << " dpi");
    EXPECT_EQ(isPalm(c.diameters, c.dpi), c.palm);
  }
}

}  // namespace
