/*
 * Runs a modal form that saves a picture into a category folder under a material folder.
 * saveAsComponent is the entry: it makes the form and hands it to the prompts to run. The
 * constructor fills the box from GetFolders, and creating a category appends to both the box and
 * folders_, so an index in one is the same index in the other; the OK handler relies on this to
 * turn a chosen text back into a folder. A failed check or save shows a message and leaves the
 * form open, while a successful save closes it.
 */
#include "pointer/ui/component_dialog.h"

#include <QGridLayout>
#include <QLabel>

#include "common/path_utf8.h"
#include "pointer/custom_gallery.h"

namespace pointer {

// The prompts are held by reference, so they must outlive the form. The QImage copy shares its
// pixels with the caller's until one side writes.
TForm18::TForm18(const QImage& picture, std::filesystem::path materialFolder,
                 std::function<common::DateTime()> now, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      picture_(picture),
      material_(std::move(materialFolder)),
      now_(std::move(now)),
      prompts_(prompts) {
  setObjectName("TForm18");
  setWindowTitle("保存为元件");
  setModal(true);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 12, 16, 12);
  grid->setVerticalSpacing(10);
  auto* intro = new QLabel("      将选区里的内容保存为各科图库中的元件", this);
  intro->setObjectName("Label1");
  intro->setWordWrap(true);
  QFont yahei("Microsoft YaHei");
  yahei.setPixelSize(16);
  intro->setFont(yahei);
  grid->addWidget(intro, 0, 0, 1, 3);
  auto* choose = new QLabel("请选择保存类别", this);
  choose->setObjectName("Label2");
  grid->addWidget(choose, 1, 0);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setObjectName("ComboBox1");
  comboBox1_->setEditable(true);
  // An editable box would otherwise add typed text as an item when Enter is pressed, leaving the
  // box with an entry that folders_ lacks.
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  comboBox1_->setMinimumWidth(180);
  grid->addWidget(comboBox1_, 1, 1);
  button3_ = new QPushButton("创建新的类别", this);
  button3_->setObjectName("Button3");
  // Push buttons in a QDialog are auto-default unless told otherwise; with this off, Enter goes to
  // the OK button even when this one has the focus.
  button3_->setAutoDefault(false);
  grid->addWidget(button3_, 1, 2);
  checkBox1_ = new QCheckBox("元件背景透明", this);
  checkBox1_->setObjectName("CheckBox1");
  checkBox1_->setChecked(true);
  grid->addWidget(checkBox1_, 2, 0, 1, 3);
  button1_ = new QPushButton("确定", this);
  button1_->setObjectName("Button1");
  button1_->setDefault(true);
  button2_ = new QPushButton("取消", this);
  button2_->setObjectName("Button2");
  button2_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(button1_);
  buttons->addWidget(button2_);
  grid->addLayout(buttons, 3, 0, 1, 3);
  connect(button1_, &QPushButton::clicked, this, &TForm18::Button1Click);
  connect(button2_, &QPushButton::clicked, this, &QDialog::reject);
  connect(button3_, &QPushButton::clicked, this, &TForm18::Button3Click);
  fillCategories();
  // Taken after the box is filled, because the size hint of a combo box depends on its items.
  setFixedSize(sizeHint());
}

void TForm18::fillCategories() {
  // Without 素材 or any category the list is empty: the teacher creates one here.
  folders_ = GetFolders(material_);
  comboBox1_->clear();
  for (const auto& f : folders_) comboBox1_->addItem(displayName(f));
  if (!folders_.empty()) comboBox1_->setCurrentIndex(0);
}

void TForm18::Button3Click() {
  const auto answer = prompts_.inputText(this, "请输入新的类别名称", "请输入新的类别名称");
  // A cancelled prompt gives no value; it and an empty answer both end here without a message.
  if (!answer || answer->isEmpty()) return;
  const QString name = *answer;
  for (int i = 0; i < comboBox1_->count(); ++i) {
    // Windows folder names normally ignore case, so with "Math" listed, "math" is refused before a
    // folder is created.
    if (comboBox1_->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
      prompts_.message(this, "已存在此类别", "保存为元件");
      return;
    }
  }
  // The folder is created before the list is touched, so a failure leaves the box and folders_ as
  // they were.
  if (const common::IoResult r = createCategory(material_, name); !r) {
    prompts_.message(this, QString::fromStdString(r.error), "保存为元件", session::Prompts::Icon::Warning);
    return;
  }
  folders_.push_back(common::pathFromUtf8(name.toStdString()));
  comboBox1_->addItem(name);
  comboBox1_->setCurrentIndex(comboBox1_->count() - 1);
}

void TForm18::Button1Click() {
  const QString text = comboBox1_->currentText();
  std::filesystem::path folder;
  // A category of the list keeps its folder's own name (which need not be valid text here).
  const int listed = comboBox1_->findText(text, Qt::MatchExactly);
  // Tested before the name rules, so an existing folder is not refused by them;
  // categoryNameProblem judges typed text that is not in the list.
  if (listed >= 0 && static_cast<size_t>(listed) < folders_.size()) {
    folder = material_ / folders_[static_cast<size_t>(listed)];
  } else if (text.isEmpty()) {
    prompts_.message(this, "请选择一个类别，或先创建新的类别。", "保存为元件");
    return;
  } else if (const auto problem = categoryNameProblem(text)) {
    prompts_.message(this, *problem, "保存为元件", session::Prompts::Icon::Warning);
    return;
  } else {
    folder = material_ / common::pathFromUtf8(text.toStdString());
  }
  // The clock is read at the press, so a second try after a failure gets its own time.
  const ComponentSaved s = saveComponent(folder, picture_, checkBox1_->isChecked(), now_());
  if (!s.ok) {
    prompts_.message(this, s.message, "保存为元件", session::Prompts::Icon::Warning);
    return;  // the dialog stays open
  }
  saved_ = s.file;
  prompts_.message(this, s.message, "保存为元件");
  accept();
}

void saveAsComponent(QWidget* parent, const QImage& picture, const std::filesystem::path& materialFolder,
                     const std::function<common::DateTime()>& now, session::Prompts& prompts) {
  // The form lives just for this call and its outcome is not handed back: the caller cannot tell a
  // cancel from a save.
  TForm18 dialog(picture, materialFolder, now, prompts, parent);
  prompts.exec(dialog);
}

}  // namespace pointer
