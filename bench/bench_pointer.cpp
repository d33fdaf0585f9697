// Figures for the pointer canvas at 1920×1080 and 3840×2160: history memory after a scripted
// lesson of 25 strokes (lines and rectangles of mixed sizes, one clear all) as a ratio to the
// 21 full frames the history would otherwise hold (target ≤ 0.1); undo and redo time (target
// < 16 ms at 3840×2160); pixels repainted per pen move while a line's rubber band follows the
// pointer, next to the figure's bounding box and the screen; a free-pen stroke of 1000 moves
// across the screen: time per stroke (release and history step included) and pixels repainted
// per move. For each geometry figure, measuring tool and curve: the pixels repainted per pointer
// move while its figure is dragged at 3840×2160, as a ratio to the bounding box of the figure
// shown (the polygon, built by clicks, per click); and the history memory after a scripted
// lesson of 30 mixed figures as a ratio to 21 full frames (target ≤ 0.1). At 3840×2160: a seed
// fill and a border fill of a region covering half the screen beside QImage filling the same
// region as a plain rectangle; the pixels repainted per move of the small eraser and of a
// highlighter against the area each move changes; the time and repaint per move of a dragged
// selection (target < 8 ms); the history memory after a lesson of 30 mixed strokes, erasures,
// fills and selection operations (target ≤ 0.1 of 21 full frames); the history memory after a
// hundred steps of a lesson, in screens.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <vector>

#include "pointer/board_pages.h"
#include "pointer/canvas_model.h"
#include "pointer/fills.h"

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

// --- the figures ------------------------------------------------------------------------------

// One gesture: press at the first point, move through the others, release at the last.
using Gesture = std::vector<QPoint>;

void perform(CanvasModel& m, const PenSettings& pen, const Gesture& g) {
  m.press(g.front(), pen);
  for (size_t i = 1; i < g.size(); ++i) m.move(g[i], pen);
  m.release(g.back(), pen);
}

// A straight drag from a to b in `moves` steps.
Gesture dragPath(QPoint a, QPoint b, int moves = 50) {
  Gesture g;
  for (int i = 0; i <= moves; ++i) g.push_back(a + (b - a) * i / moves);
  return g;
}

struct FigureScript {
  int code;
  std::vector<Gesture> before;  // the steps before the measured one
  Gesture measured;             // a drag, or clicks (one point each) for the polygon
  std::vector<Gesture> clicks;
};

// Every tool of the figure panel and the figure drop-downs, sized for a 3840 × 2160 screen.
std::vector<FigureScript> figureScripts() {
  const QPoint a(1400, 800), b(2400, 1400);
  std::vector<FigureScript> out;
  for (int code : {91, 102, 103, 104, 105, 106, 109, 110, 111, 112, 113, 123, 124}) {
    out.push_back({code, {}, dragPath(a, b), {}});
  }
  for (int code : {101, 107, 108}) out.push_back({code, {}, dragPath({1400, 1400}, {2000, 1300}), {}});
  out.push_back({20, {}, dragPath({1400, 1000}, {2400, 800}), {}});
  out.push_back({114, {}, dragPath({1400, 1000}, {1800, 1000}), {}});
  out.push_back({115, {}, dragPath({1400, 1000}, {2400, 1200}), {}});
  out.push_back({125, {{{1400, 1400}}}, dragPath({2200, 1400}, {1500, 600}), {}});
  out.push_back({122, {dragPath({1400, 1200}, {2400, 1200})}, dragPath({1900, 1200}, {1900, 800}), {}});
  out.push_back({1220, {dragPath({1400, 1200}, {2400, 1200}), dragPath({1900, 1000}, {1900, 600})},
                 dragPath({2100, 600}, {2300, 700}), {}});
  for (int code : {403, 405}) {
    out.push_back({code, {dragPath({1900, 1000}, {2300, 1000})}, dragPath({1900, 500}, {1500, 1000}), {}});
  }
  out.push_back({126, {}, {}, {{{1400, 800}}, {{2400, 800}}, {{2600, 1200}}, {{2000, 1500}},
                                {{1500, 1400}}, {{1300, 1100}}, {{1402, 802}}}});
  return out;
}

// The bounding box of the pixels that differ between two pictures of one size.
QRect changedBox(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y) {
    const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (la[x] != lb[x]) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

// The bounding box of what the canvas shows over the picture (the figure being dragged).
QRect previewBox(const CanvasModel& m, const PenSettings& pen) {
  QImage shown = m.picture().copy();
  {
    QPainter p(&shown);
    m.paintPreview(p, pen);
  }
  return changedBox(m.picture(), shown);
}

// Every tenth step of the measured gesture (from a fifth of its way on, so the figure has a
// size): the rectangle the step asked to repaint against the box of the figure it shows.
void BM_PointerFigureRepaint(benchmark::State& state) {
  const int code = int(state.range(0));
  FigureScript script;
  for (const FigureScript& f : figureScripts()) {
    if (f.code == code) script = f;
  }
  Canvas c(3840, 2160);
  c.model.clearAll();
  c.model.options().protractorWriteAngle = true;
  c.model.options().protractorBisector = true;
  double pixels = 0, ratio = 0;
  int samples = 0;
  auto sample = [&](const QRect& repaint) {
    const QRect box = previewBox(c.model, c.pen);
    if (box.isEmpty()) return;
    pixels += double(repaint.width()) * repaint.height();
    ratio += double(repaint.width()) * repaint.height() / (double(box.width()) * box.height());
    ++samples;
  };
  for (auto _ : state) {
    c.model.setTool(code);
    for (const Gesture& g : script.before) perform(c.model, c.pen, g);
    if (!script.clicks.empty()) {
      // The polygon: each click repaints its new edge; the figure is the polygon so far.
      for (size_t i = 0; i + 1 < script.clicks.size(); ++i) {
        const QPoint p = script.clicks[i].front();
        const QRect r = c.model.press(p, c.pen);
        c.model.release(p, c.pen);
        if (i > 0) sample(r);
      }
      perform(c.model, c.pen, script.clicks.back());
    } else {
      const Gesture& g = script.measured;
      c.model.press(g.front(), c.pen);
      for (size_t i = 1; i < g.size(); ++i) {
        const QRect r = c.model.move(g[i], c.pen);
        if (i % 10 == 0) sample(r);
      }
      c.model.release(g.back(), c.pen);
    }
    c.model.undo();
  }
  state.counters["repaint_to_figure_box"] = samples ? ratio / samples : 0;
  state.counters["pixels_per_move"] = samples ? pixels / samples : 0;
  state.counters["screen_pixels"] = 3840.0 * 2160.0;
}
BENCHMARK(BM_PointerFigureRepaint)
    ->DenseRange(101, 113)
    ->Arg(20)->Arg(91)->Arg(114)->Arg(115)->Arg(122)->Arg(123)->Arg(124)->Arg(125)->Arg(126)
    ->Arg(403)->Arg(405)->Arg(1220)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A lesson of 30 mixed figures (one-drag figures, measuring tools and multi-step curves) at
// different places and sizes: the history memory as a ratio to 21 full frames.
void BM_PointerFigureLessonMemory(benchmark::State& state) {
  const int w = 3840, h = 2160;
  double ratio = 0;
  for (auto _ : state) {
    Canvas c(w, h);
    c.model.clearAll();
    const std::vector<FigureScript> scripts = figureScripts();
    for (int i = 0; i < 30; ++i) {
      const FigureScript& f = scripts[static_cast<size_t>(i) % scripts.size()];
      // Shift and shrink each figure so the lesson covers the screen.
      const QPoint shift((i * 733) % 1800 - 900, (i * 389) % 1000 - 500);
      const double scale = 0.4 + (i % 4) * 0.2;
      const QPoint centre(1900, 1000);
      auto place = [&](const Gesture& g) {
        Gesture out;
        for (QPoint p : g) out.push_back(centre + shift + (p - centre) * scale);
        return out;
      };
      c.pen.linewidth = 2 + (i % 3) * 2;
      c.model.setTool(f.code);
      for (const Gesture& g : f.before) perform(c.model, c.pen, place(g));
      if (!f.measured.empty()) perform(c.model, c.pen, place(f.measured));
      for (const Gesture& g : f.clicks) perform(c.model, c.pen, place(g));
    }
    ratio = double(c.history.memoryBytes()) / (21.0 * w * h * 4);
  }
  state.counters["ratio_to_21_frames"] = ratio;
}
BENCHMARK(BM_PointerFigureLessonMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- pens, erasers, fills and the selection -------------------------------------------------

// The left half of a 3840 × 2160 white screen, fenced off by a black column in the middle.
QImage halfScreenRegion() {
  QImage img(3840, 2160, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (int y = 0; y < 2160; ++y) img.setPixel(1920, y, qRgb(0, 0, 0));
  return img;
}

int countColour(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += (line[x] & 0xFFFFFF) == (c & 0xFFFFFF);
  }
  return n;
}

// The seed fill of the left half of a 4K screen (1920 × 2160 pixels, all of them painted: the
// figure says how many).
void BM_PointerSeedFillHalfScreen(benchmark::State& state) {
  const QImage region = halfScreenRegion();
  QImage img;
  for (auto _ : state) {
    state.PauseTiming();
    img = region.copy();
    state.ResumeTiming();
    pointer::seedFill(img, {960, 1080}, qRgb(0, 0, 255));
  }
  state.counters["pixels_filled"] = countColour(img, qRgb(0, 0, 255));
  state.counters["region_pixels"] = 1920.0 * 2160.0;
}
BENCHMARK(BM_PointerSeedFillHalfScreen)->Unit(benchmark::kMillisecond);

// The same half on the program's whiteboard at 4K: every pixel is compared within the
// tolerance, and the sheen makes the spans shorter.
void BM_PointerSeedFillHalfWhiteboard(benchmark::State& state) {
  QImage board = pointer::boardSurface(pointer::Board::White, QSize(3840, 2160));
  for (int y = 0; y < 2160; ++y) board.setPixel(1920, y, qRgb(0, 0, 0));
  QImage img;
  for (auto _ : state) {
    state.PauseTiming();
    img = board.copy();
    state.ResumeTiming();
    pointer::seedFill(img, {960, 1080}, qRgb(0, 0, 255));
  }
  state.counters["pixels_filled"] = countColour(img, qRgb(0, 0, 255));
}
BENCHMARK(BM_PointerSeedFillHalfWhiteboard)->Unit(benchmark::kMillisecond);

void BM_PointerBorderFillHalfScreen(benchmark::State& state) {
  const QImage region = halfScreenRegion();
  QImage img;
  for (auto _ : state) {
    state.PauseTiming();
    img = region.copy();
    state.ResumeTiming();
    pointer::borderFill(img, {960, 1080}, qRgb(0, 0, 0));
  }
  state.counters["pixels_filled"] = countColour(img, qRgb(0, 0, 0)) - 2160;
}
BENCHMARK(BM_PointerBorderFillHalfScreen)->Unit(benchmark::kMillisecond);

// For scale: QImage filling the same half as a plain rectangle.
void BM_QImageFillHalfScreenRectangle(benchmark::State& state) {
  QImage img = halfScreenRegion();
  for (auto _ : state) {
    QPainter p(&img);
    p.fillRect(QRect(0, 0, 1920, 2160), QColor(0, 0, 255));
  }
}
BENCHMARK(BM_QImageFillHalfScreenRectangle)->Unit(benchmark::kMillisecond);

// A stroke of 200 moves of 12 pixels across the screen: the rectangle each move asks to
// repaint against the area the move changes (what differs from the picture before it).
void pixelToolRepaint(benchmark::State& state, int code, int width) {
  Canvas c(3840, 2160);
  c.model.clearAll();
  c.pen.linewidth = width;
  // Something to erase: a thick line along the stroke.
  c.pen.linewidth = 30;
  drag(c.model, c.pen, 2, {300, 1000}, {3500, 1000});
  c.pen.linewidth = width;
  c.model.setTool(code);
  double repaint = 0, changed = 0, seconds = 0;
  int moves = 0;
  for (auto _ : state) {
    c.model.press({300, 1000}, c.pen);
    for (int i = 1; i <= 200; ++i) {
      const QPoint p(300 + 12 * i, 1000 + ((i / 10) % 2 ? 6 : -6));
      const QImage before = c.model.picture().copy();
      const auto t0 = std::chrono::steady_clock::now();
      const QRect r = c.model.move(p, c.pen);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const QRect diff = changedBox(before, c.model.picture());
      repaint += double(r.width()) * r.height();
      changed += double(diff.width()) * diff.height();
      ++moves;
    }
    c.model.release({300 + 12 * 200, 1000}, c.pen);
    c.model.undo();
  }
  state.counters["pixels_per_move"] = repaint / moves;
  state.counters["changed_box_per_move"] = changed / moves;
  state.counters["ms_per_move"] = seconds * 1000 / moves;
  state.counters["screen_pixels"] = 3840.0 * 2160.0;
}

void BM_PointerSmallEraserRepaint(benchmark::State& state) { pixelToolRepaint(state, 66, 4); }
BENCHMARK(BM_PointerSmallEraserRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PointerHighlighterRepaint(benchmark::State& state) { pixelToolRepaint(state, 1002, 20); }
BENCHMARK(BM_PointerHighlighterRepaint)->Iterations(1)->Unit(benchmark::kMillisecond);

// A 400 × 300 selection dragged in 100 moves of 8 pixels: the time of each move and the
// rectangle it asks to repaint.
void BM_PointerSelectionDrag(benchmark::State& state) {
  Canvas c(3840, 2160);
  c.model.clearAll();
  c.pen.linewidth = 8;
  drag(c.model, c.pen, 33, {1700, 900}, {1900, 1000});
  drag(c.model, c.pen, 88, {1600, 800}, {2000, 1100});
  double repaint = 0, seconds = 0;
  int moves = 0;
  for (auto _ : state) {
    const QPoint from = c.model.selection().box().rect().center();
    c.model.press(from, c.pen);
    for (int i = 1; i <= 100; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      const QRect r = c.model.move(from + QPoint(8 * i, 3 * i), c.pen);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      repaint += double(r.width()) * r.height();
      ++moves;
    }
    c.model.release(from + QPoint(800, 300), c.pen);
  }
  state.counters["ms_per_move"] = seconds * 1000 / moves;
  state.counters["pixels_per_move"] = repaint / moves;
  state.counters["selection_pixels"] = 400.0 * 300.0;
  state.counters["screen_pixels"] = 3840.0 * 2160.0;
}
BENCHMARK(BM_PointerSelectionDrag)->Iterations(3)->Unit(benchmark::kMillisecond);

// A lesson of 30 mixed actions at 3840 × 2160: pen strokes, highlighters, the erasers, fills
// and selections moved, turned and mirrored, at different places and sizes.
void BM_PointerToolLessonMemory(benchmark::State& state) {
  const int w = 3840, h = 2160;
  double ratio = 0;
  for (auto _ : state) {
    Canvas c(w, h);
    c.model.clearAll();
    for (int i = 0; i < 30; ++i) {
      const QPoint at(200 + (i * 733) % 3200, 200 + (i * 389) % 1700);
      const int size = 150 + (i % 4) * 120;
      c.pen.linewidth = 3 + (i % 3) * 3;
      switch (i % 10) {
        case 0: drag(c.model, c.pen, 1, at, at + QPoint(size, size / 3)); break;
        case 1: drag(c.model, c.pen, 1002, at, at + QPoint(size, 0)); break;
        case 2: drag(c.model, c.pen, 66, at, at + QPoint(size / 2, size / 4)); break;
        case 3: drag(c.model, c.pen, 6, at, at + QPoint(size, size / 2)); break;
        case 4:  // a rectangle and a seed fill inside it
        case 5:  // a rectangle and a fill inside it up to its outline
          drag(c.model, c.pen, 3, at, at + QPoint(size, size / 2));
          drag(c.model, c.pen, i % 10 == 4 ? 116 : 1161, at + QPoint(size / 3, size / 5),
               at + QPoint(size / 3, size / 5));
          break;
        case 6:
          drag(c.model, c.pen, 88, at, at + QPoint(size, size / 2));
          drag(c.model, c.pen, 88, at + QPoint(size / 2, size / 4), at + QPoint(size / 2 + 200, size / 4 + 100));
          break;
        case 7:
          drag(c.model, c.pen, 88, at, at + QPoint(size, size / 2));
          c.model.selectionRotate(30);
          break;
        case 8:
          drag(c.model, c.pen, 88, at, at + QPoint(size, size / 2));
          c.model.selectionMirrorRight();
          break;
        case 9: drag(c.model, c.pen, 1003, at, at + QPoint(size, size / 5)); break;
      }
    }
    ratio = double(c.history.memoryBytes()) / (21.0 * w * h * 4);
  }
  state.counters["ratio_to_21_frames"] = ratio;
}
BENCHMARK(BM_PointerToolLessonMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A hundred steps of a lesson at 3840×2160, the whole depth of the history: free-pen strokes,
// lines, rectangles, highlighter bands, ellipses and box erasures of mixed sizes all over the
// screen. The history's memory in screens (a screen = 3840 × 2160 × 4 bytes); position 0, the
// frozen screen, is one of them.
void BM_PointerHundredStepsMemory(benchmark::State& state) {
  const int w = 3840, h = 2160;
  double screens = 0;
  int steps = 0;
  for (auto _ : state) {
    Canvas c(w, h);
    c.model.clearAll();
    for (int i = 0; i < 100; ++i) {
      const QPoint at(100 + (i * 733) % 3400, 100 + (i * 389) % 1800);
      const int size = 120 + (i % 5) * 110;
      c.pen.linewidth = 3 + (i % 3) * 3;
      switch (i % 6) {
        case 0: drag(c.model, c.pen, 1, at, at + QPoint(size, size / 3)); break;
        case 1: drag(c.model, c.pen, 2, at, at + QPoint(size, size / 4)); break;
        case 2: drag(c.model, c.pen, 3, at, at + QPoint(size, size / 2)); break;
        case 3: drag(c.model, c.pen, 1002, at, at + QPoint(size, 0)); break;
        case 4: drag(c.model, c.pen, 4, at, at + QPoint(size, size / 2)); break;
        case 5: drag(c.model, c.pen, 6, at - QPoint(size / 4, 0), at + QPoint(size / 4, size / 3)); break;
      }
    }
    steps = c.history.ncancel();
    screens = double(c.history.memoryBytes()) / (double(w) * h * 4);
  }
  state.counters["history_steps"] = steps;
  state.counters["screens"] = screens;
}
BENCHMARK(BM_PointerHundredStepsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The protractor writes its angle: text needs the GUI side of Qt.
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
