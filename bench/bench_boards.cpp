// Figures for the boards and the subject gallery at 3840×2160, on the real toolbar and canvas
// (offscreen, one screen of that size):
//  - the program's memory with the pointer started and all ten board pages visited with one
//    stroke each, as a ratio to one full frame (resident memory added since the toolbar was
//    made, and the pixel memory the pointer holds: capture, picture, history, pages, boards);
//  - the time to switch to the next page (target < 30 ms), in the canvas model alone and with the
//    canvas window repainted; the time a board takes when first shown (its surface drawn);
//  - the time to open the gallery on a new canvas (its first tab's pictures drawn) and to read a
//    素材 folder of 600 pictures into the custom tab;
//  - the time to stamp a component at "很大" (a built-in picture and a photo).
// Each time is printed as wall time and, as `cpu_ms`, the processor time of the window thread:
// on a shared machine the wall time waits for other processes, the processor time does not.
// Note that a new screen-sized picture costs its first touch of every memory page (tens of
// milliseconds on a virtual machine), which is why a page switch writes into the canvas picture.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "common/path_utf8.h"
#include "common/random.h"
#include "platform/fake/fake_platform.h"
#include "pointer/board_pages.h"
#include "pointer/canvas_model.h"
#include "pointer/custom_gallery.h"
#include "pointer/gallery.h"
#include "pointer/ui/canvas_window.h"
#include "pointer/ui/gallery_window.h"
#include "pointer/ui/toolbar_window.h"
#include "session/ui/prompts.h"

namespace {

using namespace pointer;

constexpr int kW = 3840, kH = 2160;
constexpr double kFrame = double(kW) * kH * 4;

QImage desktop(QRect screen) {
  QImage img(screen.size(), QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    const QRgb c = qRgb(200 + (y / 40) % 40, 210, 220 - (y / 90) % 50);
    for (int x = 0; x < img.width(); ++x) line[x] = c;
  }
  return img;
}

double residentBytes() {
  std::ifstream in("/proc/self/status");
  std::string key;
  double kb = 0;
  while (in >> key) {
    if (key == "VmRSS:") {
      in >> kb;
      break;
    }
  }
  return kb * 1024.0;
}

void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The toolbar of the program, with the OS layer's fake and a capture of a desktop-like picture.
struct Pointer {
  platform::FakePlatform os;
  common::Random random{7};
  session::Prompts prompts;
  PointerSession pointerSession;
  std::unique_ptr<Tform9> bar;
  explicit Pointer(std::filesystem::path material = {}) {
    Tform9::Hooks h;
    h.materialFolder = std::move(material);
    bar = std::make_unique<Tform9>(pointerSession, os, random, prompts, desktop, std::move(h));
    bar->setStartDelay(0);
    bar->show();
    settle();
  }
  ~Pointer() {
    if (bar->active()) bar->jiaobianend();
    settle();
  }
  TForm11& canvas() { return *bar->canvas(); }
  void stroke(int y) {
    PenSettings pen;
    CanvasModel& m = canvas().model();
    m.setTool(2);
    m.press({800, y}, pen);
    m.move({1600, y}, pen);
    m.release({2400, y}, pen);
  }
};

void BM_BoardsMemoryTenPages(benchmark::State& state) {
  double rss = 0, pixels = 0;
  for (auto _ : state) {
    Pointer p;
    const double before = residentBytes();
    p.bar->jiaobianstart();
    settle();
    p.canvas().repaint();
    int y = 300;
    for (Board b : {Board::White, Board::Black}) {
      p.bar->showBoard(b);
      for (int i = 0; i < 5; ++i) {
        p.stroke(y += 60);
        p.bar->nextPage();
      }
    }
    p.canvas().repaint();
    settle();
    rss = (residentBytes() - before) / kFrame;
    const CanvasModel& m = p.canvas().model();
    // The capture, the picture and the page background (counted once when they share pixels).
    double images = double(m.capture().sizeInBytes()) + double(m.picture().sizeInBytes());
    pixels = (images + double(p.bar->session().history().memoryBytes()) + double(p.bar->session().boards().memoryBytes())) / kFrame;
  }
  state.counters["rss_ratio_to_frame"] = rss;
  state.counters["pixels_ratio_to_frame"] = pixels;
}
BENCHMARK(BM_BoardsMemoryTenPages)->Iterations(1)->Unit(benchmark::kMillisecond);

// Wall time of a step, and the processor time the window thread spent on it (the machine that
// prints the figures may be shared: the processor time is the step's own cost).
struct StepTimer {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  double cpu = threadCpu();
  static double threadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
  }
  void stop(benchmark::State& state, double& cpuTotal) const {
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    cpuTotal += threadCpu() - cpu;
  }
};

void reportCpu(benchmark::State& state, double cpuTotal) {
  state.counters["cpu_ms"] = state.iterations() ? cpuTotal * 1000.0 / double(state.iterations()) : 0;
}

// The canvas model alone: keep the page showing, put the next one together, history again.
void BM_BoardsPageSwitchModel(benchmark::State& state) {
  TileHistory history;
  CanvasModel model(desktop({0, 0, kW, kH}), history);
  model.recordShown();
  BoardPages pages(boardSurface);
  CanvasBoards boards(model, pages);
  boards.showBoard(Board::White);
  PenSettings pen;
  model.setTool(2);
  for (int i = 0; i < 5; ++i) {
    model.press({800, 300 + 80 * i}, pen);
    model.move({1600, 300 + 80 * i}, pen);
    model.release({2400, 300 + 80 * i}, pen);
    boards.nextPage();
  }
  double cpu = 0;
  for (auto _ : state) {
    const StepTimer t;
    boards.nextPage();
    t.stop(state, cpu);
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_BoardsPageSwitchModel)->UseManualTime()->Unit(benchmark::kMillisecond);

// The navigator's "下一个" on the real toolbar, the canvas window repainted.
void BM_BoardsPageSwitchWindow(benchmark::State& state) {
  Pointer p;
  p.bar->jiaobianstart();
  p.bar->showBoard(Board::Black);
  for (int i = 0; i < 5; ++i) {
    p.stroke(300 + 80 * i);
    p.bar->nextPage();
  }
  settle();
  double cpu = 0;
  for (auto _ : state) {
    const StepTimer t;
    p.bar->nextPage();
    p.canvas().repaint();
    t.stop(state, cpu);
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_BoardsPageSwitchWindow)->UseManualTime()->Unit(benchmark::kMillisecond);


// The first "白板" of an activation: the surface is drawn at the screen's size.
void BM_BoardsFirstShow(benchmark::State& state) {
  TileHistory history;
  CanvasModel model(desktop({0, 0, kW, kH}), history);
  model.recordShown();
  BoardPages pages(boardSurface);
  double cpu = 0;
  for (auto _ : state) {
    CanvasBoards boards(model, pages);
    const StepTimer t;
    boards.showBoard(Board::White);
    t.stop(state, cpu);
    boards.closeBoard();
    pages.releaseSurfaces();
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_BoardsFirstShow)->UseManualTime()->Unit(benchmark::kMillisecond);

// "各科图库" on a new canvas: the first tab's 35 pictures drawn into their cells, shown.
void BM_GalleryOpen(benchmark::State& state) {
  Pointer p;
  double cpu = 0;
  for (auto _ : state) {
    p.bar->jiaobianstart();
    settle();
    const StepTimer t;
    p.bar->toggleGallery();
    p.bar->gallery()->gallery()->repaint();
    p.bar->gallery()->sizePanel()->repaint();
    t.stop(state, cpu);
    p.bar->jiaobianend();
    settle();
  }
  reportCpu(state, cpu);
}
BENCHMARK(BM_GalleryOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The custom tab over 素材 with 600 pictures in three categories (501 are read): from the tab's
// click to its cells made.
void BM_GalleryCustom600(benchmark::State& state) {
  QTemporaryDir dir;
  const std::filesystem::path material = common::pathFromUtf8(dir.path().toStdString()) / common::pathFromUtf8(kMaterialFolder);
  QImage picture(160, 120, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  QPainter(&picture).fillRect(40, 30, 80, 60, Qt::red);
  for (int c = 0; c < 3; ++c) {
    const auto folder = material / common::pathFromUtf8("类别" + std::to_string(c));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 200; ++i) {
      const auto file = folder / (std::to_string(i) + (i % 2 ? ".jpg" : ".bmp"));
      picture.save(QString::fromStdString(common::pathToUtf8(file)), i % 2 ? "JPG" : "BMP");
    }
  }
  Pointer p(material);
  for (auto _ : state) {
    p.bar->jiaobianstart();
    p.bar->toggleGallery();
    settle();
    SubjectGallery* g = p.bar->gallery();
    bool built = false;
    QObject::connect(g, &SubjectGallery::customGalleryBuilt, g, [&built] { built = true; });
    const auto t0 = std::chrono::steady_clock::now();
    g->setCurrentTab(kCustomTabIndex);
    while (!built && std::chrono::steady_clock::now() - t0 < std::chrono::minutes(1)) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    g->gallery()->repaint();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    state.counters["cells"] = double(g->cells(kCustomTabIndex).size());
    p.bar->jiaobianend();
    settle();
  }
}
BENCHMARK(BM_GalleryCustom600)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A component dropped at "很大" on a 4K canvas: drawn at twice its own size and recorded.
void BM_StampVeryLarge(benchmark::State& state) {
  const bool photo = state.range(0) == 1;
  TileHistory history;
  CanvasModel model(desktop({0, 0, kW, kH}), history);
  model.recordShown();
  model.clearAll();
  QImage big(1200, 900, QImage::Format_RGB32);
  big.fill(Qt::white);
  QPainter(&big).fillRect(100, 100, 1000, 700, Qt::darkGreen);
  const ComponentPicture c = photo ? ComponentPicture::bitmap(big, false)
                                   : ComponentPicture::vector(galleryResource("em/voltammetry"), kH / 1080.0);
  const QSize size = dragSize(c.ownSize(), StampSize::VeryLarge);
  const QRect target = stampTarget(QRect(QPoint(900, 500), size), model.view(), model.pictureSize());
  double cpu = 0;
  for (auto _ : state) {
    const StepTimer t;
    model.drawStamp(target, [&](QPainter& painter) { c.paint(painter, target); });
    t.stop(state, cpu);
    model.undo();
  }
  reportCpu(state, cpu);
  state.counters["width"] = size.width();
  state.counters["height"] = size.height();
}
BENCHMARK(BM_StampVeryLarge)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // One offscreen screen of 3840×2160.
  QTemporaryDir dir;
  const QString config = dir.filePath("screen.json");
  QFile f(config);
  f.open(QIODevice::WriteOnly);
  f.write(R"({"screens": [{"name": "uhd", "x": 0, "y": 0, "width": 3840, "height": 2160,)"
          R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
