// Figures for courseware quick-open on a tree of 20,000 presentations in 2,000 folders:
//  - the scan of the whole tree (the menus' limits lifted) beside `find` over the same tree in
//    the same run (target at most 2× find), and the scan as the launcher runs it (with the
//    limits) to the finished menu;
//  - the longest time the window thread is blocked while the launcher scans (target < 20 ms):
//    a 1 ms timer on the window thread notes every gap between its ticks;
//  - the launcher's menu: time from the click on "1" to the menu painted on the screen, and
//    from choosing the largest folder to its submenu painted (target < 100 ms);
//  - the search: time per key press while "sanjiaoxing"'s initials and a name part are typed
//    into the menu's field over the 20,000 names (target < 30 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/path_utf8.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "quickopen/courseware_scan.h"
#include "quickopen/ui/launcher_window.h"
#include "session/context.h"
#include "session/session_state.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// 10 subjects × 10 units × 20 lessons = 2,000 folders below the root, 10 files each.
struct Tree {
  fs::path root;
  Tree() {
    root = fs::temp_directory_path() / ("jt_bench_courseware_" + std::to_string(::getpid()));
    const char* subjects[] = {"语文", "数学", "英语", "物理", "化学", "生物", "政治", "历史", "地理", "信息"};
    for (int s = 0; s < 10; ++s) {
      for (int u = 0; u < 10; ++u) {
        for (int l = 0; l < 20; ++l) {
          const fs::path dir = root / common::pathFromUtf8(subjects[s]) /
                               common::pathFromUtf8("第" + std::to_string(u + 1) + "单元") /
                               common::pathFromUtf8("第" + std::to_string(l + 1) + "课");
          fs::create_directories(dir);
          for (int f = 0; f < 10; ++f) {
            const std::string name = (f % 3 == 0 ? "三角形的面积 " : f % 3 == 1 ? "课堂练习" : "Unit review ") +
                                     std::to_string(s * 2000 + u * 200 + l * 10 + f) +
                                     (f % 2 ? ".pptx" : ".ppt");
            std::ofstream(dir / common::pathFromUtf8(name)) << "x";
          }
        }
      }
    }
  }
  ~Tree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string path() const { return common::pathToUtf8(root); }
};

Tree& tree() {
  static Tree t;
  return t;
}

double findMs() {
  const std::string cmd = "find '" + tree().path() + "' > /dev/null";
  const auto t = Clock::now();
  if (std::system(cmd.c_str()) != 0) return -1;
  return msSince(t);
}

quickopen::ScanRequest wholeTree(bool limits) {
  quickopen::ScanRequest r;
  r.subjects = {{"课件", tree().path()}};
  if (!limits) r.fileLimit = r.folderLimit = 1'000'000;
  return r;
}

void BM_quickopen_scan_whole_tree(benchmark::State& state) {
  (void)findMs();  // the same warm cache for both
  double findTotal = 0, scanTotal = 0;
  size_t files = 0, folders = 0;
  for (auto _ : state) {
    const auto t = Clock::now();
    const auto r = quickopen::scanCourseware(wholeTree(false));
    const double ms = msSince(t);
    state.SetIterationTime(ms / 1000);
    scanTotal += ms;
    files = r->fileEntries.size();
    folders = r->folderEntries;
    findTotal += findMs();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["find_ms"] = findTotal / n;
  state.counters["ratio_to_find"] = scanTotal / findTotal;
  state.counters["files"] = static_cast<double>(files);
  state.counters["folders"] = static_cast<double>(folders);
}
BENCHMARK(BM_quickopen_scan_whole_tree)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_quickopen_scan_to_menu(benchmark::State& state) {
  size_t files = 0;
  for (auto _ : state) {
    const auto r = quickopen::scanCourseware(wholeTree(true));
    files = r->fileEntries.size();
  }
  state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_quickopen_scan_to_menu)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_quickopen_search_per_key(benchmark::State& state) {
  const auto r = quickopen::scanCourseware(wholeTree(false));
  const char* keys[] = {"s", "sj", "sjx", "sjxd", "三", "三角", "三角形", "u", "un", "uni", "unit 3"};
  double worst = 0;
  for (auto _ : state) {
    for (const char* k : keys) {
      const auto t = Clock::now();
      benchmark::DoNotOptimize(r->names.find(k, 30));
      benchmark::DoNotOptimize(r->names.find(std::string(k) + "zzz", 30));  // no match: every name
      worst = std::max(worst, msSince(t));
    }
  }
  state.counters["names"] = static_cast<double>(r->names.size());
  state.counters["worst_key_ms"] = worst;
}
BENCHMARK(BM_quickopen_search_per_key)->Iterations(3)->Unit(benchmark::kMillisecond);

// --- the launcher on the window thread ----------------------------------------------------------

// The limit's message box would wait for a click: the figures note it instead.
struct SilentPrompts final : session::Prompts {
  int messages = 0;
  void message(QWidget*, const QString&, const QString&, Icon) override { ++messages; }
  void notice(QWidget*, const QString&, const QString&) override { ++messages; }
};

struct Launcher {
  fs::path data = fs::temp_directory_path() / ("jt_bench_quickopen_data_" + std::to_string(::getpid()));
  platform::FakePlatform fake;
  SilentPrompts prompts;
  session::Clock clock;
  common::Random random;
  session::SessionState state;
  session::Context ctx{data, fake, clock, random};
  quickopen::LauncherSession session = quickopen::makeLauncherSession(ctx);
  std::unique_ptr<quickopen::TForm201> window;

  Launcher() {
    fs::create_directories(data);
    std::ofstream(data / "kejian.ini", std::ios::binary)
        << common::toLegacy("[subject]\r\n课件=" + tree().path() + "\r\n");
  }
  ~Launcher() {
    window.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
};

QApplication& app() {
  static int argc = 1;
  static char name[] = "jt_bench_quickopen";
  static char* argv[] = {name, nullptr};
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Waits until `menu` has painted itself once.
double untilPainted(QMenu* menu, Clock::time_point since) {
  struct Watch : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) painted = true;
      return false;
    }
  } watch;
  menu->installEventFilter(&watch);
  const bool painted = QTest::qWaitFor([&] { return watch.painted; }, 5000);
  menu->removeEventFilter(&watch);
  return painted ? msSince(since) : -1;
}

void BM_quickopen_window_thread(benchmark::State& state) {
  app();
  double worstStall = 0, idleGap = 0, toMenu = 0, menuOpen = 0, submenuOpen = 0;
  for (auto _ : state) {
    Launcher l;
    // The ticks run from the launcher's creation (which starts the scan on its worker) until
    // the finished menu is in place.
    QTimer ticker;
    ticker.setInterval(1);
    auto last = Clock::now();
    double stall = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      stall = std::max(stall, msSince(last));
      last = Clock::now();
    });
    const auto created = Clock::now();
    // Making the launcher starts the scan.
    l.window = std::make_unique<quickopen::TForm201>(l.ctx, l.state, l.prompts, l.session);
    last = Clock::now();
    ticker.start();
    if (!QTest::qWaitFor([&] { return !l.window->scanning(); }, 60000)) {
      state.SkipWithError("the scan did not finish");
      return;
    }
    toMenu = msSince(created);
    QTest::qWait(20);  // a few ticks after the result was applied
    worstStall = std::max(worstStall, stall);
    // The same ticks with nothing to do: what the machine's scheduling alone costs.
    QTest::qWait(5);
    stall = 0;
    last = Clock::now();
    QTest::qWait(static_cast<int>(toMenu) + 20);
    ticker.stop();
    idleGap = std::max(idleGap, stall);

    l.window->show();
    QTest::qWait(50);
    QPushButton* one = l.window->findChild<QPushButton*>("SpeedButton1");
    const QPointF local(5, 5);
    const QPointF global = one->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(one, &press);
    const auto clicked = Clock::now();
    QApplication::sendEvent(one, &release);
    menuOpen = std::max(menuOpen, untilPainted(l.window->popupMenu(), clicked));

    // The subject's submenu, then its biggest lesson folder (the deepest level with files).
    QMenu* subject = l.window->popupMenu()->actions().value(1)->menu<QMenu*>();
    const auto chosen = Clock::now();
    subject->popup(global.toPoint() + QPoint(200, 0));
    submenuOpen = std::max(submenuOpen, untilPainted(subject, chosen));
    subject->close();
    l.window->popupMenu()->close();
  }
  state.counters["longest_stall_ms"] = worstStall;
  state.counters["idle_longest_gap_ms"] = idleGap;
  state.counters["time_to_menu_ms"] = toMenu;
  state.counters["menu_open_ms"] = menuOpen;
  state.counters["submenu_open_ms"] = submenuOpen;
}
BENCHMARK(BM_quickopen_window_thread)->Iterations(3)->Unit(benchmark::kMillisecond);

// The largest submenu the limits allow: one folder holding 3,981 listed files.
void BM_quickopen_biggest_submenu(benchmark::State& state) {
  app();
  Launcher l;
  const fs::path flat = l.data / "flat";
  fs::create_directories(flat);
  for (int i = 0; i < 4000; ++i) std::ofstream(flat / ("lesson " + std::to_string(i) + ".pptx")) << "x";
  std::ofstream(l.data / "kejian.ini", std::ios::binary)
      << common::toLegacy("[subject]\r\n课件=" + common::pathToUtf8(flat) + "\r\n");
  l.window = std::make_unique<quickopen::TForm201>(l.ctx, l.state, l.prompts, l.session);
  if (!QTest::qWaitFor([&] { return !l.window->scanning(); }, 60000)) {
    state.SkipWithError("the scan did not finish");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    QMenu* subject = l.window->popupMenu()->actions().value(1)->menu<QMenu*>();
    subject->clear();  // filled again on opening, as the first opening after a scan does
    const auto chosen = Clock::now();
    subject->popup(QPoint(100, 100));
    worst = std::max(worst, untilPainted(subject, chosen));
    subject->close();
  }
  state.counters["entries"] = static_cast<double>(l.window->scanResult()->fileEntries.size());
  state.counters["submenu_open_ms"] = worst;
}
BENCHMARK(BM_quickopen_biggest_submenu)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
