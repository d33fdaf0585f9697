#pragma once
// The message boxes, questions, file, folder, colour and font dialogs and the modal runs of the
// exam countdown's windows go through this object, so that tests can answer them without a
// person at the screen.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>

namespace examcountdown {

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void message(QWidget* parent, const QString& text);
  // Yes or No; `warning` shows the warning icon and `title` as the box's title.
  virtual bool question(QWidget* parent, const QString& title, const QString& text, bool warning);
  // Empty on cancel. `filter` is a Qt filter such as "文本文件 (*.txt)".
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& proposed);
  // Empty on cancel; the dialog starts in `folder` when it is given.
  virtual QString openFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& folder);
  // A folder chosen (a new one may be made there); empty on cancel.
  virtual QString folderName(QWidget* parent, const QString& start);
  virtual std::optional<QColor> colour(QWidget* parent, const QColor& initial);
  virtual std::optional<QFont> font(QWidget* parent, const QFont& initial);
  // Runs a dialog modally and returns its result code.
  virtual int exec(QDialog& dialog);
};

}  // namespace examcountdown
