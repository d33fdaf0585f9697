#pragma once
// The message boxes, input boxes, file dialogs and modal runs of the roll-call windows go
// through this object, so that tests can answer them without a person at the screen.
#include <QDialog>
#include <QString>
#include <QWidget>
#include <optional>

namespace rollcall {

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void message(QWidget* parent, const QString& text);
  // Yes or No; `warning` shows the warning icon and `title` as the box's title.
  virtual bool question(QWidget* parent, const QString& title, const QString& text, bool warning);
  // Nothing on cancel.
  virtual std::optional<QString> inputText(QWidget* parent, const QString& title,
                                           const QString& prompt);
  // Empty on cancel. `filter` is a Qt filter such as "文本文件 (*.txt)".
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& proposed);
  virtual QString openFileName(QWidget* parent, const QString& filter);
  // Runs a dialog modally and returns its result code.
  virtual int exec(QDialog& dialog);
};

}  // namespace rollcall
