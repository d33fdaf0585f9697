#pragma once
// The message boxes, questions and save dialog of the small tools go through this object, so
// that tests can answer them without a person at the screen. Same methods as the roll call's.
#include <QString>

class QWidget;

namespace tools {

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void message(QWidget* parent, const QString& text);
  // Yes or No; `warning` shows the warning icon and `title` as the box's title.
  virtual bool question(QWidget* parent, const QString& title, const QString& text, bool warning);
  // Empty on cancel. `filter` is a Qt filter such as "JPEG Image File (*.jpg)".
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& filter,
                               const QString& proposed);
};

}  // namespace tools
