/*
 * Builds the quick-open settings dialog and the small name dialogs it asks with. The constructor
 * lays out the controls, fills them from the session and the subject list file, and only then
 * connects the handlers that act on the launcher. Named folders and programs go to the session as
 * soon as they are added or deleted, while the other options wait for confirm(), which saves them
 * and makes the launcher read and scan again. Changes of the translucency show on the launcher at
 * once. Creating the folder on the removable disk runs apart from the window, with a time limit.
 */
#include "quickopen/ui/settings_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <filesystem>

#include "common/path_utf8.h"
#include "qtcommon/window_thread.h"
#include "quickopen/quickopen_settings.h"
#include "quickopen/ui/launcher_window.h"
#include "quickopen/usb_courseware.h"

namespace quickopen {
namespace {

const char kHelp[] =
    "本功能让你可通过双击文件秒开悬浮窗口打开你的PPT课件\r使用方法：\r1、将你的课件复制到你的U盘中的"
    "课件秒开文件夹中\r将U盘插入到学校的一体机中，然后双击文件秒开悬浮框。";

// A program to add: Windows takes ".exe" files; elsewhere any file the system may run.
bool isProgramFile(const QString& path) {
#ifdef _WIN32
  return path.endsWith(".exe");  // exactly: "x.EXE" is refused
#else
  // A directory can carry the executable permission too, so being a regular file is checked as
  // well.
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
#endif
}

#ifdef _WIN32
const char kProgramFilter[] = "可执行程序 (*.exe)";
const char kPresenterFilter[] = "exe可执行程序 (*.exe);;lnk 快捷方式 (*.lnk)";
#else
const char kProgramFilter[] = "可执行程序 (*)";
const char kPresenterFilter[] = "可执行程序 (*)";
#endif

}  // namespace

NameDialog::NameDialog(const QString& caption, const QString& prompt, const QString& text,
                       bool closeBox, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  if (!closeBox) {
    // CustomizeWindowHint switches off the default title bar hints, so the title is asked for
    // again while the close button is masked out.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~Qt::WindowCloseButtonHint);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(prompt, this));
  Edit1 = new QLineEdit(text, this);
  Edit1->setObjectName("Edit1");
  layout->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  auto* okButton = new QPushButton("确定", this);
  okButton->setObjectName("okButton");
  auto* cancelButton = new QPushButton("取消", this);
  cancelButton->setObjectName("cancelButton");
  okButton->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  layout->addLayout(buttons);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    Edit1->clear();
    reject();
  });
}

// The text counts only after accept(), so the dialog must have been run first. A cancel and a
// confirmed empty text both give an empty string, and the callers treat both as giving up.
QString NameDialog::name() const { return result() == QDialog::Accepted ? Edit1->text() : QString(); }

TForm203::TForm203(const QString& proposed, QWidget* parent)
    : NameDialog("请为文件夹取一个好听点别名，不能重复", "请为文件夹取一个好听点别名，不能重复",
                 proposed, false, parent) {}

TForm204::TForm204(const QString& proposed, QWidget* parent)
    : NameDialog("请为应用程序取名字", "请为应用程序取名", proposed, true, parent) {}

TForm202::TForm202(session::Context& ctx, session::Prompts& prompts, LauncherSession& session,
                   TForm201& launcher, QWidget* parent)
    : QDialog(parent),
      ctx_(ctx),
      prompts_(prompts),
      session_(session),
      launcher_(launcher),
      creating_(qtcommon::postToWindowThread) {
  setWindowTitle("设置");
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel("文件秒开设置", this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  root->addWidget(heading);

  // 设置及选项: folders and programs.
  auto* lists = new QGroupBox("设置及选项", this);
  auto* listsLayout = new QGridLayout(lists);
  // The list pointer stays null until buildNamedList() creates the widget. The last two texts are
  // the messages for a refused and for a successful addition.
  folders_ = {NamedList::Folders, nullptr, [this] { return askFolder(); },
              "该文件夹别名已存在，请重新修改后再保存", "添加文件夹成功!"};
  // Both messages are empty for programs, so addNamed() shows no box for a refused name or for a
  // success.
  software_ = {NamedList::Software, nullptr, [this] { return askProgram(); }, {}, {}};
  buildNamedList(listsLayout, 0, "课件文件夹列表", "folderList", "addFolderButton",
                 "deleteFolderButton", folders_);
  // Each list takes two grid columns, one for the widget and one for its buttons, so the second
  // starts at column 2.
  buildNamedList(listsLayout, 2, "常用软件", "softwareList", "addSoftwareButton",
                 "deleteSoftwareButton", software_);
  root->addWidget(lists);

  // 课件文件类型
  auto* types = new QGroupBox("课件文件类型", this);
  auto* typesLayout = new QGridLayout(types);
  pptBox = new QCheckBox("*.ppt", types);
  pptxBox = new QCheckBox("*.pptx", types);
  dpsBox = new QCheckBox("*.dps", types);
  everyBox = new QCheckBox("所有文件", types);
  userBox = new QCheckBox("自定义文件 扩展名", types);
  userTypes = new QLineEdit(types);
  const std::pair<QObject*, const char*> named[] = {{pptBox, "pptBox"},   {pptxBox, "pptxBox"},
                                                    {dpsBox, "dpsBox"},   {everyBox, "everyBox"},
                                                    {userBox, "userBox"}, {userTypes, "userTypes"}};
  for (const auto& [widget, name] : named) widget->setObjectName(name);
  typesLayout->addWidget(pptBox, 0, 0);
  typesLayout->addWidget(pptxBox, 0, 1);
  typesLayout->addWidget(dpsBox, 0, 2);
  typesLayout->addWidget(everyBox, 0, 3);
  typesLayout->addWidget(userBox, 1, 0);
  typesLayout->addWidget(userTypes, 1, 1, 1, 3);
  root->addWidget(types);

  // 课件秒开
  auto* stick = new QGroupBox("课件秒开", this);
  auto* stickLayout = new QGridLayout(stick);
  stickLayout->addWidget(new QLabel("PPT默认打开方式:", stick), 0, 0);
  pptOpenSoft = new QLineEdit(stick);
  pptOpenSoft->setObjectName("pptOpenSoft");
  pptOpenSoft->setPlaceholderText("（系统为演示文稿关联的程序）");
  stickLayout->addWidget(pptOpenSoft, 0, 1, 1, 8);
  auto* changeButton = new QPushButton("更改", stick);
  changeButton->setObjectName("changeButton");
  stickLayout->addWidget(changeButton, 0, 9);
  stickLayout->addWidget(new QLabel("适用于下列科目：", stick), 1, 0);
  // Box i sits in column i + 1, right of the label in column 0. The same i picks the caption here
  // and the stored subject name in kPresentationSubjects later, so both tables must keep the same
  // order and cover every box.
  for (size_t i = 0; i < subjectBoxes.size(); ++i) {
    subjectBoxes[i] = new QCheckBox(qs(std::string(kPresentationSubjectBoxes[i])), stick);
    subjectBoxes[i]->setObjectName(QString("subjectBox%1").arg(i));
    stickLayout->addWidget(subjectBoxes[i], 1, static_cast<int>(i) + 1);
  }
  auto* createFolderButton = new QPushButton("创建秒开文件夹", stick);
  createFolderButton->setObjectName("createFolderButton");
  stickLayout->addWidget(createFolderButton, 2, 0);
  auto* help = new QLabel("<a href=\"help\">？</a>", stick);
  stickLayout->addWidget(help, 2, 1);
  root->addWidget(stick);

  auto* options = new QHBoxLayout;
  tiebianBox = new QCheckBox("主窗口帖边", this);
  toumingBox = new QCheckBox("半透明 不透明度", this);
  toumingSlider = new QSlider(Qt::Horizontal, this);
  tiebianBox->setObjectName("tiebianBox");
  toumingBox->setObjectName("toumingBox");
  toumingSlider->setObjectName("toumingSlider");
  // The slider clamps what it is given: a stored value of 10 shows as 20 and one of 255 as 200,
  // and confirm() would then save the clamped number.
  toumingSlider->setRange(20, 200);
  options->addWidget(tiebianBox);
  options->addWidget(toumingBox);
  options->addWidget(toumingSlider, 1);
  root->addLayout(options);
  auto* okButton = new QPushButton("确定", this);
  okButton->setObjectName("okButton");
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(okButton);
  root->addLayout(bottom);

  // Showing: the launcher's current lists and values.
  for (const NamedListEditor* e : {&folders_, &software_}) {
    for (const NamedPath& n : session_.named(e->which)) e->list->addItem(qs(n.name));
  }
  const Settings& s = session_.settings();
  // The boxes and the slider are set before their handlers are connected below; otherwise filling
  // them would already change the launcher's translucency.
  pptBox->setChecked(s.ppt);
  pptxBox->setChecked(s.pptx);
  dpsBox->setChecked(s.dps);
  everyBox->setChecked(s.everytype);
  userBox->setChecked(s.usertype);
  userTypes->setText(qs(s.usertypestr));
  pptOpenSoft->setText(qs(s.pptopensoft));
  // The subject marks come from the file as it is now, not from the session's settings.
  const std::vector<std::string> listed = loadSubjectList(subjectListFile(ctx_));
  for (size_t i = 0; i < subjectBoxes.size(); ++i) {
    subjectBoxes[i]->setChecked(listsSubject(listed, kPresentationSubjects[i]));
  }
  tiebianBox->setChecked(s.tiebian);
  toumingBox->setChecked(s.touming);
  toumingSlider->setValue(s.toumingvalue);
  toumingSlider->setEnabled(s.touming);

  connect(changeButton, &QPushButton::clicked, this, [this] {
    const QString file = prompts_.openFileName(this, "PPT默认打开方式", kPresenterFilter);
    // A cancel leaves the field as it was. Qt returns paths with forward slashes; on Windows
    // "C:/a/b.exe" is entered as "C:\a\b.exe", elsewhere the path stays the same.
    if (!file.isEmpty()) pptOpenSoft->setText(QDir::toNativeSeparators(file));
  });
  connect(createFolderButton, &QPushButton::clicked, this, [this] { createStickFolder(); });
  connect(help, &QLabel::linkActivated, this, [this] { prompts_.message(this, kHelp); });
  // Only the launcher's look changes here; the values are stored by confirm().
  connect(toumingBox, &QCheckBox::toggled, this, [this](bool on) {
    toumingSlider->setEnabled(on);
    launcher_.setTranslucency(on, toumingSlider->value());
  });
  connect(toumingSlider, &QSlider::valueChanged, this, [this](int v) {
    launcher_.setTranslucency(toumingBox->isChecked(), v);
  });
  connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
}

QString TForm202::askName(NameDialog& dialog) {
  // The result code is not needed, because name() looks at how the dialog ended.
  prompts_.exec(dialog);
  return dialog.name();
}

// Creates the list widget and its two buttons and stores the widget in `editor`. The click
// handlers keep a reference to `editor`, so it must live as long as the dialog, as the members
// folders_ and software_ do; a temporary would leave them dangling.
void TForm202::buildNamedList(QGridLayout* grid, int column, const QString& caption,
                              const char* listName, const char* addName, const char* deleteName,
                              NamedListEditor& editor) {
  QWidget* box = grid->parentWidget();
  grid->addWidget(new QLabel(caption, box), 0, column);
  editor.list = new QListWidget(box);
  editor.list->setObjectName(listName);
  grid->addWidget(editor.list, 1, column);
  auto* buttons = new QVBoxLayout;
  auto* add = new QPushButton("添加", box);
  add->setObjectName(addName);
  auto* remove = new QPushButton("删除", box);
  remove->setObjectName(deleteName);
  buttons->addWidget(add);
  buttons->addWidget(remove);
  buttons->addStretch();
  grid->addLayout(buttons, 1, column + 1);
  connect(add, &QPushButton::clicked, this, [this, &editor] { addNamed(editor); });
  connect(remove, &QPushButton::clicked, this, [this, &editor] { deleteNamed(editor); });
}

std::optional<NamedPath> TForm202::askFolder() {
  const QString folder = prompts_.folderName(this,
                                             "请选择你的课件所在的文件夹，你选择的文件夹中的所有课"
                                             "件将会筛选出来，以便你更方便快速地找到它");
  if (folder.isEmpty()) return std::nullopt;
  // The folder's own name is proposed. cleanPath() removes a trailing slash, without which "D:/a/"
  // would give an empty name instead of "a"; a drive root such as "E:/" still proposes nothing.
  TForm203 dialog(QFileInfo(QDir::cleanPath(folder)).fileName(), this);
  const QString name = askName(dialog);
  if (name.isEmpty()) return std::nullopt;
  return NamedPath{utf8(name), utf8(QDir::toNativeSeparators(folder))};
}

std::optional<NamedPath> TForm202::askProgram() {
  const QString file = prompts_.openFileName(this, "常用软件", kProgramFilter);
  if (file.isEmpty()) return std::nullopt;
  TForm204 dialog(QFileInfo(file).fileName(), this);
  const QString name = askName(dialog);
  // The kind of file is checked after the name was asked, and a file that does not qualify ends
  // like a cancel.
  if (name.isEmpty() || !isProgramFile(file)) return std::nullopt;
  return NamedPath{utf8(name), utf8(QDir::toNativeSeparators(file))};
}

void TForm202::addNamed(const NamedListEditor& editor) {
  const std::optional<NamedPath> chosen = editor.ask();
  if (!chosen) return;
  // The session decides first, and the widget gets its row only on Added, so it does not show a
  // name that was refused or could not be written.
  const AddNameResult r = session_.add(editor.which, chosen->name, chosen->path);
  switch (r.outcome) {
    case AddName::Duplicate:
    case AddName::Unstorable:
      // A duplicate and a name that cannot be stored share one message, and an editor without such
      // a text stays silent.
      if (!editor.refused.isEmpty()) prompts_.message(this, editor.refused);
      return;
    case AddName::WriteFailed:
      prompts_.message(this, qs(r.error));
      return;
    case AddName::Added:
      editor.list->addItem(qs(chosen->name));
      if (!editor.added.isEmpty()) prompts_.message(this, editor.added);
      return;
  }
}

void TForm202::deleteNamed(const NamedListEditor& editor) {
  QListWidgetItem* item = editor.list->currentItem();
  if (!item) return;
  const QString name = item->text();
  if (!prompts_.question(this, {}, "你确定要删除吗？" + name, false)) return;
  // The entry is found by its name, not by its row. The row goes only after the session has
  // removed the entry, so a failure leaves the list unchanged.
  if (const common::IoResult r = session_.remove(editor.which, utf8(name)); !r) {
    prompts_.message(this, qs(r.error));
    return;
  }
  // takeItem() hands the item over to the caller, who has to delete it.
  delete editor.list->takeItem(editor.list->row(item));
}

// The disk is looked up and the folder created off the window thread (a dying stick may keep
// the system waiting); the outcome is said when it is known, and a disk that does not answer in
// time is said so: never "created" before the folder is there.
void TForm202::createStickFolder() {
  session_.disks().lookUp([this, self = QPointer<TForm202>(this)](const std::string& root, bool) {
    // The dialog may have been closed and destroyed before the drives answered, so this check must
    // come before the first use of a member.
    if (!self) return;
    if (root.empty()) {
      prompts_.message(this, "请插入U盘");
      return;
    }
    const common::DateTime now = ctx_.clock.now();
    creating_.start<FolderCreated>(
        [access = session_.folderAccess(), root, note = launcherNote(now)] {
          return quickopen::createStickFolder(*access, root, note);
        },
        stickTimeLimit_,
        [this](std::optional<FolderCreated> c) {
          // No value means that the time limit passed, not that the creation failed: the folder
          // may still appear later, hence the cautious wording.
          if (!c) {
            prompts_.message(this, "U盘没有应答，课件秒开文件夹可能没有创建成功，请稍后再试。");
            return;
          }
          switch (c->outcome) {
            case FolderCreation::Existed:
              prompts_.message(this, "文件夹已存在。");
              break;
            case FolderCreation::Created:
              prompts_.message(this, "已在你的U盘中创建课件秒开文件夹");
              break;
            case FolderCreation::Failed:
              prompts_.message(this, qs(c->error));
              break;
          }
        });
  });
}

void TForm202::confirm() {
  // Starting from the session's settings keeps the values of fields that have no control in this
  // dialog.
  Settings s = session_.settings();
  s.tiebian = tiebianBox->isChecked();
  s.touming = toumingBox->isChecked();
  s.toumingvalue = toumingSlider->value();
  s.ppt = pptBox->isChecked();
  s.pptx = pptxBox->isChecked();
  s.dps = dpsBox->isChecked();
  s.everytype = everyBox->isChecked();
  s.usertype = userBox->isChecked();
  s.pptopensoft = utf8(pptOpenSoft->text());
  s.usertypestr = utf8(userTypes->text());
  std::vector<std::string> subjects;
  for (size_t i = 0; i < subjectBoxes.size(); ++i) {
    // The stored name comes from kPresentationSubjects, not from the caption of the box. With only
    // the boxes 0 and 2 checked, the list holds the entries 0 and 2 in that order.
    if (subjectBoxes[i]->isChecked()) subjects.emplace_back(kPresentationSubjects[i]);
  }
  // A failed save leaves the dialog open with its entries, and nothing below is applied, so the
  // user can try again.
  if (const common::IoResult r = session_.saveOptions(s, std::move(subjects)); !r) {
    prompts_.message(this, qs(r.error));
    return;
  }
  launcher_.setTranslucency(s.touming, s.toumingvalue);
  session_.setTooManyFiles(false);
  // Has to follow saveOptions(), because init() reads the files just written and scans with the
  // new file types. The mark for too many files is reset before this scan begins, as it belongs to
  // the earlier choice of types.
  launcher_.init();
  accept();
}

}  // namespace quickopen
