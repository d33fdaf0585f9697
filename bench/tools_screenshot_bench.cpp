// Figures for the screenshot on the screen this runs on (tools_bench.sh starts it under Xvfb at
// 1920×1080 and at 3840×2160), printed as "name: value" lines:
// - from the command "截图,,," to the frozen screen painted: with the 300 ms the bar is given to
//   leave the screen, and the part after it (capture, window, first paint);
// - the JPEG save of the whole screen and of a region through the program's save path (to a
//   memory file system, so the disk stays out), beside a bare tjCompress2 of the same pixels in
//   the same run (alternated, the least of 41 each), their ratio by wall and by thread CPU time, and the save to the disk.
#include <turbojpeg.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/random.h"
#include "platform/fake/fake_platform.h"
#include "tools/capture_save.h"
#include "tools/ui/tools_windows.h"

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
// The least of several runs: on a shared machine the other runs carry other programs' load.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Answers every dialog with "cancel".
class Cancel final : public session::Prompts {
 public:
  void message(QWidget*, const QString&, const QString&, Icon) override {}
  bool question(QWidget*, const QString&, const QString&, bool) override { return false; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&,
                       bool) override {
    return {};
  }
};

// Stands for the bar that leaves the screen first.
class Bar final : public session::BarControl {
 public:
  QWidget window;
  bool barVisible() const override { return window.isVisible(); }
  void hideBar() override { window.hide(); }
  void showBar(bool visible) override { window.setVisible(visible); }
};

// Milliseconds from the command to the first paint of the frozen screen.
double timeToFrozenScreen(tools::ToolsWindows& tools, Bar& bar, int delayMs) {
  bar.window.show();
  QCoreApplication::processEvents();
  QElapsedTimer clock;
  QEventLoop loop;
  double ms = -1;
  clock.start();
  tools.screenshot(delayMs);
  QObject::connect(tools.screenshotWindow(), &tools::TjietuForm::firstPainted, &loop, [&] {
    ms = clock.nsecsElapsed() / 1e6;
    loop.quit();
  });
  QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
  loop.exec();
  tools.screenshotWindow()->close();
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return ms;
}

// A desktop-like picture: a gradient, windows with title bars, lines of text.
QImage desktopPicture(QSize size) {
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor(30, 80, 140));
  g.setColorAt(1, QColor(150, 190, 220));
  p.fillRect(img.rect(), g);
  common::Random random(7);
  for (int w = 0; w < 6; ++w) {
    const QRect r(random.below(size.width() / 2), random.below(size.height() / 2),
                  size.width() / 3, size.height() / 3);
    p.fillRect(r, QColor(245, 245, 245));
    p.fillRect(r.x(), r.y(), r.width(), 30, QColor(60, 60, 90));
    p.setPen(Qt::black);
    for (int y = r.y() + 50; y < r.bottom() - 10; y += 22) {
      p.drawText(r.x() + 10, y, QStringLiteral("第%1行 课堂练习 Lorem ipsum 3.14159 ✓").arg(y));
    }
  }
  return img;
}

// Wall and thread-CPU milliseconds of one call: on a shared machine the CPU time leaves out the
// time other programs had the processor.
struct Cost {
  double wall = 0, cpu = 0;
};
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
template <class F>
Cost measure(F&& f) {
  QElapsedTimer t;
  const double c0 = threadCpuMs();
  t.start();
  f();
  return {t.nsecsElapsed() / 1e6, threadCpuMs() - c0};
}

Cost bareCompress(tjhandle tj, const QImage& img, QRect part) {
  return measure([&] {
  unsigned char* out = nullptr;
  unsigned long size = 0;
    tjCompress2(tj, img.constScanLine(part.top()) + part.left() * 4, part.width(),
                static_cast<int>(img.bytesPerLine()), part.height(), TJPF_BGRX, &out, &size,
                TJSAMP_420, 90, TJFLAG_ACCURATEDCT);
    tjFree(out);
  });
}

Cost save(const QImage& img, QRect part, const std::filesystem::path& file) {
  return measure([&] {
    const auto out = tools::saveCapture(img, part, QString::fromStdString(file.string()),
                                        [](const QString&) { return true; });
    if (out.result != tools::CaptureSaveOutcome::Result::Written) std::fprintf(stderr, "save failed\n");
  });
}

void compareJpeg(const char* what, const QImage& img, QRect part, const std::string& prefix,
                 const std::filesystem::path& folder, const std::filesystem::path& diskFolder) {
  tjhandle tj = tjInitCompress();
  std::vector<double> bare, saved, bareCpu, savedCpu, disk;
  for (int i = 0; i < 41; ++i) {
    const Cost b = bareCompress(tj, img, part), s = save(img, part, folder / "jt_bench_shot.jpg");
    bare.push_back(b.wall);
    bareCpu.push_back(b.cpu);
    saved.push_back(s.wall);
    savedCpu.push_back(s.cpu);
    if (i < 5) disk.push_back(save(img, part, diskFolder / "jt_bench_shot.jpg").wall);
  }
  tjDestroy(tj);
  std::filesystem::remove(folder / "jt_bench_shot.jpg");
  std::filesystem::remove(diskFolder / "jt_bench_shot.jpg");
  const double b = least(bare), s = least(saved);
  std::printf("%s_%s_tjcompress2_ms: %.2f\n", prefix.c_str(), what, b);
  std::printf("%s_%s_save_ms: %.2f\n", prefix.c_str(), what, s);
  std::printf("%s_%s_save_ratio_to_tjcompress2: %.3f\n", prefix.c_str(), what, s / b);
  std::printf("%s_%s_save_ratio_to_tjcompress2_cpu: %.3f\n", prefix.c_str(), what,
              least(savedCpu) / least(bareCpu));
  std::printf("%s_%s_save_to_disk_with_sync_ms: %.2f\n", prefix.c_str(), what, median(disk));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  const std::string prefix =
      "screenshot_" + std::to_string(screen.width()) + "x" + std::to_string(screen.height());

  platform::FakePlatform fake;
  common::Random random(1);
  session::Clock clock;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path();
  session::Context ctx{tmp, fake, clock, random};
  session::SessionState state;
  Cancel cancel;
  Bar bar;
  bar.window.resize(300, 40);
  tools::ToolsWindows tools(ctx, state, bar, cancel);

  std::vector<double> withWait, afterWait;
  timeToFrozenScreen(tools, bar, 0);  // warm-up
  for (int i = 0; i < 5; ++i) withWait.push_back(timeToFrozenScreen(tools, bar, 300));
  for (int i = 0; i < 15; ++i) afterWait.push_back(timeToFrozenScreen(tools, bar, 0));
  std::printf("%s_command_to_frozen_screen_ms: %.1f\n", prefix.c_str(), median(withWait));
  std::printf("%s_command_to_frozen_screen_least_ms: %.1f\n", prefix.c_str(), least(withWait));
  std::printf("%s_capture_to_frozen_screen_ms: %.1f\n", prefix.c_str(), median(afterWait));
  std::printf("%s_capture_to_frozen_screen_least_ms: %.1f\n", prefix.c_str(), least(afterWait));

  const QImage picture = desktopPicture(screen);
  const std::filesystem::path shm = std::filesystem::exists("/dev/shm") ? "/dev/shm" : tmp;
  const std::filesystem::path disk = argc > 1 ? std::filesystem::path(argv[1]) : tmp;
  compareJpeg("whole_screen_jpeg", picture, picture.rect(), prefix, shm, disk);
  const QRect region(screen.width() / 7, screen.height() / 5, screen.width() * 3 / 5,
                     screen.height() * 3 / 5);
  compareJpeg("region_jpeg", picture, region, prefix, shm, disk);
  return 0;
}
