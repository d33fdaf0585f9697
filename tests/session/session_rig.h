#pragma once
// What a window test gives the windows: a data folder, the recording OS layer, a clock at a
// chosen moment, a random source, the session state and scripted prompts.
#include <QDateTime>
#include <filesystem>
#include <memory>

#include "../common/qt_application.h"
#include "common/data_files.h"
#include "common/ini_file.h"
#include "common/main_settings.h"
#include "common/random.h"
#include "platform/fake/fake_platform.h"
#include "scripted_prompts.h"
#include "session/context.h"
#include "session/session_state.h"

namespace testing_util {

struct SessionRig {
  // Tuesday 15 December 2026, 08:20 unless told otherwise.
  explicit SessionRig(std::filesystem::path dataDir, common::RandomSource* random = nullptr,
                      QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(8, 20)))
      : clock(now),
        random_(random ? *random : ownRandom),
        ctx{std::move(dataDir), fake, clock, random_} {
    application();
    state.setSettingsFile(ctx.file(common::files::kMainSettings));
    reloadState();
    state.setSettingsFile(ctx.file(common::files::kMainSettings));
    session::keepClockOnSchoolBell(clock, state);
  }

  // The session state as the program holds it after reading lessontimer.ini.
  void reloadState() {
    state.setSettings(
        common::loadMainSettings(common::IniFile(ctx.file(common::files::kMainSettings))));
  }
  void setNow(const QDateTime& now) {
    const int bell = clock.bellOffset();
    clock = session::Clock(now);
    clock.setBellOffset(bell);
  }

  platform::FakePlatform fake;
  session::Clock clock;
  common::Random ownRandom{1};

 private:
  common::RandomSource& random_;

 public:
  session::Context ctx;
  session::SessionState state;
  ScriptedPrompts prompts;
};

}  // namespace testing_util
