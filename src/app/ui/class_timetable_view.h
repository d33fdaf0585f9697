#pragma once
// TForm13: the class timetable view: a borderless 8 × 8 grid of the week's subjects at the
// right screen edge; "修改" switches in-place editing, "保存" exports week1.txt … week7.txt.
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "session/context.h"
#include "session/ui/prompts.h"

namespace app {

class TForm13 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm13(session::Context& ctx, session::Prompts& prompts, QWidget* parent = nullptr);
  QTableWidget* grid() const { return StringGrid1; }
  QPushButton* editButton() const { return editButton_; }
  // "保存": true when the seven files were written.
  bool saveWeeks();
  QString lastMessage() const { return lastMessage_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  session::Context& ctx_;
  session::Prompts& prompts_;
  QTableWidget* StringGrid1;
  QPushButton* editButton_;
  QString lastMessage_;
};

}  // namespace app
