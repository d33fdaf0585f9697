// Program entry of 晴川讲台通: the data folder, one instance per data folder, the shared
// session, the subsystems' windows and the bar that reaches them.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/data_folder.h"
#include "app/deployment.h"
#include "app/main_settings.h"
#include "app/simulation/simulated_month.h"
#include "app/ui/bar_window.h"
#include "common/atomic_file.h"
#include "common/data_files.h"
#include "common/os/os_primitives.h"
#include "common/path_utf8.h"
#include "common/random.h"
#include "examcountdown/countdown_settings.h"
#include "examcountdown/exam_calendar.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/exam_countdown_plugin.h"
#include "examcountdown/ui/exam_windows.h"
#include "platform/platform.h"
#include "pointer/ui/pointer_plugin.h"
#include "pointer/ui/pointer_windows.h"
#include "platform/share/share_reader.h"
#include "quickopen/ui/quickopen_plugin.h"
#include "quickopen/ui/quickopen_windows.h"
#include "rollcall/ui/rollcall_plugin.h"
#include "rollcall/ui/rollcall_windows.h"
#include "schoolshare/background_fetch.h"
#include "schoolshare/plan_source.h"
#include "schoolshare/ui/share_sync.h"
#include "session/context.h"
#include "session/session_state.h"
#include "session/subsystem.h"
#include "session/ui/bar_access.h"
#include "session/ui/prompts.h"
#include "session/ui/qt_chinese.h"
#include "session/ui/topmost_guard.h"
#include "timetable/period_tracker.h"
#include "tools/ui/tools_plugin.h"
#include "tools/ui/tools_windows.h"

namespace {

session::Clock makeClock(const app::AppOptions& options) {
  if (!options.now) return session::Clock();
  const auto m = *app::parseMoment(*options.now);
  return session::Clock(
      QDateTime(QDate(m.year, m.month, m.day), QTime(m.hour, m.minute, m.second)));
}

// For the window-thread benchmark (JT_REPORT_STALLS): once a second, the wall clock and the
// longest time in that second by which the window thread ran a 10 ms timer late, on standard
// output. Nothing of this runs without the variable.
void reportWindowThreadStalls(QObject* owner) {
  struct State {
    QElapsedTimer clock;
    qint64 last = 0, windowStart = 0, longest = 0;
  };
  auto state = std::make_shared<State>();
  state->clock.start();
  auto* timer = new QTimer(owner);
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, owner, [state] {
    const qint64 now = state->clock.elapsed();
    state->longest = std::max(state->longest, now - state->last - 10);
    state->last = now;
    if (now - state->windowStart >= 1000) {
      std::cout << "window_thread_stall_ms " << QDateTime::currentMSecsSinceEpoch() << ' '
                << std::max<qint64>(state->longest, 0) << std::endl;
      state->windowStart = now;
      state->longest = 0;
    }
  });
  timer->start();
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

// The tracker's decision for one moment (moved by the school bell's offset, as the bar's clock
// is), without a window; with the exam countdown switched on, also its heading and day count at
// that moment. With a school share, one fetch first (kept as the running program keeps it), and
// "share" in the JSON says how it went.
int printStatus(const std::filesystem::path& dataDir, session::Clock clock) {
  clock.setBellOffset(
      common::loadMainSettings(common::IniFile(dataDir / common::pathFromUtf8(
                                                             common::files::kMainSettings)))
          .belloffset);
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
  std::string json = timetable::statusJson(result, tracker, true, extra);
  if (plan.settings.fcountdown && !json.empty() && json.back() == '}') {
    const examcountdown::CountdownSettings exam =
        examcountdown::loadCountdownSettings(dataDir, 0, 0);
    const examcountdown::CountdownStatus status = examcountdown::countdownStatus(exam, now);
    json.pop_back();
    json += ",\"examheading\":" + timetable::jsonString(status.heading) +
            ",\"examdays\":" + std::to_string(status.days) + "}";
  }
  std::cout << json << std::endl;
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

// The data folder (see data_folder.h); call it once the application object exists.
app::DataFolderChoice dataFolder(const app::AppOptions& options) {
  app::DataFolderInputs in;
  in.dataDirOption = options.dataDir;
  in.programFolder = common::pathFromUtf8(QCoreApplication::applicationDirPath().toStdString());
#ifndef _WIN32
  // Windows keeps the data beside the program, wherever it was installed or copied.
  in.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME").toStdString();
  in.home = qEnvironmentVariable("HOME").toStdString();
#endif
  app::addSystemFolders(in, *platform::createUserFolders());
  app::DataFolderChoice choice = app::chooseDataFolder(in);
  if (!options.dataDir.empty()) choice.folder = std::filesystem::absolute(choice.folder);
  return choice;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  const app::AppOptions options = app::parseOptions(args);
  if (!options.error.empty()) {
    platform::attachToParentConsole();
    std::cerr << options.error << "\n" << app::usageText() << std::flush;
    return 2;
  }
  if (options.simulateDays > 0 && !app::simulatedMonthBuilt()) {
    platform::attachToParentConsole();
    std::cerr << "--simulate-days：这个版本的程序不含模拟上课日，请用测试或性能测试的版本。\n"
              << std::flush;
    return 2;
  }
  if (options.help) {
    platform::attachToParentConsole();
    std::cout << app::usageText() << std::flush;
    return 0;
  }

  if (options.printStatus) {
    platform::attachToParentConsole();
    QCoreApplication core(argc, argv);
    const app::DataFolderChoice folder = dataFolder(options);
    if (const std::string error = app::seedDataFolder(folder); !error.empty()) {
      std::cerr << error << std::endl;
    }
    for (const std::string& note : app::applyDeployment(folder.deployment, folder.folder)) {
      std::cerr << note << std::endl;
    }
    return printStatus(folder.folder, makeClock(options));
  }

  const int code = runWindows(argc, argv, options);
#ifdef _WIN32
  // Every window, file and worker of ours is closed: end here, before the libraries' unload
  // handlers, one of which was seen to hang a finished process for good.
  common::os::endProcessNow(code);
#else
  if (schoolshare::abandonedWorkers() > 0) {
    // Every window and file is closed; a worker still blocked on a server that never answered
    // must not see the network library torn down under it.
    common::os::endProcessNow(code);
  }
  return code;
#endif
}

namespace {

int runWindows(int argc, char** argv, const app::AppOptions& options) {
  if (options.simulateDays > 0) app::prepareSimulatedMonth();
  QApplication application(argc, argv);
  QApplication::setApplicationName("晴川讲台通");
  QApplication::setApplicationDisplayName("晴川讲台通");
  QApplication::setQuitOnLastWindowClosed(false);
  // Qt's own buttons and dialogs in Chinese, like the rest of the program.
  session::installQtChinese(application, QCoreApplication::applicationDirPath());

  const app::DataFolderChoice folder = dataFolder(options);
  if (const std::string error = app::seedDataFolder(folder); !error.empty()) {
    QMessageBox::critical(nullptr, "晴川讲台通", QString::fromStdString(error));
    return 2;
  }
  for (const std::string& note : app::applyDeployment(folder.deployment, folder.folder)) {
    std::cerr << note << std::endl;
  }
  const QString dataDirText = QDir(QString::fromStdString(common::pathToUtf8(folder.folder))).absolutePath();
  if (!QDir(dataDirText).exists()) {
    QMessageBox::critical(nullptr, "晴川讲台通", "找不到数据文件夹：" + dataDirText);
    return 2;
  }

  // A second copy on the same data folder would write the same settings files.
  const QByteArray key =
      QCryptographicHash::hash(dataDirText.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
  const std::unique_ptr<platform::InstanceClaim> claim = platform::claimInstance(key.toStdString());
  if (!claim) {
    std::cerr << "晴川讲台通已经在运行。" << std::endl;
    return 0;
  }
  // The folder is this run's alone now: what a killed or powered-off run left half-written goes.
  common::removeLeftoverTemporaries(common::pathFromUtf8(dataDirText.toStdString()));

  session::Clock clock = makeClock(options);
  common::Random random;
  auto platform = platform::createPlatform();
  session::Context ctx{common::pathFromUtf8(dataDirText.toStdString()), *platform, clock, random};
  session::SessionState state(common::loadMainSettings(
      common::IniFile(ctx.file(common::files::kMainSettings))));
  state.setSettingsFile(ctx.file(common::files::kMainSettings));
  session::Prompts prompts;
  session::keepClockOnSchoolBell(clock, state);

  rollcall::RollCallWindows rollCallWindows(ctx, state, prompts);
  pointer::PointerWindows pointerWindows(ctx, state, prompts);
  // The subsystems reach the bar through this proxy, made before the bar (the screenshot hides
  // the bar and brings it back, the countdown copies it).
  session::BarProxy barProxy;
  tools::ToolsWindows toolsWindows(ctx, state, barProxy, prompts);

  examcountdown::CountdownBar countdownBar(state, barProxy);
  examcountdown::ExamCountdownWindows examWindows(ctx, prompts, countdownBar);

  quickopen::QuickOpenWindows quickOpen(ctx, state, prompts);

  // What the bar shows of each subsystem, in the order of its menu.
  session::Subsystems subsystems;
  subsystems.push_back(pointer::pointerPlugin(pointerWindows));
  subsystems.push_back(rollcall::rollCallPlugin(rollCallWindows, state, barProxy));
  subsystems.push_back(examcountdown::examCountdownPlugin(examWindows, state));
  subsystems.push_back(quickopen::quickOpenPlugin(quickOpen, state, *platform));
  subsystems.push_back(tools::toolsPlugin(toolsWindows));

  // The school's shared timetables: fetched at start and every few minutes off this thread.
  schoolshare::ShareSync schoolShare(ctx.dataDir, state, platform::createShareReader(),
                                     shareTiming());

  app::TForm1 bar(ctx, state, prompts, std::move(subsystems));
  bar.setSchoolShare(&schoolShare);
  barProxy.attach(&bar);
  schoolShare.start();
  if (qEnvironmentVariableIsSet("JT_REPORT_STARTUP")) {
    // For the start-up benchmark: the wall clock at the first paint of the bar.
    QObject::connect(&bar, &app::TForm1::firstPainted, [] {
      std::cout << "first_paint_epoch_ms " << QDateTime::currentMSecsSinceEpoch() << std::endl;
    });
  }
  if (qEnvironmentVariableIsSet("JT_REPORT_STALLS")) reportWindowThreadStalls(&bar);
  bar.show();
  // A data folder that cannot be written (a write-protected stick, a CD): said once, when the
  // bar is up; the bar counts on, and each save that fails later says so again.
  if (const common::IoResult w = common::checkFolderWritable(ctx.dataDir); !w) {
    QTimer::singleShot(0, &bar, [&prompts, error = QString::fromStdString(w.error)] {
      prompts.notice(nullptr, "数据文件夹不能写入（也许是写保护的U盘或光盘）：本次对设置、点名记录和"
                              "课表的修改都不能保存，上下课计时照常进行。\n" + error);
    });
  }
  // The session ends (log-off, shutdown, SIGTERM or SIGHUP): the same closing steps as "退出".
  platform->watchSessionEnd([&bar] { bar.close(); });
  // Above a full-screen slide show that is itself always on top.
  session::TopmostGuard topmostGuard(*platform);
  topmostGuard.start();
  if (options.startPointer) {
    pointerWindows.open();
    pointerWindows.toolbar()->jiaobianstart();
  }
  std::unique_ptr<app::SimulatedMonth> month;
  if (options.simulateDays > 0) {
    month = app::makeSimulatedMonth(
        clock, state, options.simulateDays,
        app::SimulatedMonthHooks{[&bar] { bar.Timer1Timer(); },
                                 [&pointerWindows] { return pointerWindows.isOpen(); },
                                 [&examWindows] {
                                   if (auto* w = examWindows.widget()) w->dayTick();
                                 }},
        std::cout);
    // What the program opens ten seconds after start (the exam countdown, docked windows) is
    // part of starting, not of the first school day.
    bar.starttimerTimer();
    month->start(clock.nowQt());
  }
  const int code = QApplication::exec();
  // However the event loop ended, the desktop keeps no countdown picture of a program that is
  // not running (the bar's closing steps did this already when it closed).
  examWindows.closeDown();
  // End-to-end runs on the recording OS layer (JT_PLATFORM=fake) read what was asked of it
  // from this file, one call a line, once the program has ended.
  platform::saveCallLog(*platform);
  return code;
}

}  // namespace
