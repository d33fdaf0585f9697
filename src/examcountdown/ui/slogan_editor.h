#pragma once
// TForm103, the slogan editor ("修改编辑励志标语 口号 名言警句"): the six slogan files as plain
// text, one slogan a line, with import from and export to text files.
#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "session/context.h"
#include "session/ui/prompts.h"

namespace examcountdown {

class TForm103 : public QDialog {
  Q_OBJECT

 public:
  TForm103(session::Context& ctx, session::Prompts& prompts, QWidget* parent = nullptr);

  int category() const { return category_; }
  void loadCategory(int category);
  void save();
  void importLines();
  void exportLines();
  void cancelEdits();

 private:
  // The controls; each has its name as objectName.
  QButtonGroup* categories;
  QLabel* title;
  QLabel* counter;
  QPlainTextEdit* text;
  QPushButton* exportButton;
  QPushButton* importButton;
  QPushButton* saveButton;
  QPushButton* cancelButton;
  QPushButton* closeButton;

  QStringList lines() const;
  void updateCounter();

  session::Context& ctx_;
  session::Prompts& prompts_;
  int category_ = 1;
};

// The title shown and the proposed export name of category 1 … 6.
QString editorTitle(int category);
QString exportName(int category);

}  // namespace examcountdown
