/*
 * Builds two Qt dialogs: one turns typed, pasted or imported text into a list of names, the other
 * edits classes and students through its ClassSettings object rules_. A click handler passes its
 * input to rules_, updates the widgets if the outcome is done, and shows the message last. The
 * position of a row in rows_ decides its place on the screen and the tags of its radio buttons, so
 * a deleted student's row is hidden and stays in rows_ until rebuildRows(). The current name
 * exists twice, in nameEdit_ and in rules_, and both have to be kept equal.
 */
#include "rollcall/ui/class_settings_window.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>

#include "common/path_utf8.h"
#include "rollcall/batch_text.h"
#include "rollcall/names.h"
#include "rollcall/ui/named_widget.h"
#include "qtcommon/utf8_text.h"

namespace rollcall {

namespace {

using qtcommon::qs;
using qtcommon::utf8;

constexpr int kRowHeight = 28;
// Two more than the height, which leaves a gap of 2 pixels between rows.
constexpr int kRowPitch = 30;
// The name label ends at 78, and each button is 60 wide, so the last one ends at 300, the width of
// the row.
constexpr int kButtonLefts[3] = {80, 160, 240};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TForm19

TForm19::TForm19(session::Prompts& prompts, QWidget* parent) : QDialog(parent), prompts_(prompts) {
  setObjectName("TForm19");
  setWindowTitle("批量添加学生");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("批量添加学生", this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading);
  layout->addWidget(new QLabel("请编辑学生名单", this));
  Memo1_ = named<QPlainTextEdit>("Memo1", this);
  Memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo1_);
  layout->addWidget(new QLabel("说明：一行可以有多个学生，以空格逗号分号分开,可以复制粘贴", this));
  auto* buttons = new QHBoxLayout;
  importButton_ = named<QPushButton>("importButton", "导入", this);
  pasteButton_ = named<QPushButton>("pasteButton", "粘贴", this);
  okButton_ = named<QPushButton>("okButton", "确定", this);
  cancelButton_ = named<QPushButton>("cancelButton", "取消", this);
  for (QPushButton* b : {importButton_, pasteButton_, okButton_, cancelButton_}) {
    // Otherwise Enter in the dialog could press one of these buttons.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  connect(importButton_, &QPushButton::clicked, this, &TForm19::importClick);
  connect(pasteButton_, &QPushButton::clicked, this, &TForm19::pasteClick);
  connect(okButton_, &QPushButton::clicked, this, &TForm19::okClick);
  connect(cancelButton_, &QPushButton::clicked, this, &TForm19::cancelClick);
  resize(420, 460);
}

void TForm19::importClick() {
  prompts_.message(this,
                   "提示：暂时只支持文本文件格式（txt文件），学生姓名用空格或换行符隔开\r"
                   "小技巧：可先复制excel表格中学生姓名然后粘贴到文本文件中");
  const QString path = prompts_.openFileName(this, {}, "文本文件 (*.txt)");
  if (path.isEmpty()) return;
  const BatchImport in = importBatchFile(common::pathFromUtf8(utf8(path)));
  // A file that could not be read leaves the text in the memo as it was.
  if (!in.result) {
    prompts_.message(this, qs(in.result.error));
    return;
  }
  QStringList lines;
  for (const std::string& line : in.lines) lines << qs(line);
  // An import replaces the whole text, while pasteClick() inserts at the cursor. Both only fill
  // the memo; names are taken from it in okClick().
  Memo1_->setPlainText(lines.join('\n'));
}

void TForm19::pasteClick() {
  Memo1_->insertPlainText(QApplication::clipboard()->text());
  Memo1_->setFocus();
}

void TForm19::okClick() {
  const std::vector<std::string> lines = textAreaLines(utf8(Memo1_->toPlainText()));
  // Without any line the dialog stays open and names_ stays empty.
  if (lines.empty()) return;
  names_ = splitNameLines(lines);
  accept();
}

void TForm19::cancelClick() {
  Memo1_->clear();
  // The caller reads names() without asking how the dialog was closed, so an empty list is what
  // tells it that nothing is to be added.
  names_.clear();
  reject();
}

// ---------------------------------------------------------------------------------------------
// TForm8

TForm8::TForm8(const std::filesystem::path& classIni, const std::string& barClassname,
               common::RandomSource& random, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent), ini_(classIni), rules_(ini_), random_(random), prompts_(prompts) {
  setObjectName("TForm8");
  setWindowTitle("点名设置");
  auto* grid = new QGridLayout(this);

  auto* title = new QLabel("设置班级与学生", this);
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 6);
  big.setBold(true);
  title->setFont(big);
  grid->addWidget(title, 0, 0, 1, 3);

  grid->addWidget(new QLabel("班级列表", this), 1, 0);
  headingLabel_ = named<QLabel>("headingLabel", this);
  grid->addWidget(headingLabel_, 1, 1, 1, 2);

  classList_ = named<QListWidget>("classList", this);
  classList_->setFixedWidth(140);
  grid->addWidget(classList_, 2, 0, 6, 1);

  scroll_ = new QScrollArea(this);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll_->setFixedWidth(320);
  // The rows are placed by coordinates and not by a layout, so this widget's height is set by hand
  // whenever rows come or go; the scroll range follows from it. Its width of 300 leaves room for
  // the vertical bar in the 320 of the scroll area.
  rowHost_ = new QWidget;
  rowHost_->setFixedWidth(300);
  scroll_->setWidget(rowHost_);
  grid->addWidget(scroll_, 2, 1, 6, 1);

  auto* side = new QVBoxLayout;
  auto* classLine = new QHBoxLayout;
  classLine->addWidget(new QLabel("当前班级", this));
  currentClassLabel_ = named<QLabel>("currentClassLabel", this);
  classLine->addWidget(currentClassLabel_);
  side->addLayout(classLine);
  createButton_ = named<QPushButton>("createButton", "创建新班级", this);
  createButton_->setToolTip("添加班级");
  deleteClassButton_ = named<QPushButton>("deleteClassButton", "删除班级", this);
  deleteClassButton_->setToolTip("删除班级");
  side->addWidget(createButton_);
  side->addWidget(deleteClassButton_);
  side->addWidget(new QLabel("当前学生姓名", this));
  nameEdit_ = named<QLineEdit>("nameEdit", this);
  side->addWidget(nameEdit_);
  addButton_ = named<QPushButton>("addButton", "添加学生", this);
  addButton_->setToolTip("添加班级选定班级中的学生，或更改学生的等级");
  deleteStudentButton_ = named<QPushButton>("deleteStudentButton", "删除学生", this);
  deleteStudentButton_->setToolTip("删除选定学生");
  batchButton_ = named<QPushButton>("batchButton", "批量添加学生", this);
  exportButton_ = named<QPushButton>("exportButton", "导出学生", this);
  closeButton_ = named<QPushButton>("closeButton", "关闭", this);
  for (QPushButton* b : {addButton_, deleteStudentButton_, batchButton_, exportButton_}) {
    side->addWidget(b);
  }
  side->addStretch();
  side->addWidget(closeButton_);
  auto* sideBox = new QWidget(this);
  sideBox->setFixedWidth(200);
  sideBox->setLayout(side);
  side->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(sideBox, 2, 2, 6, 1);

  auto* hint = new QLabel(
      "提示：你至少要要创建一个班级，且每班必须添加一个学生，学生的等级是点名的依据。", this);
  hint->setStyleSheet("color: red");
  grid->addWidget(hint, 8, 0, 1, 3);

  for (QPushButton* b : {createButton_, deleteClassButton_, addButton_, deleteStudentButton_,
                         batchButton_, exportButton_, closeButton_}) {
    // Enter in the name field is meant to add the student through returnPressed; a button with
    // auto default could be pressed by the same key.
    b->setAutoDefault(false);
  }
  // Reacts to the click and not to a change of the current row, so setCurrentRow() in
  // selectClassClick() does not start the handler again.
  connect(classList_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { selectClassClick(item->text()); });
  connect(createButton_, &QPushButton::clicked, this, &TForm8::createClassClick);
  connect(deleteClassButton_, &QPushButton::clicked, this, &TForm8::deleteClassClick);
  connect(addButton_, &QPushButton::clicked, this, &TForm8::addStudentClick);
  connect(nameEdit_, &QLineEdit::returnPressed, this, &TForm8::addStudentClick);
  connect(deleteStudentButton_, &QPushButton::clicked, this, &TForm8::deleteStudentClick);
  connect(batchButton_, &QPushButton::clicked, this, &TForm8::batchAddClick);
  connect(exportButton_, &QPushButton::clicked, this, &TForm8::exportClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  // textEdited comes from typing only, not from setText(). Code that fills the field itself
  // therefore has to see to it that rules_ holds the same name.
  connect(nameEdit_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.setNameField(utf8(text)); });

  // class.ini prepared as at every opening (see ClassSettings::open), then the class list, the
  // current class with its students and the first student's name in the name field.
  const std::string message = rules_.open(barClassname);
  if (!message.empty()) prompts_.message(this, qs(message));
  // The list is filled before selectClassClick(), which looks in it for the row to highlight.
  for (const std::string& c : rules_.classes()) classList_->addItem(qs(c));
  const std::string first = rules_.nameField();
  selectClassClick(qs(rules_.currentClass()));
  nameEdit_->setText(qs(first));
  rules_.setNameField(first);
  resize(720, 520);
}

TForm8::~TForm8() = default;

// Nothing calls this by itself: it has to follow each change of the class or of the number of
// students in rules_.
void TForm8::refreshHeader() {
  currentClassLabel_->setText(qs(rules_.currentClassLabel()));
  headingLabel_->setText(qs(rules_.heading()));
}

void TForm8::tell(const Outcome& outcome) {
  if (!outcome.message.empty()) prompts_.message(this, qs(outcome.message));
}

void TForm8::scrollToEnd() {
  scroll_->verticalScrollBar()->setValue(scroll_->verticalScrollBar()->maximum());
}

void TForm8::selectClassClick(const QString& name) {
  rules_.selectClass(utf8(name));
  // Highlights the class that rules_ accepted, which may be spelled differently from the name
  // passed in. If no class is current, no row matches, and the steps below show an empty class.
  for (int i = 0; i < classList_->count(); ++i) {
    if (classList_->item(i)->text() == qs(rules_.currentClass())) classList_->setCurrentRow(i);
  }
  refreshHeader();
  rebuildRows();
  scrollToEnd();
}

void TForm8::rebuildRows() {
  // Deleting the strip also deletes its label and buttons, so the pointers in rows_ are stale
  // until the clear below. The strips can be deleted directly because no caller runs inside an
  // event of a row.
  for (Row& row : rows_) delete row.strip;
  rows_.clear();
  // Needed for a class without students; otherwise addRow() sets the height.
  rowHost_->setFixedHeight(0);
  for (const std::string& student : rules_.students()) addRow(student, RowEvent::BuiltForClass);
}

void TForm8::colourRow(Row& row, int rowNumber, RowEvent event, Rating rating) {
  const RowColour c = rowColour(event, rowNumber, rating, random_);
  if (c.useDefault) {
    row.strip->setAutoFillBackground(false);
    row.strip->setStyleSheet({});
    return;
  }
  // The selector matches the object name that addRow() gives the strip. Without it the rule would
  // also reach the name label, because QLabel is a QFrame.
  row.strip->setStyleSheet(QString("QFrame#row { background-color: rgb(%1,%2,%3); }")
                               .arg(common::colorRed(c.colour))
                               .arg(common::colorGreen(c.colour))
                               .arg(common::colorBlue(c.colour)));
}

void TForm8::addRow(const std::string& student, RowEvent event) {
  // Counts hidden rows too, so numbers are not reused while a class is shown.
  const int number = static_cast<int>(rows_.size()) + 1;
  Row row;
  row.student = student;
  row.strip = new QFrame(rowHost_);
  row.strip->setObjectName("row");
  row.strip->setGeometry(0, (number - 1) * kRowPitch, rowHost_->width(), kRowHeight);
  row.name = new QLabel(qs(student), row.strip);
  row.name->setGeometry(4, 0, 74, kRowHeight);
  // A press can land on the label or on the strip beside it, so both are watched. The radio
  // buttons are not: ratingClick() fills in the name for them.
  row.strip->installEventFilter(this);
  row.name->installEventFilter(this);
  // A new student was just written with the rating 1, so the file need not be read.
  const int shown = event == RowEvent::Added ? 1 : rules_.shownRating(student);
  const char* captions[3] = {"好", "中", "差"};
  for (int v = 1; v <= 3; ++v) {
    // Radio buttons with the same parent exclude each other, so having the strip as parent makes
    // each row a group of its own.
    auto* b = new QRadioButton(captions[v - 1], row.strip);
    b->setGeometry(kButtonLefts[v - 1], 0, 60, kRowHeight);
    b->setChecked(v == shown);
    // Packs row and rating into one number: row 12 with the third button gives 123, which
    // ratingClick() splits into 123 / 10 = 12 and 123 % 10 = 3. This holds as long as the rating
    // has one digit.
    const int tag = 10 * number + v;
    b->setProperty("tag", tag);
    // clicked comes from the user's action and not from setChecked(), so building a row writes
    // nothing to the file.
    connect(b, &QRadioButton::clicked, this, [this, tag] { ratingClick(tag); });
    row.buttons[static_cast<std::size_t>(v - 1)] = b;
  }
  // A stored value such as 4 is shown as 0: no button is checked, and the row is coloured like one
  // rated Good.
  colourRow(row, number, event, ratingFromValue(shown).value_or(Rating::Good));
  // Qt does not show a child by itself when it is created in a window that is already visible.
  row.strip->show();
  rows_.push_back(row);
  rowHost_->setFixedHeight(number * kRowPitch);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (const Row& row : rows_) {
      // A disabled strip belongs to a deleted student, whose name must not return to the field.
      if ((watched == row.strip || watched == row.name) && row.strip->isEnabled()) {
        nameEdit_->setText(qs(row.student));
        rules_.setNameField(row.student);
      }
    }
  }
  // The press is only observed; passing it on leaves the widgets' normal handling in place.
  return QDialog::eventFilter(watched, event);
}

void TForm8::createClassClick() {
  const auto answer = prompts_.inputText(this, "创建新的班级", "请输入你要创建的班级名称");
  // Cancelling and confirming an empty name both end here without a message.
  if (!answer || answer->isEmpty()) return;
  const Outcome out = rules_.createClass(utf8(*answer));
  if (out.done) {
    // The list is filled anew because the new class may belong anywhere in the sorted order.
    classList_->clear();
    for (const std::string& c : rules_.classes()) classList_->addItem(qs(c));
    selectClassClick(qs(rules_.currentClass()));
    // createClass() has emptied the name in rules_, and this does the same to the visible field.
    nameEdit_->clear();
  }
  tell(out);
}

void TForm8::deleteClassClick() {
  const bool yes = prompts_.question(this, {}, qs(kDeleteClassQuestion), false);
  // Called after a No as well, since it also supplies the message for the case that no class is
  // selected.
  const Outcome out = rules_.deleteCurrentClass(yes);
  if (out.done) {
    classList_->clear();
    for (const std::string& c : rules_.classes()) classList_->addItem(qs(c));
    // After the only class is deleted the name is empty, which clears the rows and both labels.
    selectClassClick(qs(rules_.currentClass()));
  }
  tell(out);
}

void TForm8::addStudentClick() {
  rules_.setNameField(utf8(nameEdit_->text()));
  const Outcome out = rules_.addStudent();
  if (out.done) {
    // addStudent() appends, so the last entry is the new student.
    addRow(rules_.students().back(), RowEvent::Added);
    scrollToEnd();
    nameEdit_->clear();
  }
  refreshHeader();
  tell(out);
}

void TForm8::deleteStudentClick() {
  rules_.setNameField(utf8(nameEdit_->text()));
  const std::string before = rules_.nameField();
  const Outcome out = rules_.deleteStudent();
  if (out.done) {
    // The row stays greyed and hidden until the class is shown again.
    for (Row& row : rows_) {
      // Rows hidden by an earlier deletion are passed over. If a student is deleted, added again
      // and deleted again, the first row is already hidden and the second one is found. A row that
      // is merely scrolled out of sight still counts as visible.
      if (row.strip->isVisible() && sameName(row.student, before)) {
        row.name->setStyleSheet("color: gray");
        row.strip->setEnabled(false);
        // The entry stays in rows_, so later rows keep their numbers: with row 3 of 5 deleted, tag
        // 51 still leads to index 4.
        row.strip->hide();
        break;
      }
    }
    refreshHeader();
  }
  tell(out);
}

void TForm8::batchAddClick() {
  // Checked before the dialog opens, so that nobody prepares a list that cannot be added.
  if (!rules_.hasCurrentClass()) {
    prompts_.message(this, qs(kNoCurrentClassMessage));
    return;
  }
  TForm19 dialog(prompts_, this);
  prompts_.exec(dialog);
  const std::vector<std::string> names = dialog.names();
  if (names.empty()) return;
  // batchAdd() only appends, so the entries from this index on are the new ones: with 20 students
  // and 3 added, indices 20 to 22. After a failed write there are none, and the loop does nothing.
  const std::size_t before = rules_.students().size();
  const BatchOutcome out = rules_.batchAdd(names);
  for (std::size_t i = before; i < rules_.students().size(); ++i) {
    addRow(rules_.students()[i], RowEvent::Added);
  }
  scrollToEnd();
  refreshHeader();
  if (!out.message.empty()) prompts_.message(this, qs(out.message));
}

void TForm8::exportClick() {
  if (!rules_.hasCurrentClass()) {
    prompts_.message(this, qs(kNoCurrentClassMessage));
    return;
  }
  const QString path = prompts_.saveFileName(this, "导出当前班级学生名单", "文本文件 (*.txt)",
                                             qs(rules_.proposedExportFileName()), "txt");
  if (path.isEmpty()) return;
  // Writes the students held by rules_, so hidden rows of deleted students do not appear in the
  // file.
  tell(rules_.exportStudents(common::pathFromUtf8(utf8(path))));
}

void TForm8::ratingClick(int tag) {
  const int number = tag / 10;
  const auto rating = ratingFromValue(tag % 10);
  // Guards the index below: row numbers start at 1, and the last digit has to be a valid rating.
  if (number < 1 || number > static_cast<int>(rows_.size()) || !rating) return;
  Row& row = rows_[static_cast<std::size_t>(number - 1)];
  const Outcome out = rules_.setRating(row.student, *rating);
  nameEdit_->setText(qs(row.student));
  // The row takes its new colour only after the rating was written.
  if (out.done) colourRow(row, number, RowEvent::RatingChosen, *rating);
  tell(out);
}

}  // namespace rollcall
