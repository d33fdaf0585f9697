#pragma once
// The program's prompts answered from a script: messages and notices are recorded, questions
// get `answerYes`, input boxes take `inputs` in turn, file dialogs return `saveAs` / `open`,
// the colour chooser `colour`, and a modal run calls `onExec` instead of waiting for a person.
#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "session/ui/prompts.h"

namespace testing_util {

class ScriptedPrompts final : public session::Prompts {
 public:
  std::vector<QString> messages;  // modal messages and notices, in order
  std::vector<QString> notices;   // the notices alone (they do not wait for a click)
  std::vector<QString> questions;  // title + "|" + text
  bool answerYes = true;
  std::deque<std::optional<QString>> inputs;
  QString saveAs;  // empty: the save dialog is cancelled
  QString open;
  QString folder;  // the folder chooser's answer; empty: cancelled
  QString proposed;
  std::optional<QColor> colour;
  std::deque<QString> folders;  // answers of the folder dialog, in turn; then `folder`
  int execs = 0;
  // Runs instead of a modal loop: acts on the dialog (clicks its buttons) and returns.
  std::function<void(QDialog&)> onExec;

  void message(QWidget*, const QString& text, const QString& = {}, Icon = Icon::Information) override {
    messages.push_back(text);
  }
  void notice(QWidget*, const QString& text, const QString& = {}) override {
    messages.push_back(text);
    notices.push_back(text);
  }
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
  QString saveFileName(QWidget*, const QString&, const QString&, const QString& p, const QString&,
                       bool) override {
    proposed = p;
    return saveAs;
  }
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return open;
  }
  std::optional<QColor> chooseColor(QWidget*, const QColor&, const QString&) override {
    return colour;
  }
  QString folderName(QWidget*, const QString&, const QString&) override {
    if (folders.empty()) return folder;
    QString f = folders.front();
    folders.pop_front();
    return f;
  }
  std::optional<QFont> chooseFont(QWidget*, const QFont& f) override { return f; }
  int exec(QDialog& dialog) override {
    ++execs;
    if (onExec) onExec(dialog);
    return dialog.result();
  }
  QString lastMessage() const { return messages.empty() ? QString() : messages.back(); }
};

}  // namespace testing_util
