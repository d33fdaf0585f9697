// Program entry of 晴川讲台通: the data folder, one instance per data folder, the shared
// session, the subsystems' windows and the bar that reaches them.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/app_options.h"
#include "app/main_settings.h"
#include "app/ui/bar_window.h"
#include "common/data_files.h"
#include "common/path_utf8.h"
#include "common/random.h"
#include "platform/platform.h"
#include "pointer/ui/pointer_windows.h"
#include "platform/share/share_reader.h"
#include "rollcall/ui/rollcall_windows.h"
#include "schoolshare/background_fetch.h"
#include "schoolshare/plan_source.h"
#include "schoolshare/ui/share_sync.h"
#include "session/bar_extensions.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/ui/prompts.h"
#include "timetable/period_tracker.h"

namespace {

session::Clock makeClock(const app::AppOptions& options) {
  if (!options.now) return session::Clock();
  const auto m = *app::parseMoment(*options.now);
  return session::Clock(
      QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second)));
}

// The school share's timing; tests shorten it with JT_SHARE_INTERVAL_MS and
// JT_SHARE_TIME_LIMIT_MS (values outside 100 ms … 1 day are ignored).
schoolshare::ShareSync::Timing shareTiming() {
  schoolshare::ShareSync::Timing timing;
  auto fromEnvironment = [](const char* name, std::chrono::milliseconds& value) {
    bool ok = false;
    const long long ms = qEnvironmentVariable(name).toLongLong(&ok);
    if (ok && ms >= 100 && ms <= 86'400'000) value = std::chrono::milliseconds(ms);
  };
  fromEnvironment("JT_SHARE_INTERVAL_MS", timing.interval);
  fromEnvironment("JT_SHARE_TIME_LIMIT_MS", timing.timeLimit);
  return timing;
}

// The tracker's decision for one moment, without a window. With a school share, one fetch
// first (kept as the running program keeps it), and "share" in the JSON says how it went.
int printStatus(const std::filesystem::path& dataDir, const session::Clock& clock) {
  const common::DateTime now = clock.now();
  const common::MainSettings settings =
      common::loadMainSettings(common::IniFile(dataDir / common::pathFromUtf8(common::files::kMainSettings)));
  std::vector<std::pair<std::string, std::string>> extra;
  if (!settings.schoolshare.empty()) {
    schoolshare::FetchRequest request;
    request.address = settings.schoolshare;
    request.copyFolder = schoolshare::copyFolderOf(dataDir);
    const schoolshare::FetchOutcome outcome = schoolshare::fetchWithin(
        platform::createShareReader(), std::move(request), shareTiming().timeLimit);
    extra.emplace_back("share", outcome.statusWord());
    if (!outcome.reached) std::cerr << outcome.describe() << std::endl;
  }
  timetable::PeriodTracker tracker;
  const app::PlanLoad plan = app::loadPlanInto(tracker, dataDir, now, true);
  const auto result = tracker.tick(now, {});
  std::cout << timetable::statusJson(result, tracker, true, extra) << std::endl;
  if (!plan.result.ok) std::cerr << plan.result.error << std::endl;
  const int code = result.failed ? 1 : 0;
  if (schoolshare::abandonedWorkers() > 0) {
    // A server that never answered holds a worker inside the network library: end without
    // running the library's teardown under it.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(code);
  }
  return code;
}

int runWindows(int argc, char** argv, const app::AppOptions& options);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  const app::AppOptions options = app::parseOptions(args);
  if (!options.error.empty()) {
    std::cerr << options.error << "\n用法: classbell [--data-dir 目录] [--now \"YYYY-MM-DD HH:MM\"] "
                 "[--print-status] [--pointer]" << std::endl;
    return 2;
  }

  if (options.printStatus) {
    QCoreApplication core(argc, argv);
    const std::filesystem::path dataDir = common::pathFromUtf8(
        options.dataDir.empty() ? QCoreApplication::applicationDirPath().toStdString()
                                : options.dataDir);
    return printStatus(dataDir, makeClock(options));
  }

  const int code = runWindows(argc, argv, options);
  if (schoolshare::abandonedWorkers() > 0) {
    // Every window and file is closed; a worker still blocked on a server that never answered
    // must not see the network library torn down under it.
    std::_Exit(code);
  }
  return code;
}

namespace {

int runWindows(int argc, char** argv, const app::AppOptions& options) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("晴川讲台通");
  QApplication::setApplicationDisplayName("晴川讲台通");
  QApplication::setQuitOnLastWindowClosed(false);

  const QString dataDirText = options.dataDir.empty()
                                  ? QCoreApplication::applicationDirPath()
                                  : QDir(QString::fromStdString(options.dataDir)).absolutePath();
  if (!QDir(dataDirText).exists()) {
    QMessageBox::critical(nullptr, "晴川讲台通", "找不到数据文件夹：" + dataDirText);
    return 2;
  }

  // A second copy on the same data folder would write the same settings files.
  const QByteArray key =
      QCryptographicHash::hash(dataDirText.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  QLockFile lock(QDir::temp().filePath("jiangtaitong-" + QString::fromLatin1(key) + ".lock"));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(100)) {
    std::cerr << "晴川讲台通已经在运行。" << std::endl;
    return 0;
  }

  session::Clock clock = makeClock(options);
  common::Random random;
  auto platform = platform::createPlatform();
  session::Context ctx{common::pathFromUtf8(dataDirText.toStdString()), *platform, clock, random};
  session::SessionState state(common::loadMainSettings(
      common::IniFile(ctx.file(common::files::kMainSettings))));
  session::Prompts prompts;

  rollcall::RollCallWindows rollCallWindows(ctx, state, prompts);
  pointer::PointerWindows pointerWindows(ctx, state);

  session::BarExtensions extensions;
  extensions.classSettings = [&rollCallWindows](QWidget* parent) {
    rollCallWindows.openClassSettings(parent);
  };

  // The school's shared timetables: fetched at start and every few minutes off this thread.
  schoolshare::ShareSync schoolShare(ctx.dataDir, state, platform::createShareReader(),
                                     shareTiming());

  app::TForm1 bar(ctx, state, prompts, &rollCallWindows, &pointerWindows, std::move(extensions));
  bar.setSchoolShare(&schoolShare);
  schoolShare.start();
  rollCallWindows.startUp();
  if (qEnvironmentVariableIsSet("JT_REPORT_STARTUP")) {
    // For the start-up benchmark: the wall clock at the first paint of the bar.
    QObject::connect(&bar, &app::TForm1::firstPainted, [] {
      std::cout << "first_paint_epoch_ms " << QDateTime::currentMSecsSinceEpoch() << std::endl;
    });
  }
  bar.show();
  if (options.startPointer) {
    pointerWindows.open();
    pointerWindows.toolbar()->jiaobianstart();
  }
  return QApplication::exec();
}

}  // namespace
