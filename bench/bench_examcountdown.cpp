// Figures for the exam countdown, on the offscreen platform with a 3840×2160 primary screen:
//  - the widget scrolling a long slogan at speed 3 and 10: CPU of the process per minute, as a
//    percentage of one core and as a ratio to the bar alone measured in the same run, and the
//    pixels repainted per scroll tick beside the widget's area (only the strip repaints);
//    target under 1 % of one core at speed 3;
//  - the full-screen show changing photo at 1920×1080 and 3840×2160 from a 24-megapixel JPEG:
//    time from the tick to the new photo drawn, beside a bare libjpeg-turbo scaled decode of
//    the same file in the same run (target at most 1.5 × of it);
//  - composing, writing and applying the wallpaper at 3840×2160, and the show's resident memory
//    while it runs.
// JT_EXAM_CPU_SECONDS sets each CPU window (default 20 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "app/ui/bar_window.h"
#include "common/data_files.h"
#include "common/ini_file.h"
#include "common/main_settings.h"
#include "common/picture_file.h"
#include "common/random.h"
#include "examcountdown/photos.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/exam_windows.h"
#include "examcountdown/ui/picture_show.h"
#include "platform/fake/fake_platform.h"
#include "session/context.h"
#include "session/session_state.h"

namespace {

namespace fs = std::filesystem;
using namespace examcountdown;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
         u.ru_stime.tv_usec / 1e6;
}

double residentMb() {
  std::ifstream in("/proc/self/status");
  std::string key;
  while (in >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      in >> kb;
      return kb / 1024;
    }
    std::getline(in, key);
  }
  return 0;
}

void runEvents(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

int cpuWindowMs() {
  const QByteArray v = qgetenv("JT_EXAM_CPU_SECONDS");
  return (v.isEmpty() ? 20 : std::max(1, v.toInt())) * 1000;
}

// A data folder with the shipped files, a photo folder and a long slogan list.
struct Folder {
  Folder() {
    path = fs::temp_directory_path() / ("jt_bench_exam_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    for (const auto& e : fs::recursive_directory_iterator(JT_SHIPPED_DATA_DIR)) {
      const fs::path rel = fs::relative(e.path(), JT_SHIPPED_DATA_DIR);
      if (e.is_directory()) {
        fs::create_directories(path / rel);
      } else {
        fs::copy_file(e.path(), path / rel, fs::copy_options::overwrite_existing);
      }
    }
    std::ofstream(path / "lessontimer.ini", std::ios::binary) << "[info]\r\nautorun=0\r\n";
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

Folder& folder() {
  static Folder f;
  return f;
}

// A 6000 × 4000 photo with fine detail everywhere (a camera photo decodes like this, unlike a
// flat test card).
const std::string& bigJpeg() {
  static const std::string bytes = [] {
    QImage img(6000, 4000, QImage::Format_RGB32);
    std::mt19937 gen(42);
    for (int y = 0; y < img.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x) {
        const int n = static_cast<int>(gen() % 40);
        line[x] = qRgb((x / 7 + n) % 256, (y / 5 + n) % 256, ((x + y) / 11 + n) % 256);
      }
    }
    std::string out;
    const common::PixelsBgrx px{img.constBits(), img.width(), img.height(),
                                static_cast<int>(img.bytesPerLine())};
    common::encodeJpeg(px, 90, out);
    return out;
  }();
  return bytes;
}

class Bar : public BarLink {
 public:
  bool countdownSwitch() const override { return true; }
  void setCountdownSwitch(bool) override {}
  QString schoolName() const override { return "星河中学"; }
  QString className() const override { return "1703"; }
  QString lessonText() const override { return "数学 语文 英语 物理 化学"; }
  Copy barCopy() const override { return {"－＞数学:10", QFont(), Qt::red, QPoint(1200, 5)}; }
  void raiseBar() override {}
};

// Everything the countdown's windows need, with the real bar beside them.
struct Rig {
  Rig() {
    appCtx =
        std::make_unique<session::Context>(session::Context{folder().path, desk, clock, random});
    state.setSettings(
        common::loadMainSettings(common::IniFile(appCtx->file(common::files::kMainSettings))));
    bar = std::make_unique<app::TForm1>(*appCtx, state, sessionPrompts);
    windows = std::make_unique<ExamCountdownWindows>(*appCtx, sessionPrompts, barLink);
  }
  platform::FakePlatform desk;
  session::Clock clock;
  common::Random random{1};
  session::SessionState state;
  session::Prompts sessionPrompts;
  Bar barLink;
  std::unique_ptr<session::Context> appCtx;
  std::unique_ptr<app::TForm1> bar;
  std::unique_ptr<ExamCountdownWindows> windows;
};

// Sums the areas of the paint events of a window and its children.
struct PaintCounter : QObject {
  qint64 pixels = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) {
        pixels += qint64(r.width()) * r.height();
      }
    }
    return false;
  }
};

void BM_WidgetScrollCpu(benchmark::State& state) {
  const int speed = static_cast<int>(state.range(0));
  std::ofstream(folder().path / "countdown.ini", std::ios::binary)
      << "[countdown]\r\nfcountdownwindow=1\r\nfautowallpaper=0\r\nfsaveenergy=0\r\nspeed=" << speed
      << "\r\nsloganlen=600\r\n";
  Rig rig;
  rig.bar->show();
  const int window = cpuWindowMs();
  for (auto _ : state) {
    runEvents(500);
    double before = cpuSeconds();
    runEvents(window);
    const double bar = cpuSeconds() - before;

    rig.windows->startUp();
    Tform101& widget = *rig.windows->widget();
    widget.setSloganText(QString(2000, QChar(0x5B66)));  // far wider than the strip
    PaintCounter paints;
    for (QWidget* w : widget.findChildren<QWidget*>()) w->installEventFilter(&paints);
    widget.installEventFilter(&paints);
    runEvents(500);
    paints.pixels = 0;
    before = cpuSeconds();
    runEvents(window);
    const double both = cpuSeconds() - before;
    const double widgetCpu = std::max(0.0, both - bar);
    const double perMinute = 60.0 * 1000 / window;
    state.SetIterationTime(window / 1000.0);
    state.counters["bar_cpu_s_per_min"] = bar * perMinute;
    state.counters["widget_cpu_s_per_min"] = widgetCpu * perMinute;
    state.counters["widget_cpu_percent_of_core"] = widgetCpu / (window / 1000.0) * 100;
    state.counters["widget_to_bar_ratio"] = bar > 0 ? widgetCpu / bar : 0;
    const double ticks = double(window) / widget.scrollTimer().interval();
    state.counters["repaint_px_per_tick"] = paints.pixels / ticks;
    state.counters["strip_px"] = widget.strip()->width() * widget.strip()->height();
    state.counters["widget_px"] = widget.width() * widget.height();
  }
}
BENCHMARK(BM_WidgetScrollCpu)
    ->Arg(3)
    ->Arg(10)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// libjpeg-turbo alone: header, then the scaled decode the show picks for that screen.
double bareDecodeMs(const std::string& jpeg, QSize screen) {
  QElapsedTimer t;
  t.start();
  tjhandle tj = tjInitDecompress();
  int w = 0, h = 0, sub = 0, space = 0;
  tjDecompressHeader3(tj, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &w, &h,
                      &sub, &space);
  const QSize shown = photoRect(ScaleMode::Fit, QSize(w, h), screen).size();
  int count = 0;
  const tjscalingfactor* f = tjGetScalingFactors(&count);
  tjscalingfactor best{1, 1};
  for (int i = 0; i < count; ++i) {
    if (f[i].num > f[i].denom) continue;
    if (TJSCALED(w, f[i]) >= shown.width() && TJSCALED(h, f[i]) >= shown.height() &&
        TJSCALED(w, f[i]) <= TJSCALED(w, best)) {
      best = f[i];
    }
  }
  const int sw = TJSCALED(w, best), sh = TJSCALED(h, best);
  std::vector<unsigned char> out(static_cast<size_t>(sw) * sh * 4);
  tjDecompress2(tj, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), out.data(),
                sw, sw * 4, sh, TJPF_BGRA, 0);
  tjDestroy(tj);
  return t.nsecsElapsed() / 1e6;
}

void BM_ShowPhotoChange(benchmark::State& state) {
  const QSize screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const fs::path photos = folder().path / "bench-photos";
  fs::create_directories(photos);
  for (const char* name : {"a.jpg", "b.jpg"}) {
    std::ofstream(photos / name, std::ios::binary) << bigJpeg();
  }
  std::ofstream(folder().path / "countdown.ini", std::ios::binary)
      << "[countdown]\r\nfautowallpaper=0\r\nfsaveenergy=0\r\nnochangeoldwallpaper=0\r\npicdir="
      << photos.string() << "/\r\n";
  Rig rig;
  rig.windows->startUp();
  const double rssBefore = residentMb();
  rig.windows->showFullScreen();
  TForm106& show = *rig.windows->show();
  show.setGeometry(QRect(QPoint(0, 0), screen));
  show.action("按文件顺序")->trigger();
  show.waitForPhotos();
  double showTotal = 0, bareTotal = 0;
  int n = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    show.activation();  // the picture timer's tick
    show.waitForPhotos();
    show.repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1000);
    showTotal += ms;
    bareTotal += bareDecodeMs(bigJpeg(), screen);
    ++n;
  }
  state.counters["bare_scaled_decode_ms"] = bareTotal / n;
  state.counters["tick_to_drawn_ms"] = showTotal / n;
  state.counters["ratio_to_bare_decode"] = showTotal / bareTotal;
  state.counters["show_rss_increase_mb"] = residentMb() - rssBefore;
  state.counters["photo_w"] = show.photo().width();
}
BENCHMARK(BM_ShowPhotoChange)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ComposeWallpaper_3840x2160(benchmark::State& state) {
  const fs::path photos = folder().path / "bench-photos";
  fs::create_directories(photos);
  std::ofstream(photos / "a.jpg", std::ios::binary) << bigJpeg();
  std::ofstream(folder().path / "countdown.ini", std::ios::binary)
      << "[countdown]\r\nfautowallpaper=1\r\nfsaveenergy=0\r\nnochangeoldwallpaper=0\r\npicdir="
      << photos.string() << "/\r\n";
  Rig rig;
  rig.windows->startUp();
  rig.windows->waitForWallpaper();
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    rig.windows->makeWallpaper();
    rig.windows->waitForWallpaper();
    state.SetIterationTime(t.nsecsElapsed() / 1e9);
  }
  const QImage made(QString::fromStdString((folder().path / "wallpaper1.bmp").string()));
  state.counters["wallpaper_w"] = made.width();
  state.counters["wallpaper_h"] = made.height();
}
BENCHMARK(BM_ComposeWallpaper_3840x2160)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A 3840 × 2160 offscreen screen unless a display was chosen.
  const fs::path config = fs::temp_directory_path() / "jt_bench_exam_screen.json";
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::ofstream(config) << R"({"screens":[{"name":"bench","x":0,"y":0,"width":3840,)"
                             R"("height":2160,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.string().c_str());
  }
  qputenv("JT_PLATFORM", "fake");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
