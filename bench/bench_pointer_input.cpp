// Drawing latency on the pointer's canvas at 1920×1080, offscreen: the time from one move of a
// free-pen stroke to its pixels repainted in the window, for a mouse move, a one-finger touch
// move and a pen (tablet) move in the same run (target: touch and pen no slower than the
// mouse). Each move is timed from its event to the end of the paint it asks for; the repainted
// pixels per move show that each way draws the same.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QTest>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "pointer/tile_history.h"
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

void BM_CanvasMoveLatencyTouch(benchmark::State& state) {
  static QPointingDevice* screen = QTest::createTouchDevice();
  // Through the platform's touch entry, as a touch screen's events come; committed without the
  // extra round of event processing QTest adds by default.
  auto send = [](Rig& r, std::function<void(QTest::QTouchEventWidgetSequence&)> point) {
    QTest::QTouchEventWidgetSequence seq = QTest::touchEvent(r.canvas.get(), screen, false);
    point(seq);
    seq.commit(false);
  };
  measure(
      state,
      [&](Rig& r, QPoint p) {
        send(r, [p](auto& s) { s.press(0, p); });
        // Past the few pixels before a finger draws.
        send(r, [p](auto& s) { s.move(0, p + QPoint(8, 0)); });
      },
      [&](Rig& r, QPoint p) { send(r, [p](auto& s) { s.move(0, p); }); },
      [&](Rig& r, QPoint p) { send(r, [p](auto& s) { s.release(0, p); }); });
}
BENCHMARK(BM_CanvasMoveLatencyTouch)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The synthetic touch delivery's own cost, to set beside the touch figure: the same QTest
// sequence to a window that takes the touch and does nothing (QTest waits a millisecond in
// each touch event so that their time stamps differ).
class TouchSink : public QWidget {
 public:
  TouchSink() {
    setAttribute(Qt::WA_AcceptTouchEvents);
    resize(kWidth, kHeight);
  }
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
        e->accept();
        return true;
      default:
        return QWidget::event(e);
    }
  }
};

void BM_TouchDeliveryOnly(benchmark::State& state) {
  static QPointingDevice* screen = QTest::createTouchDevice();
  TouchSink sink;
  sink.show();
  if (!QTest::qWaitForWindowExposed(&sink)) qWarning("the window was not exposed");
  auto send = [&](std::function<void(QTest::QTouchEventWidgetSequence&)> point) {
    QTest::QTouchEventWidgetSequence seq = QTest::touchEvent(&sink, screen, false);
    point(seq);
    seq.commit(false);
  };
  send([](auto& s) { s.press(0, strokePoint(0)); });
  int i = 0;
  for (auto _ : state) {
    ++i;
    const auto start = std::chrono::steady_clock::now();
    send([i](auto& s) { s.move(0, strokePoint(i)); });
    QCoreApplication::processEvents();
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  send([i](auto& s) { s.release(0, strokePoint(i)); });
}
BENCHMARK(BM_TouchDeliveryOnly)->UseManualTime()->Unit(benchmark::kMicrosecond);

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
