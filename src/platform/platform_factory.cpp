#include <QCoreApplication>
#include <QString>
#include <QMetaObject>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/path_utf8.h"
#include "platform/fake/fake_platform.h"
#include "platform/platform.h"
#ifdef _WIN32
#include "platform/win/win_platform.h"
#else
#include "platform/linux/linux_platform.h"
#include "platform/linux/session_watch.h"
#endif

namespace platform {

std::unique_ptr<Platform> createPlatform() {
  // JT_PLATFORM=fake: end-to-end runs that must not shut the machine down or change its
  // wallpaper. The fake's sounds end through the program's event loop, so that a sequence of
  // sounds plays to its end as it would with a real backend.
  const char* choice = std::getenv("JT_PLATFORM");
  if (choice && std::string(choice) == "fake") {
    auto fake = std::make_unique<FakePlatform>([](std::function<void()> task) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task),
                                Qt::QueuedConnection);
    });
#ifndef _WIN32
    // The windows in front and the end signals are the system's even here: an end-to-end run
    // puts a real full-screen window in front and ends the program with SIGTERM.
    fake->system.screenHeld = [] { return screenHeld(x11ScreenFacts()); };
    fake->system.watchSessionEnd = [](std::function<void()> onEnding) {
      watchEndSignals(std::move(onEnding));
    };
#endif
    return fake;
  }
#ifdef _WIN32
  return std::make_unique<WinPlatform>();
#else
  return std::make_unique<LinuxPlatform>();
#endif
}

void saveCallLog(const Platform& platform) {
  const QString log = qEnvironmentVariable("JT_FAKE_LOG");
  if (log.isEmpty()) return;
  const auto* fake = dynamic_cast<const FakePlatform*>(&platform);
  if (!fake) return;
  std::ofstream out(common::pathFromUtf8(log.toStdString()), std::ios::binary);
  for (const std::string& call : fake->calls) out << call << '\n';
}

}  // namespace platform
