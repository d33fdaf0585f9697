#pragma once
// The message boxes, questions, file and folder choosers and modal runs of the quick-open
// windows go through this object, so that tests can answer them without a person at the screen.
#include <QDialog>
#include <QString>
#include <QWidget>
#include <optional>

namespace quickopen {

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void message(QWidget* parent, const QString& text);
  // Yes or No.
  virtual bool question(QWidget* parent, const QString& title, const QString& text, bool warning);
  // Nothing on cancel.
  virtual std::optional<QString> inputText(QWidget* parent, const QString& title,
                                           const QString& prompt);
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& proposed);
  // Empty on cancel. `filter` is a Qt filter such as "可执行程序 (*.exe)".
  virtual QString openFileName(QWidget* parent, const QString& filter);
  // A folder; empty on cancel.
  virtual QString folderName(QWidget* parent, const QString& prompt);
  // Runs a dialog modally and returns its result code.
  virtual int exec(QDialog& dialog);
};

}  // namespace quickopen
