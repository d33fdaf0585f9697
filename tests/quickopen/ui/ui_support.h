#pragma once
// Helpers for the quick-open window tests: one QApplication, a data folder and a removable disk
// per test, the recording OS layer, and prompts that answer from a script.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>

#include "../../common/find_child.h"
#include "../../common/qt_application.h"
#include "../../session/scripted_prompts.h"
#include "../tree_fixture.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "quickopen/ui/launcher_window.h"
#include "quickopen/ui/opening.h"
#include "session/clock.h"
#include "session/context.h"
#include "session/session_state.h"

namespace quickopen_ui_test {

using quickopen_test::Tree;
using quickopen_test::u8path;
using testing_util::child;

using testing_util::ScriptedPrompts;

// A data folder, a courseware tree and a stick, with the fake OS layer.
struct Scene {
  Tree data;
  Tree courseware;
  Tree stick;
  platform::FakePlatform fake;
  ScriptedPrompts prompts;
  session::Clock clock;
  common::Random random{3};
  session::Context ctx{data.dir.path(), fake, clock, random};
  // The bar's state: the current lesson's subject (`classnow`) and `fkejian`.
  session::SessionState state;
  // What the launcher and the settings dialog share (QuickOpenWindows owns one in the program).
  quickopen::LauncherSession session = quickopen::makeLauncherSession(ctx);

  Scene() {
    testing_util::application();
    clock.simulate(QDateTime(QDate(2026, 12, 15), QTime(8, 20, 5)));
    state.setClassnow("数学");
    common::MainSettings s{};
    s.fkejian = true;
    state.setSettings(s);
  }

  void writeSettings(const std::string& utf8Ini) {
    testing_util::writeBytes(data.dir / "kejian.ini", common::toLegacy(utf8Ini));
  }
  void plugStick() { fake.driveList = {{'E', common::DriveType::Removable, true, stick.path()}}; }
  void pullStick() { fake.driveList.clear(); }
  // The calls of the OS layer that start or open something.
  std::vector<std::string> openings() const {
    std::vector<std::string> out;
    for (const auto& c : fake.calls) {
      if (c.rfind("openPath", 0) == 0 || c.rfind("startProgram", 0) == 0 ||
          c.rfind("startCommandLine", 0) == 0 || c.rfind("sendKey", 0) == 0 ||
          c.rfind("keyNotSent", 0) == 0) {
        out.push_back(c);
      }
    }
    return out;
  }
};

// Waits until the launcher's disk lookups have answered and their answers were taken.
inline void settleDisks(quickopen::TForm201& launcher) {
  EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.session().disks().busy(); }, 10000));
  QCoreApplication::processEvents();
}

inline QAction* actionNamed(QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// The texts of a menu's actions (separators and the search field left out).
inline QStringList texts(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) {
    if (!a->isSeparator() && !a->text().isEmpty()) out << a->text();
  }
  return out;
}

// A submenu's entries, filled the way opening it fills them.
inline QMenu* openSubmenu(QAction* action) {
  QMenu* sub = action ? action->menu<QMenu*>() : nullptr;
  if (sub) emit sub->aboutToShow();
  return sub;
}

}  // namespace quickopen_ui_test
