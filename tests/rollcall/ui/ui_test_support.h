#pragma once
// Helpers for the roll-call window tests: one QApplication for the binary, a data folder per
// test with files written in GBK and CR LF as teachers' files are, and prompts that answer
// message boxes, questions, input boxes, file dialogs and modal runs from a script.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../../common/qt_application.h"
#include "../../common/temp_dir.h"
#include "common/data_files.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "../../session/session_rig.h"

namespace rollcall_ui_test {

using testing_util::application;

// UTF-8 lines → GBK bytes with CR LF after every line.
inline std::string gbkLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += common::toLegacy(l) + "\r\n";
  return out;
}

using ScriptedPrompts = testing_util::ScriptedPrompts;

// A control of a window, found by its object name; a missing one fails the test.
template <class W>
W* child(QObject& window, const std::string& name) {
  W* found = window.findChild<W*>(QString::fromStdString(name));
  EXPECT_NE(found, nullptr) << "no " << name;
  return found;
}

// A data folder with the fake OS layer, a clock on Tuesday 15 December 2026, 08:20, and the
// session state read from it.
struct DataFolder {
  testing_util::TempDir dir;
  std::unique_ptr<common::RandomSource> random;
  std::unique_ptr<testing_util::SessionRig> rig;

  explicit DataFolder(std::unique_ptr<common::RandomSource> r) : random(std::move(r)) {
    rig = std::make_unique<testing_util::SessionRig>(dir.path(), random.get());
    // The settings the windows change are written to the folder's lessontimer.ini.
    rig->state.setSettingsFile(file(std::string(common::files::kMainSettings)));
  }
  session::Context& ctx() { return rig->ctx; }
  session::SessionState& state() { return rig->state; }
  platform::FakePlatform& fake() { return rig->fake; }
  std::filesystem::path file(const std::string& name) const { return dir / name; }
  void write(const std::string& name, const std::vector<std::string>& lines) const {
    testing_util::writeBytes(file(name), gbkLines(lines));
  }
  std::string bytes(const std::string& name) const { return testing_util::readBytes(file(name)); }
};

}  // namespace rollcall_ui_test
