// The window thread during fetches from the school's shared folder: the bar (offscreen) and the
// sync run on one event loop whose 1 ms heartbeat timer records the longest gap between beats
// while fetches run against the address given (a server that does not answer, one that
// refuses, or one that answers).
// Usage: jt_share_stall <smb address> <fetches> <time limit ms>. Prints "name: value" lines
// with the name prefix given in JT_STALL_NAME (default "share"). With 0 fetches the same loop
// runs 2.5 s without any: the machine's own noise, to read the other figures against.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "app/ui/bar_window.h"
#include "common/ini_file.h"
#include "common/random.h"
#include "platform/fake/fake_platform.h"
#include "platform/share/share_reader.h"
#include "schoolshare/ui/share_sync.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: jt_share_stall <address> <fetches> <time limit ms>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string address = argv[1];
  const int fetches = std::atoi(argv[2]);
  const auto limit = std::chrono::milliseconds(std::atoi(argv[3]));
  const QByteArray prefix = qEnvironmentVariableIsSet("JT_STALL_NAME")
                                ? qgetenv("JT_STALL_NAME") : QByteArray("share");

  std::random_device rd;
  const auto dir = std::filesystem::temp_directory_path() / ("jt_stall_" + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
    std::filesystem::copy(e.path(), dir / e.path().filename());
  }
  common::IniFile ini(dir / "lessontimer.ini");
  ini.writeMany({{"info", "autorun", "0"}, {"info", "schoolshare", address}});

  platform::FakePlatform fake;
  session::Clock clock;
  common::Random random;
  session::Context ctx{dir, fake, clock, random};
  session::SessionState state(common::loadMainSettings(ini));
  session::Prompts prompts;
  schoolshare::ShareSync sync(dir, state, platform::createShareReader(),
                              {std::chrono::hours(1), limit});
  app::TForm1 bar(ctx, state, prompts);
  // How long the bar takes a changed copy on the window thread (the slots run in the order
  // they were connected: this pair around the bar's own).
  QElapsedTimer reload;
  qint64 longestReloadUs = 0;
  QObject::connect(&sync, &schoolshare::ShareSync::copiesChanged, [&] { reload.start(); });
  bar.setSchoolShare(&sync);
  QObject::connect(&sync, &schoolshare::ShareSync::copiesChanged,
                   [&] { longestReloadUs = std::max(longestReloadUs, reload.nsecsElapsed() / 1000); });
  bar.show();

  QElapsedTimer clockMs;
  std::vector<qint64> gaps;
  qint64 last = 0;
  QTimer beat;
  beat.setInterval(1);
  bool measuring = false;
  QObject::connect(&beat, &QTimer::timeout, [&] {
    const qint64 now = clockMs.nsecsElapsed() / 1000;
    if (measuring) gaps.push_back(now - last);
    last = now;
  });
  int done = 0;
  std::string lastStatus;
  QObject::connect(&sync, &schoolshare::ShareSync::fetched, [&] {
    lastStatus = sync.lastOutcome()->statusWord();
    if (++done < fetches) {
      // The next fetch a little later, as the five-minute timer would start it.
      QTimer::singleShot(50, [&] { sync.fetchNow(); });
    } else {
      app.quit();
    }
  });
  QTimer::singleShot(500, [&] {
    clockMs.start();
    last = 0;
    beat.start();
    measuring = true;
    if (fetches > 0) {
      sync.start();
    } else {
      QTimer::singleShot(2500, &app, &QApplication::quit);
    }
  });
  QElapsedTimer total;
  total.start();
  app.exec();
  const double seconds = total.elapsed() / 1000.0;
  std::sort(gaps.begin(), gaps.end());
  const double longest = gaps.empty() ? 0 : gaps.back() / 1000.0;
  const double p99 = gaps.empty() ? 0 : gaps[gaps.size() * 99 / 100] / 1000.0;
  std::printf("%s_window_thread_longest_stall_ms: %.2f\n", prefix.constData(), longest);
  std::printf("%s_window_thread_p99_gap_ms: %.2f\n", prefix.constData(), p99);
  std::printf("%s_fetches: %d\n", prefix.constData(), done);
  if (longestReloadUs > 0) {
    std::printf("%s_bar_takes_changed_copy_ms: %.2f\n", prefix.constData(), longestReloadUs / 1000.0);
  }
  std::printf("%s_run_s: %.2f\n", prefix.constData(), seconds);
  std::fprintf(stderr, "last fetch: %s\n", lastStatus.c_str());
  std::filesystem::remove_all(dir);
  std::fflush(stdout);
  // A worker may still wait on a server that never answered.
  std::_Exit(0);
}
