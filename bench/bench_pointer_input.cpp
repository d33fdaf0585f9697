// Drawing latency on the pointer's canvas at 1920×1080, offscreen: the time from one move of a
// free-pen stroke to its pixels repainted in the window, for a mouse move, a one-finger touch
// move and a pen (tablet) move in the same run (target: touch and pen no slower than the
// mouse), and a palm wiping along the same path. Each event is sent straight to the canvas, as
// the platform delivers it, and each move is timed from its event to the end of the paint it
// asks for; the repainted pixels per move show that each way draws the same.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QTest>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <private/qeventpoint_p.h>

#include "pointer/tile_history.h"
#include "pointer/touch_input.h"
#include "pointer/ui/canvas_window.h"

namespace {

using pointer::PenSettings;
using pointer::TForm11;

constexpr int kWidth = 1920, kHeight = 1080;

struct Rig {
  pointer::TileHistory history;
  PenSettings pen;
  std::unique_ptr<TForm11> canvas;
  Rig() {
    QImage white(kWidth, kHeight, QImage::Format_RGB32);
    white.fill(Qt::white);
    TForm11::Hooks hooks;
    hooks.pen = [this]() -> const PenSettings& { return pen; };
    canvas = std::make_unique<TForm11>(white, history, QRect(0, 0, kWidth, kHeight), hooks);
    canvas->model().recordShown();
    canvas->chooseTool(1);
    canvas->show();
    if (!QTest::qWaitForWindowExposed(canvas.get())) qWarning("the canvas was not exposed");
  }
};

QPoint strokePoint(int i) {
  return {40 + (i * 7) % (kWidth - 80), kHeight / 2 + int(300 * std::sin(i / 30.0))};
}

// Times each move from its event to the end of the repaint it caused.
template <class Press, class Move, class Release>
void measure(benchmark::State& state, Press press, Move move, Release release) {
  Rig rig;
  int i = 0;
  press(rig, strokePoint(0));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  rig.canvas->repaint();
  rig.canvas->takeRepaintedPixels();
  double repainted = 0;
  for (auto _ : state) {
    ++i;
    const auto start = std::chrono::steady_clock::now();
    move(rig, strokePoint(i));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();  // the paint the move asked for
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    repainted += double(rig.canvas->takeRepaintedPixels());
    if (i % 500 == 0) {  // a new stroke now and then, as a teacher lifts the pen
      release(rig, strokePoint(i));
      press(rig, strokePoint(i));
    }
  }
  release(rig, strokePoint(i));
  // The same strokes repaint the same pixels whichever way they came.
  state.counters["repainted_pixels_per_move"] = i > 0 ? repainted / i : 0;
}

void BM_CanvasMoveLatencyMouse(benchmark::State& state) {
  measure(
      state,
      [](Rig& r, QPoint p) { QTest::mousePress(r.canvas.get(), Qt::LeftButton, {}, p); },
      [](Rig& r, QPoint p) { QTest::mouseMove(r.canvas.get(), p); },
      [](Rig& r, QPoint p) { QTest::mouseRelease(r.canvas.get(), Qt::LeftButton, {}, p); });
}
BENCHMARK(BM_CanvasMoveLatencyMouse)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A touch event as the platform hands it to the window: the points already in window
// coordinates, sent straight to the canvas as the mouse figure's events are. `millimetres` is
// the contact's diameter (0: a display that reports no size).
void sendTouch(Rig& r, QEvent::Type type, QEventPoint::State state, QPoint at, double millimetres) {
  static QPointingDevice* screen = QTest::createTouchDevice();
  static ulong time = 0;
  QEventPoint point = QMutableEventPoint::withTimeStamp(++time, 0, state, QPointF(at), QPointF(at),
                                                        QPointF(r.canvas->mapToGlobal(at)));
  const double d =
      pointer::millimetresToPixels(millimetres, r.canvas->screen()->physicalDotsPerInch());
  QMutableEventPoint::setEllipseDiameters(point, QSizeF(d, d));
  QTouchEvent e(type, screen, Qt::NoModifier, {point});
  QApplication::sendEvent(r.canvas.get(), &e);
}

void touchMeasure(benchmark::State& state, double millimetres) {
  measure(
      state,
      [=](Rig& r, QPoint p) {
        sendTouch(r, QEvent::TouchBegin, QEventPoint::State::Pressed, p, millimetres);
        // Past the few pixels before a finger draws.
        sendTouch(r, QEvent::TouchUpdate, QEventPoint::State::Updated, p + QPoint(8, 0),
                  millimetres);
      },
      [=](Rig& r, QPoint p) {
        sendTouch(r, QEvent::TouchUpdate, QEventPoint::State::Updated, p, millimetres);
      },
      [=](Rig& r, QPoint p) {
        sendTouch(r, QEvent::TouchEnd, QEventPoint::State::Released, p, millimetres);
      });
}

void BM_CanvasMoveLatencyTouch(benchmark::State& state) { touchMeasure(state, 0); }
BENCHMARK(BM_CanvasMoveLatencyTouch)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A palm (30 mm across) wiping along the same path: the page background comes back under a band
// about 120 pixels wide at each move, instead of a pen's line.
void BM_CanvasMoveLatencyPalm(benchmark::State& state) { touchMeasure(state, 30); }
BENCHMARK(BM_CanvasMoveLatencyPalm)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CanvasMoveLatencyTablet(benchmark::State& state) {
  static QPointingDevice stylus("stylus", 2, QInputDevice::DeviceType::Stylus,
                                QPointingDevice::PointerType::Pen,
                                QInputDevice::Capability::Position |
                                    QInputDevice::Capability::Pressure,
                                1, 3);
  auto send = [](Rig& r, QEvent::Type type, QPoint p) {
    const Qt::MouseButtons held =
        type == QEvent::TabletRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QTabletEvent e(type, &stylus, QPointF(p), QPointF(r.canvas->mapToGlobal(p)), 0.6, 0, 0, 0,
                   0, 0, {}, type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton, held);
    QApplication::sendEvent(r.canvas.get(), &e);
  };
  measure(
      state, [&](Rig& r, QPoint p) { send(r, QEvent::TabletPress, p); },
      [&](Rig& r, QPoint p) { send(r, QEvent::TabletMove, p); },
      [&](Rig& r, QPoint p) { send(r, QEvent::TabletRelease, p); });
}
BENCHMARK(BM_CanvasMoveLatencyTablet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
