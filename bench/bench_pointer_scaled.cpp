// The cost of a pen move on a 3840×2160 display at 200 % display scaling against the same
// display at 100 %, measured in one run on two offscreen screens: at 200 % the canvas keeps and
// shows the display's device pixels (each window pixel is 2×2 of them), at 100 % each window
// pixel is one. Both canvases get the same stroke as the display shows it (the same device
// pixels crossed, an 8-device-pixel pen) and the moves alternate between them; each move is
// timed from its event to the end of the paint it asks for. Figures: the time per move at each
// scaling and their ratio (200 % over 100 %).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <memory>

#include "pointer/tile_history.h"
#include "pointer/ui/canvas_window.h"

namespace {

using pointer::PenSettings;
using pointer::TForm11;

constexpr int kDeviceWidth = 3840, kDeviceHeight = 2160;

struct Rig {
  pointer::TileHistory history;
  PenSettings pen;
  std::unique_ptr<TForm11> canvas;
  double ratio = 1.0;
  explicit Rig(QScreen* screen) : ratio(screen->devicePixelRatio()) {
    QImage white(kDeviceWidth, kDeviceHeight, QImage::Format_RGB32);
    white.fill(Qt::white);
    white.setDevicePixelRatio(ratio);
    pen.linewidth = static_cast<int>(std::lround(8 / ratio));
    TForm11::Hooks hooks;
    hooks.pen = [this]() -> const PenSettings& { return pen; };
    canvas = std::make_unique<TForm11>(white, history, screen->geometry(), hooks);
    canvas->model().recordShown();
    canvas->chooseTool(1);  // the free pen
    canvas->show();
    if (!QTest::qWaitForWindowExposed(canvas.get())) qWarning("the canvas was not exposed");
  }
  // A point of the stroke, in device pixels, as this canvas's window point.
  QPoint at(QPoint device) const {
    return {static_cast<int>(std::lround(device.x() / ratio)),
            static_cast<int>(std::lround(device.y() / ratio))};
  }
  // Moves the pen and waits for the paint; returns the seconds it took.
  double move(QPoint device) {
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseMove(canvas.get(), at(device));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

QPoint strokePoint(int i) {
  return {80 + (i * 14) % (kDeviceWidth - 160),
          kDeviceHeight / 2 + static_cast<int>(600 * std::sin(i / 30.0))};
}

QScreen* screenAt(double ratio) {
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->devicePixelRatio() == ratio) return s;
  }
  return nullptr;
}

void BM_PenMoveAt200VersusAt100(benchmark::State& state) {
  QScreen* plain = screenAt(1.0);
  QScreen* scaled = screenAt(2.0);
  if (!plain || !scaled) {
    state.SkipWithError("the two offscreen screens are missing");
    return;
  }
  Rig at100(plain), at200(scaled);
  if (at100.canvas->devicePixelRatioF() != 1.0 || at200.canvas->devicePixelRatioF() != 2.0) {
    state.SkipWithError("a canvas is not on its screen");
    return;
  }
  for (Rig* r : {&at100, &at200}) {
    QTest::mousePress(r->canvas.get(), Qt::LeftButton, {}, r->at(strokePoint(0)));
    QCoreApplication::processEvents();
  }
  double t100 = 0, t200 = 0;
  int i = 0;
  for (auto _ : state) {
    ++i;
    const double a = at100.move(strokePoint(i));
    const double b = at200.move(strokePoint(i));
    t100 += a;
    t200 += b;
    state.SetIterationTime(a + b);
    if (i % 500 == 0) {  // a new stroke now and then, as a teacher lifts the pen
      for (Rig* r : {&at100, &at200}) {
        QTest::mouseRelease(r->canvas.get(), Qt::LeftButton, {}, r->at(strokePoint(i)));
        QTest::mousePress(r->canvas.get(), Qt::LeftButton, {}, r->at(strokePoint(i)));
      }
    }
  }
  for (Rig* r : {&at100, &at200}) {
    QTest::mouseRelease(r->canvas.get(), Qt::LeftButton, {}, r->at(strokePoint(i)));
  }
  if (i == 0) return;
  state.counters["move_us_at_100"] = 1e6 * t100 / i;
  state.counters["move_us_at_200"] = 1e6 * t200 / i;
  state.counters["move_cost_200_over_100"] = t100 > 0 ? t200 / t100 : 0;
}
BENCHMARK(BM_PenMoveAt200VersusAt100)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Two offscreen 3840×2160 screens side by side: one at 100 %, one at 200 % (logical DPI 192).
  QTemporaryDir dir;
  const QString config = dir.filePath("screens.json");
  QFile f(config);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(R"({"screens": [)"
          R"({"name": "a100", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
          R"( "logicalDpi": 96, "logicalBaseDpi": 96},)"
          R"({"name": "b200", "x": 3840, "y": 0, "width": 3840, "height": 2160,)"
          R"( "logicalDpi": 192, "logicalBaseDpi": 96}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
