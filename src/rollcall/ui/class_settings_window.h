#pragma once
// TForm8 ("点名设置"): the class settings window over class.ini — classes, students and their
// ratings, batch add and export. TForm19 ("批量添加学生"): the batch-add dialog that turns
// pasted or imported text into names. Both are built afresh at each opening.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/random.h"
#include "rollcall/roster.h"
#include "session/ui/prompts.h"

namespace rollcall {

class TForm19 : public QDialog {
  Q_OBJECT
 public:
  TForm19(session::Prompts& prompts, QWidget* parent = nullptr);

  // Filled by "确定": the names of every line, in order.
  const std::vector<std::string>& names() const { return names_; }

  void importClick();
  void pasteClick();
  void okClick();
  void cancelClick();

 private:
  session::Prompts& prompts_;
  std::vector<std::string> names_;
  QPlainTextEdit* Memo1_ = nullptr;
  QPushButton *importButton_ = nullptr, *pasteButton_ = nullptr, *okButton_ = nullptr,
              *cancelButton_ = nullptr;
};

class TForm8 : public QDialog {
  Q_OBJECT
 public:
  // Prepares class.ini and the window's state at once (see ClassSettings::open: it may write
  // class.ini and show the message about C001).
  TForm8(const std::filesystem::path& classIni, const std::string& barClassname,
         common::RandomSource& random, session::Prompts& prompts, QWidget* parent = nullptr);
  ~TForm8() override;

  const ClassSettings& rules() const { return rules_; }

  struct Row {
    QFrame* strip = nullptr;
    QLabel* name = nullptr;
    std::array<QRadioButton*, 3> buttons{};
    std::string student;
  };
  const std::vector<Row>& rows() const { return rows_; }

  void selectClassClick(const QString& name);
  void createClassClick();
  void deleteClassClick();
  void addStudentClick();
  void deleteStudentClick();
  void batchAddClick();
  void exportClick();
  // A row's radio button, tagged 10 × row number + rating value.
  void ratingClick(int tag);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuildRows();
  void addRow(const std::string& student, RowEvent event);
  void colourRow(Row& row, int rowNumber, RowEvent event, Rating rating);
  void refreshHeader();
  void tell(const Outcome& outcome);
  void scrollToEnd();

  common::IniFile ini_;
  ClassSettings rules_;
  common::RandomSource& random_;
  session::Prompts& prompts_;
  QListWidget* classList_ = nullptr;
  QLabel *headingLabel_ = nullptr, *currentClassLabel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton *createButton_ = nullptr, *deleteClassButton_ = nullptr, *addButton_ = nullptr,
              *deleteStudentButton_ = nullptr, *batchButton_ = nullptr, *exportButton_ = nullptr,
              *closeButton_ = nullptr;
  QWidget* rowHost_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  std::vector<Row> rows_;
};

}  // namespace rollcall
