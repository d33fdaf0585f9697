/*
 * Edits one slogan file at a time in a plain text box. category_ ties the parts together:
 * loadCategory sets it along with the text, and save and exportLines use it to pick the file or
 * the proposed name. The box holds the only copy of the edits, which lines() turns into a list for
 * counting, saving, importing and exporting. Apart from the placeholder that loadCategory writes
 * for a missing file, a slogan file changes only in save.
 */
#include "examcountdown/ui/slogan_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <system_error>
#include <utility>

#include "common/path_utf8.h"
#include "common/text_list.h"
#include "examcountdown/slogans.h"
#include "qtcommon/utf8_text.h"

namespace examcountdown {
namespace {

using qtcommon::qs;

constexpr const char* kNoSlogans = "没有标语，请添加你喜欢的标语！";

}  // namespace

QString editorTitle(int category) {
  return category == 1 ? QString("中考高考口号") : qs(categoryCaption(category));
}

// Differs from editorTitle in category 4, which has a fixed name here but its caption as the
// title.
QString exportName(int category) {
  if (category == 1) return "中考高考口号";
  if (category == 4) return "其它名言警句";
  return qs(categoryCaption(category));
}

// Creates the controls, then connects them, then loads category 1: loadCategory uses the title,
// the text box, the counter and the button group, so it has to come last.
TForm103::TForm103(session::Context& ctx, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent), ctx_(ctx), prompts_(prompts) {
  setWindowTitle("修改编辑励志标语 口号 名言警句");
  setModal(true);
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel("编辑修改励志口号标语 名言警句", this);
  QFont hf = heading->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  heading->setFont(hf);
  root->addWidget(heading);

  auto* group = new QGroupBox("标语口号类型", this);
  auto* grid = new QGridLayout(group);
  categories = new QButtonGroup(this);
  for (int c = 1; c <= kSloganCategories; ++c) {
    auto* r = new QRadioButton(qs(categoryCaption(c)), group);
    // The button id is the category number, so idClicked hands loadCategory its argument directly.
    categories->addButton(r, c);
    grid->addWidget(r, 0, c - 1);
  }
  root->addWidget(group);
  for (const char* note :
       {"注意：每条标语一段，不能有空行，请注意及时保存，所作修改下次启动本软件生效。",
        "壁纸显示标语时，遇到‘。’，‘；’，‘？’，‘！’，‘#’会自动换行。"}) {
    auto* l = new QLabel(note, this);
    l->setStyleSheet("color: red;");
    root->addWidget(l);
  }
  auto* titleRow = new QHBoxLayout;
  title = new QLabel(this);
  QFont tf = title->font();
  tf.setPointSize(tf.pointSize() + 10);
  tf.setBold(true);
  title->setFont(tf);
  counter = new QLabel(this);
  titleRow->addWidget(title);
  titleRow->addStretch();
  titleRow->addWidget(counter);
  root->addLayout(titleRow);
  text = new QPlainTextEdit(this);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont ef = text->font();
  ef.setPixelSize(21);
  ef.setBold(true);
  text->setFont(ef);
  root->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  exportButton = new QPushButton("导出", this);
  importButton = new QPushButton("导入", this);
  saveButton = new QPushButton("保存", this);
  cancelButton = new QPushButton("取消", this);
  closeButton = new QPushButton("关闭", this);
  for (QPushButton* b : {exportButton, importButton, saveButton, cancelButton, closeButton}) {
    buttons->addWidget(b);
  }
  root->addLayout(buttons);
  resize(900, 640);
  const std::pair<QObject*, const char*> named[] = {
      {categories, "categories"},     {title, "title"},
      {counter, "counter"},           {text, "text"},
      {exportButton, "exportButton"}, {importButton, "importButton"},
      {saveButton, "saveButton"},     {cancelButton, "cancelButton"},
      {closeButton, "closeButton"}};
  for (const auto& [part, name] : named) part->setObjectName(name);

  // idClicked fires on a user's click but not on setChecked, so loadCategory can check a button
  // without running again, and the first category needs its own call below.
  connect(categories, &QButtonGroup::idClicked, this, &TForm103::loadCategory);
  connect(text, &QPlainTextEdit::textChanged, this, &TForm103::updateCounter);
  connect(saveButton, &QPushButton::clicked, this, &TForm103::save);
  connect(importButton, &QPushButton::clicked, this, &TForm103::importLines);
  connect(exportButton, &QPushButton::clicked, this, &TForm103::exportLines);
  connect(cancelButton, &QPushButton::clicked, this, &TForm103::cancelEdits);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

  categories->button(1)->setChecked(true);
  loadCategory(1);
}

// One trailing line break is ignored: "a\nb\n" gives 2 entries, while "a\n\nb" gives 3 with an
// empty one in the middle. The early return keeps an empty box at 0 entries, since splitting an
// empty string gives one empty entry.
QStringList TForm103::lines() const {
  QString all = text->toPlainText();
  if (all.isEmpty()) return {};
  if (all.endsWith('\n')) all.chop(1);
  return all.split('\n');
}

void TForm103::updateCounter() {
  counter->setText("共" + QString::number(lines().size()) + "条标语");
}

// Replaces the box without saving it, so a change of category drops edits that were not saved.
void TForm103::loadCategory(int c) {
  title->setText(editorTitle(c));
  text->clear();
  category_ = c;
  const std::filesystem::path file = sloganFile(ctx_.dataDir, c);
  std::error_code ec;
  // Categories below 5 leave a missing file to loadSlogans. The placeholder is also written to
  // disk, so once that has worked the next load takes the other branch.
  if (c >= 5 && !std::filesystem::exists(file, ec)) {
    text->setPlainText(kNoSlogans);
    (void)common::saveTextList(file, {kNoSlogans});
  } else {
    const SloganLoad load = loadSlogans(ctx_.dataDir, c);
    // A failed load is reported, and the lines that came back with it are shown all the same.
    if (!load.result.ok) prompts_.message(this, qs(load.result.error));
    QStringList list;
    for (const std::string& l : load.lines) list << qs(l);
    text->setPlainText(list.join('\n'));
  }
  if (QAbstractButton* b = categories->button(c)) b->setChecked(true);
  updateCounter();
}

// Writes to the file of the category loaded last and reports success as well as failure;
// exportLines reports only failure.
void TForm103::save() {
  std::vector<std::string> out;
  for (const QString& l : lines()) out.push_back(l.toStdString());
  const common::IoResult r = common::saveTextList(sloganFile(ctx_.dataDir, category_), out);
  prompts_.message(this, r.ok ? QString("保存成功，下次启动本软件时生效！") : qs(r.error));
}

// Appends to the lines in the box and leaves writing the slogan file to save. As lines() is empty
// for an empty box, importing 2 lines there gives 2 entries, without a blank one in front.
void TForm103::importLines() {
  prompts_.message(this, "只支持*.txt文件，文件中不能有空行，");
  const QString chosen = prompts_.openFileName(this, "打开文本文件", "文本文件(*.txt)", {});
  if (chosen.isEmpty()) return;
  const common::TextListLoad load =
      common::loadTextList(common::pathFromUtf8(chosen.toStdString()));
  if (!load.result.ok) {
    prompts_.message(this, qs(load.result.error));
    return;
  }
  QStringList all = lines();
  for (const std::string& l : load.lines) all << qs(l);
  text->setPlainText(all.join('\n'));
}

void TForm103::exportLines() {
  const QString chosen =
      prompts_.saveFileName(this, "导出到文件", "txt (*.txt)", exportName(category_), "txt");
  if (chosen.isEmpty()) return;
  std::filesystem::path path = common::pathFromUtf8(chosen.toStdString());
  // "list" becomes "list.txt", while "list.md" keeps its extension.
  if (path.extension().empty()) path += ".txt";
  std::vector<std::string> out;
  for (const QString& l : lines()) out.push_back(l.toStdString());
  const common::IoResult r = common::saveTextList(path, out);
  if (!r.ok) prompts_.message(this, qs(r.error));
}

void TForm103::cancelEdits() {
  text->clear();
  reject();
}

}  // namespace examcountdown
