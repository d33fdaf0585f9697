// Figures for the pointer canvas at 1920×1080 and 3840×2160: history memory after a scripted
// lesson of 25 strokes (lines and rectangles of mixed sizes, one clear all) as a ratio to the
// 21 full frames the history would otherwise hold (target ≤ 0.1); undo and redo time (target
// < 16 ms at 3840×2160); pixels repainted per pen move while a line's rubber band follows the
// pointer, next to the figure's bounding box and the screen; a free-pen stroke of 1000 moves
// across the screen: time per stroke (release and history step included) and pixels repainted
// per move.
#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <cmath>

#include "pointer/canvas_model.h"

namespace {

using pointer::CanvasModel;
using pointer::PenSettings;
using pointer::TileHistory;

QImage screenImage(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // A desktop-like picture: horizontal bands, so tiles differ from each other.
  for (int y = 0; y < h; ++y) {
    const QRgb c = qRgb(200 + (y / 40) % 40, 210, 220 - (y / 90) % 50);
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = c;
  }
  return img;
}

void drag(CanvasModel& m, const PenSettings& pen, int code, QPoint a, QPoint b) {
  m.setTool(code);
  m.press(a, pen);
  for (int i = 1; i <= 8; ++i) m.move(a + (b - a) * i / 8, pen);
  m.release(b, pen);
}

// The scripted lesson, scaled to the screen: 25 strokes, the 13th is clear all.
void lesson(CanvasModel& m, PenSettings& pen, int w, int h) {
  for (int i = 0; i < 25; ++i) {
    if (i == 12) {
      m.clearAll();
      continue;
    }
    pen.linewidth = 2 + (i % 4) * 2;
    const int x = (i * 7919) % (w / 2) + 20, y = (i * 104729) % (h - 200) + 20;
    const int size = (i % 3 == 0) ? w / 3 : (i % 3 == 1) ? w / 10 : w / 20;
    if (i % 2 == 0) drag(m, pen, 2, {x, y}, {x + size, y + size / 5});
    else drag(m, pen, 3, {x, y}, {x + size, y + size / 2});
  }
}

// A shown screen of w × h with its history and a pen.
struct Canvas {
  Canvas(int w, int h) : model(screenImage(w, h), history) { model.recordShown(); }
  TileHistory history;
  PenSettings pen;
  CanvasModel model;
};

// The same after the 25-stroke lesson.
struct Setup : Canvas {
  Setup(int w, int h) : Canvas(w, h) {
    model.clearAll();
    lesson(model, pen, w, h);
  }
};

// Times `step` alone in every iteration; `back` returns the model to where the step starts.
template <class Step, class Back>
void timeEachStep(benchmark::State& state, Step step, Back back) {
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    back();
  }
}

void BM_PointerHistoryMemory(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  double ratio = 0;
  for (auto _ : state) {
    Setup s(w, h);
    ratio = double(s.history.memoryBytes()) / (21.0 * w * h * 4);
  }
  state.counters["ratio_to_21_frames"] = ratio;
}
BENCHMARK(BM_PointerHistoryMemory)->Args({1920, 1080})->Args({3840, 2160})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PointerUndo(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Setup s(w, h);
  timeEachStep(state, [&] { s.model.undo(); }, [&] { s.model.redo(); });
}
BENCHMARK(BM_PointerUndo)->Args({1920, 1080})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PointerRedo(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Setup s(w, h);
  s.model.undo();
  timeEachStep(state, [&] { s.model.redo(); }, [&] { s.model.undo(); });
}
BENCHMARK(BM_PointerRedo)->Args({1920, 1080})->Args({3840, 2160})->UseManualTime()->Unit(benchmark::kMillisecond);

// Undo of the clear all (the largest step of the lesson).
void BM_PointerUndoClearAll(benchmark::State& state) {
  Setup s(3840, 2160);
  for (int i = 0; i < 12; ++i) s.model.undo();  // back to just after the clear all
  timeEachStep(state, [&] { s.model.undo(); }, [&] { s.model.redo(); });
}
BENCHMARK(BM_PointerUndoClearAll)->UseManualTime()->Unit(benchmark::kMillisecond);

// The worst step: a whole-page fill over every tile of the screen.
void BM_PointerUndoWholePage(benchmark::State& state) {
  Setup s(3840, 2160);
  s.model.fillPage(0x00FFFF);
  timeEachStep(state, [&] { s.model.undo(); }, [&] { s.model.redo(); });
}
BENCHMARK(BM_PointerUndoWholePage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Presses at path(0), moves through path(1) … path(n) and returns the pixels those moves asked to
// repaint.
template <class Path>
double movePixels(CanvasModel& m, const PenSettings& pen, int n, Path path) {
  m.press(path(0), pen);
  double pixels = 0;
  for (int i = 1; i <= n; ++i) {
    const QRect r = m.move(path(i), pen);
    pixels += double(r.width()) * r.height();
  }
  return pixels;
}

// A 600 × 200 line dragged in 100 pen moves: the rectangle each move asks to repaint.
void BM_PointerRepaintPerMove(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Canvas c(w, h);
  CanvasModel& m = c.model;
  const PenSettings& pen = c.pen;
  m.setTool(2);
  double pixels = 0;
  int moves = 0;
  const QPoint a(400, 400), b(1000, 600);
  for (auto _ : state) {
    pixels += movePixels(m, pen, 100, [&](int i) { return a + (b - a) * i / 100; });
    moves += 100;
    m.cancelGesture();
  }
  state.counters["pixels_per_move"] = pixels / moves;
  state.counters["bbox_pixels"] = 600.0 * 200.0;
  state.counters["screen_pixels"] = double(w) * h;
}
BENCHMARK(BM_PointerRepaintPerMove)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

// A wavy free-pen stroke over the whole screen in 1000 moves, then its history step.
void BM_PointerFreePenStroke(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Canvas c(w, h);
  CanvasModel& m = c.model;
  const PenSettings& pen = c.pen;
  m.setTool(1);
  double pixels = 0;
  int moves = 0;
  for (auto _ : state) {
    pixels += movePixels(m, pen, 1000, [&](int i) {
      return QPoint(20 + (w - 40) * i / 1000, h / 2 + int((h / 3) * std::sin(i / 40.0)));
    });
    moves += 1000;
    m.release({w - 20, h / 2}, pen);
  }
  state.counters["pixels_per_move"] = pixels / moves;
  state.counters["screen_pixels"] = double(w) * h;
}
BENCHMARK(BM_PointerFreePenStroke)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
