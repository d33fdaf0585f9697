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
#include "app/app_context.h"
#include "app/clock.h"
#include "common/text_codec.h"
#include "platform/fake/fake_platform.h"
#include "rollcall/ui/prompts.h"

namespace rollcall_ui_test {

using testing_util::application;

// UTF-8 lines → GBK bytes with CR LF after every line.
inline std::string gbkLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += common::toLegacy(l) + "\r\n";
  return out;
}

class ScriptedPrompts final : public rollcall::Prompts {
 public:
  std::vector<QString> messages;
  std::vector<QString> questions;
  bool answerYes = true;
  std::deque<std::optional<QString>> inputs;
  QString saveAs;  // empty: the save dialog is cancelled
  QString open;
  QString proposed;
  // Runs instead of a modal loop: acts on the dialog (clicks its buttons) and returns.
  std::function<void(QDialog&)> onExec;

  void message(QWidget*, const QString& text) override { messages.push_back(text); }
  bool question(QWidget*, const QString& title, const QString& text, bool) override {
    questions.push_back(title + "|" + text);
    return answerYes;
  }
  std::optional<QString> inputText(QWidget*, const QString&, const QString&) override {
    // The answer is taken out as a plain QString: copying the std::optional<QString> itself
    // makes GCC 12 at -O2 report its QString as maybe uninitialized.
    if (inputs.empty()) return std::nullopt;
    const bool answered = inputs.front().has_value();
    QString text = answered ? std::move(*inputs.front()) : QString();
    inputs.pop_front();
    if (!answered) return std::nullopt;
    return text;
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString& p) override {
    proposed = p;
    return saveAs;
  }
  QString openFileName(QWidget*, const QString&) override { return open; }
  int exec(QDialog& dialog) override {
    if (onExec) onExec(dialog);
    return dialog.result();
  }
  QString lastMessage() const { return messages.empty() ? QString() : messages.back(); }
};

// A data folder with the fake OS layer and a clock on Tuesday 15 December 2026, 08:20.
struct DataFolder {
  testing_util::TempDir dir;
  platform::FakePlatform fake;
  app::Clock clock{QDateTime(QDate(2026, 12, 15), QTime(8, 20))};
  std::unique_ptr<common::RandomSource> random;
  std::unique_ptr<app::AppContext> ctx;

  explicit DataFolder(std::unique_ptr<common::RandomSource> r) : random(std::move(r)) {
    application();
    ctx = std::make_unique<app::AppContext>(app::AppContext{dir.path(), fake, clock, *random});
  }
  std::filesystem::path file(const std::string& name) const { return dir / name; }
  void write(const std::string& name, const std::vector<std::string>& lines) const {
    testing_util::writeBytes(file(name), gbkLines(lines));
  }
  std::string bytes(const std::string& name) const { return testing_util::readBytes(file(name)); }
};

}  // namespace rollcall_ui_test
