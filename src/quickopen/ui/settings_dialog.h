#pragma once
// TForm202: the quick-open settings dialog ("文件秒开设置"): the courseware folders with their
// short names, the frequently used programs, the file types to list, the presentation program
// and the subjects it is for, the launcher's edge snapping and translucency, and the removable
// disk's courseware folder. Folders and programs are written at once, the options at "确定".
// TForm203 and TForm204 ask for a folder's short name and a program's name.
#include <QDialog>
#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "common/time_limited_work.h"
#include "quickopen/launcher_session.h"
#include "quickopen/ui/opening.h"
#include "session/ui/prompts.h"

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace quickopen {

class TForm201;

// A short name for a folder or a program: OK gives the text, "取消" an empty name. Its parts
// are found by objectName: "Edit1", "okButton", "cancelButton".
class NameDialog : public QDialog {
  Q_OBJECT

 public:
  NameDialog(const QString& caption, const QString& prompt, const QString& text, bool closeBox,
             QWidget* parent);
  QString name() const;  // empty after "取消"

 private:
  QLineEdit* Edit1;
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

// Its parts are found by objectName: the lists "folderList" and "softwareList" with their
// buttons "addFolderButton", "deleteFolderButton", "addSoftwareButton", "deleteSoftwareButton";
// the boxes "pptBox", "pptxBox", "dpsBox", "everyBox", "userBox" and the field "userTypes"; the
// field "pptOpenSoft" with "changeButton"; the subjects' boxes "subjectBox0" … "subjectBox8"
// (in the order of kPresentationSubjects); "createFolderButton"; "tiebianBox", "toumingBox",
// "toumingSlider"; "okButton".
class TForm202 : public QDialog {
  Q_OBJECT

 public:
  TForm202(session::Context& ctx, session::Prompts& prompts, LauncherSession& session,
           TForm201& launcher, QWidget* parent = nullptr);

  // Runs a name dialog through the prompts; tests answer it there.
  QString askName(NameDialog& dialog);
  // How long "创建秒开文件夹" waits for the disk before saying it did not answer.
  void setStickTimeLimit(std::chrono::milliseconds limit) { stickTimeLimit_ = limit; }

 private:
  // One of the two lists of names ("课件文件夹列表", "常用软件") with its buttons.
  struct NamedListEditor {
    NamedList which;
    QListWidget* list = nullptr;
    // The path chosen and the name given for it; empty when the teacher gave up.
    std::function<std::optional<NamedPath>()> ask;
    QString refused;  // said when the name is taken or cannot be stored; empty: not a word
    QString added;    // said when the name was added; empty: not a word
  };
  // The list under `caption` at `column` of `grid`, its "添加" and "删除" beside it.
  void buildNamedList(QGridLayout* grid, int column, const QString& caption, const char* listName,
                      const char* addName, const char* deleteName, NamedListEditor& editor);
  void addNamed(const NamedListEditor& editor);
  void deleteNamed(const NamedListEditor& editor);
  std::optional<NamedPath> askFolder();
  std::optional<NamedPath> askProgram();
  void createStickFolder();
  void confirm();

  session::Context& ctx_;
  session::Prompts& prompts_;
  LauncherSession& session_;
  TForm201& launcher_;
  NamedListEditor folders_, software_;
  QCheckBox *pptBox, *pptxBox, *dpsBox, *everyBox, *userBox;
  QLineEdit* userTypes;
  QLineEdit* pptOpenSoft;
  std::array<QCheckBox*, 9> subjectBoxes{};
  QCheckBox* tiebianBox;
  QCheckBox* toumingBox;
  QSlider* toumingSlider;
  std::chrono::milliseconds stickTimeLimit_{10'000};
  common::TimeLimitedWork creating_;
};

}  // namespace quickopen
