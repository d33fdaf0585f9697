#pragma once
// TForm202: the quick-open settings dialog ("文件秒开设置"): the courseware folders with their
// short names, the frequently used programs, the file types to list, the presentation program
// and the subjects it is for, the launcher's edge snapping and translucency, and the removable
// disk's courseware folder. Folders and programs are written at once, the options at "确定".
// TForm203 and TForm204 ask for a folder's short name and a program's name.
#include <QDialog>
#include <array>
#include <chrono>
#include <optional>

#include "common/time_limited_work.h"
#include "quickopen/ui/quickopen_context.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace quickopen {

class TForm201;

// A short name for a folder or a program: OK gives the text, "取消" an empty name.
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  NameDialog(const QString& caption, const QString& prompt, const QString& text, bool closeBox,
             QWidget* parent);
  QString name() const;  // empty after "取消"
  QLineEdit* Edit1;
  QPushButton* okButton;
  QPushButton* cancelButton;
};

// The folder's short name, "请为文件夹取一个好听点别名，不能重复", without a close box.
class TForm203 : public NameDialog {
  Q_OBJECT
 public:
  TForm203(const QString& proposed, QWidget* parent);
};

// The program's name, "请为应用程序取名字".
class TForm204 : public NameDialog {
  Q_OBJECT
 public:
  TForm204(const QString& proposed, QWidget* parent);
};

class TForm202 : public QDialog {
  Q_OBJECT

 public:
  TForm202(QuickOpenContext& ctx, TForm201& launcher, QWidget* parent = nullptr);

  // Runs a name dialog through the prompts; tests answer it there.
  QString askName(NameDialog& dialog);

  QListWidget* folderList;
  QListWidget* softwareList;
  QPushButton *addFolderButton, *deleteFolderButton, *addSoftwareButton, *deleteSoftwareButton;
  QCheckBox *pptBox, *pptxBox, *dpsBox, *everyBox, *userBox;
  QLineEdit* userTypes;
  QLineEdit* pptOpenSoft;
  QPushButton* changeButton;
  std::array<QCheckBox*, 9> subjectBoxes{};
  QPushButton* createFolderButton;
  QCheckBox* tiebianBox;
  QCheckBox* toumingBox;
  QSlider* toumingSlider;
  QPushButton* okButton;
  // How long "创建秒开文件夹" waits for the disk before saying it did not answer.
  std::chrono::milliseconds stickTimeLimit{10'000};

 private:
  void addFolder();
  void deleteFolder();
  void addSoftware();
  void deleteSoftware();
  void createStickFolder();
  void confirm();

  QuickOpenContext& ctx_;
  TForm201& launcher_;
  common::TimeLimitedWork creating_;
};

}  // namespace quickopen
