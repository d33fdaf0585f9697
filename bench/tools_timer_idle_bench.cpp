// The countdown timer's cost while it counts, in a process of its own under Xvfb (tools_bench.sh):
// CPU milliseconds per minute and paints per second of the label and of the window, with the
// timer shown, shown full screen, and hidden (created at start, counting unseen).
// Usage: jt_tools_timer_idle_bench <shown|fullscreen|hidden> <seconds>
#include <sys/resource.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "common/random.h"
#include "platform/fake/fake_platform.h"
#include "tools/ui/countdown_window.h"

namespace {

double cpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void wait(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const char* mode = argc > 1 ? argv[1] : "shown";
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  platform::FakePlatform fake;
  common::Random random(1);
  tools::CountdownTimer count;
  tools::TForm14 timer(count, fake, random, "hint.wav");
  for (int i = 0; i < 5; ++i) timer.addMinutes(10);  // long enough for any window
  if (std::strcmp(mode, "hidden") != 0) timer.show();
  if (std::strcmp(mode, "fullscreen") == 0) timer.toggleFullScreen();
  wait(3000);  // settled: first paints and font caches done

  PaintCounter label, window;
  timer.timeLabel()->installEventFilter(&label);
  timer.installEventFilter(&window);
  const double before = cpuMs();
  wait(seconds * 1000);
  const double used = cpuMs() - before;
  std::printf("countdown_timer_%s_cpu_ms_per_min: %.1f\n", mode, used * 60.0 / seconds);
  std::printf("countdown_timer_%s_label_paints_per_s: %.2f\n", mode, double(label.paints) / seconds);
  std::printf("countdown_timer_%s_window_paints_per_s: %.2f\n", mode, double(window.paints) / seconds);
  return 0;
}
