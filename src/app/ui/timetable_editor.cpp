/*
 * Edits one school timetable file in a grid whose row 0 and column 0 are headings and whose rows 1
 * to 8 hold the period times. Loading copies a file's lines into column 1; saving reads them back
 * from the grid, writes the file, then stores its name and the automatic choice in the settings.
 * Turning the automatic choice on locks the name box and loads the timetable for the current
 * month. loadedName_ remembers which name the grid was last matched to, so that leaving the name
 * box does not reload over typed times.
 */
#include "app/ui/timetable_editor.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>

#include "app/ui/seasonal_switch_dialog.h"
#include "common/text_list.h"
#include "timetable/timetable_edit.h"
#include "timetable/timetable_file.h"

namespace app {
namespace {
// Indexed by grid row, so there must be one entry for each of the nine rows; entry 0 heads the
// column.
const char* const kRowHeadings[] = {"节数", "第1节", "第2节", "第3节", "第4节",
                                    "第5节", "第6节", "第7节", "第8节"};
}

TForm2::TForm2(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
               Hooks hooks, QWidget* parent)
    : QDialog(parent), ctx_(ctx), state_(state), prompts_(prompts), hooks_(std::move(hooks)) {
  const QString timetable = QString::fromStdString(state_.settings().timetable);
  const bool autotimetable = state_.settings().autotimetable;
  setObjectName("TForm2");
  setWindowTitle("请设定学校时间表");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("当前时间表：", this));
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // A typed name stays in the edit field without becoming a new entry in the list.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  for (auto name : timetable::kSeasonFileNames) {
    ComboBox1->addItem(QString::fromUtf8(name.data(), static_cast<int>(name.size())));
  }
  ComboBox1->setMinimumWidth(140);
  top->addWidget(ComboBox1, 1);
  layout->addLayout(top);

  auto* autoRow = new QHBoxLayout;
  CheckBox1 = new QCheckBox("自动切换时间表", this);
  CheckBox1->setObjectName("CheckBox1");
  autoRow->addWidget(CheckBox1);
  Label3 = new QLabel("<a href=\"#\">设置</a>", this);
  Label3->setObjectName("Label3");
  autoRow->addWidget(Label3);
  autoRow->addStretch();
  layout->addLayout(autoRow);

  StringGrid1 = new QTableWidget(9, 2, this);
  StringGrid1->setObjectName("StringGrid1");
  // The two headers are thin blank grips: dragging an edge resizes a row or a column, dragging
  // a row's grip moves that period with its heading (the headings are put back in order by the
  // next click). The heading row and column stay where they are.
  StringGrid1->setHorizontalHeaderLabels({QString(), QString()});
  StringGrid1->setVerticalHeaderLabels(QStringList(9, QString()));
  StringGrid1->horizontalHeader()->setFixedHeight(8);
  StringGrid1->verticalHeader()->setFixedWidth(12);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->verticalHeader()->setSectionsMovable(true);
  StringGrid1->setColumnWidth(0, 70);
  StringGrid1->setColumnWidth(1, 130);
  StringGrid1->setMinimumSize(220, 9 * 30 + 12);
  layout->addWidget(StringGrid1);

  for (const char* note : {"注意：时间必须使用24小时制，且小时和分钟必须是二位数。", "否则软件将会出错。"}) {
    auto* label = new QLabel(note, this);
    label->setStyleSheet("color: red;");
    layout->addWidget(label);
  }
  auto* buttons = new QHBoxLayout;
  auto* saveButton = new QPushButton("保存", this);
  saveButton->setObjectName("saveButton");
  saveButton->setDefault(true);
  auto* quitButton = new QPushButton("退出", this);
  quitButton->setObjectName("quitButton");
  buttons->addStretch();
  buttons->addWidget(saveButton);
  buttons->addWidget(quitButton);
  layout->addLayout(buttons);

  // Opening: the file in use, the headings, the box and the check box.
  ComboBox1->setCurrentText(timetable);
  loadTimetableFile(timetable);
  // Needed although a successful load writes the headings too: a load that fails returns before
  // reaching them.
  writeHeadings();
  CheckBox1->setChecked(autotimetable);
  ComboBox1->setEnabled(!autotimetable);
  Label3->setEnabled(autotimetable);
  // The signals are connected only further down, so setChecked above did not run this; the call
  // loads the month's timetable in place of the one named in the settings.
  if (autotimetable) autoToggled(true);

  connect(ComboBox1, &QComboBox::activated, this,
          [this](int) { loadTimetableFile(ComboBox1->currentText()); });
  // Also fires when the field merely loses focus; the comparison keeps that from overwriting
  // edited cells with the file again.
  connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    if (ComboBox1->currentText() != loadedName_) loadTimetableFile(ComboBox1->currentText());
  });
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int, int) { writeHeadings(); });
  connect(StringGrid1->verticalHeader(), &QHeaderView::sectionMoved, this,
          [this](int, int from, int to) { rowDragged(from, to); });
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm2::autoToggled);
  connect(Label3, &QLabel::linkActivated, this, [this](const QString&) { openSeasonDialog(); });
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm2::tell(const QString& text) {
  lastMessage_ = text;
  prompts_.notice(this, text);
}

void TForm2::writeHeadings() {
  for (int r = 0; r < 9; ++r) setCellText(r, 0, kRowHeadings[r]);
  setCellText(0, 1, "时间");
}

// from and to are also grid rows, because the header is put back in plain order after each drag.
// Dragging row 2 to place 4 moves old rows 3 and 4 up to 2 and 3, then puts old row 2 into 4.
void TForm2::rowDragged(int from, int to) {
  // The header only changed the order it shows; the cells themselves move, so that what the
  // teacher sees is what "保存" writes, and the header goes back to its plain order.
  QHeaderView* header = StringGrid1->verticalHeader();
  {
    // moveSection emits sectionMoved, which would call rowDragged again for the move back.
    const QSignalBlocker quiet(header);
    header->moveSection(to, from);
  }
  if (from == to || from == 0 || to == 0) return;  // the heading row is fixed
  std::array<QString, 2> moving;
  for (int c = 0; c < 2; ++c) moving[c] = cellText(from, c);
  const int step = to > from ? 1 : -1;
  for (int r = from; r != to; r += step)
    for (int c = 0; c < 2; ++c) setCellText(r, c, cellText(r + step, c));
  for (int c = 0; c < 2; ++c) setCellText(to, c, moving[c]);
}

QString TForm2::cellText(int row, int column) const {
  const QTableWidgetItem* item = StringGrid1->item(row, column);
  return item ? item->text() : QString();
}

// The table takes ownership of the new item and deletes the one it replaces, so pointers to cell
// items must not be kept across this call.
void TForm2::setCellText(int row, int column, const QString& text) {
  auto* item = new QTableWidgetItem(text);
  // The heading column and the heading row are not typed into.
  if (row == 0 || column == 0) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  StringGrid1->setItem(row, column, item);
}

bool TForm2::loadTimetableFile(const QString& name) {
  const std::string utf8 = name.toStdString();
  if (!timetable::isUsableTimetableName(utf8)) {
    tell("时间表名称“" + name + "”不能用作文件名：不能为空，也不能含有 \\ / : * ? \" < > |");
    return false;
  }
  const auto file = timetable::timetablePath(ctx_.dataDir, utf8);
  if (!QFileInfo::exists(QString::fromStdString(common::pathToUtf8(file)))) {
    // Remembered even though nothing was loaded, so the notice is not repeated each time the name
    // box loses focus.
    loadedName_ = name;
    tell("时间表“" + name + "”还不存在：表格保留现在的时间，点“保存”就会新建这个时间表。");
    return false;
  }
  const common::TextListLoad text = common::loadTextList(file, 64 * 1024);
  if (!text.result) {
    tell(QString::fromStdString(text.result.error));
    return false;
  }
  loadedName_ = name;
  // Index 0 of the file's lines is skipped, so line index and grid row agree. With five lines,
  // periods 1 to 4 are filled and 5 to 8 are blanked, so no time from the previous timetable
  // remains.
  for (int r = 1; r < 9; ++r) {
    const size_t line = static_cast<size_t>(r);
    setPeriodText(r, line < text.lines.size() ? QString::fromStdString(text.lines[line]) : QString());
  }
  writeHeadings();
  return true;
}

QString TForm2::periodText(int period) const { return cellText(period, 1); }

void TForm2::setPeriodText(int period, const QString& text) { setCellText(period, 1, text); }

// The hook runs at once, before any save. Turning the choice off unlocks the name box and leaves
// the grid and the name as they were.
void TForm2::autoToggled(bool on) {
  if (hooks_.autotimetableChanged) hooks_.autotimetableChanged(on);
  ComboBox1->setEnabled(!on);
  Label3->setEnabled(on);
  if (on) {
    const QString season = QString::fromStdString(timetable::editorSeasonForMonth(ctx_.clock.now().month));
    ComboBox1->setCurrentText(season);
    loadTimetableFile(season);
  }
}

void TForm2::openSeasonDialog() {
  TForm2a dialog(state_, prompts_, this);
  prompts_.exec(dialog);
}

bool TForm2::save() {
  std::vector<std::string> rows;
  for (int p = 1; p <= 8; ++p) rows.push_back(periodText(p).toStdString());
  const std::string name = ComboBox1->currentText().toStdString();
  // The file goes first: if it cannot be written, the settings are left untouched and the saved
  // hook does not run.
  if (const auto r = timetable::saveTimetable(ctx_.dataDir, name, rows); !r) {
    tell(QString::fromStdString(r.error));
    return false;
  }
  // Starts from a copy of the settings in use, so the fields not set here keep their values.
  common::MainSettings s = state_.settings();
  s.autotimetable = CheckBox1->isChecked();
  s.timetable = name;
  constexpr std::string_view kChoiceKeys[] = {"autotimetable", "timetable"};
  if (const auto r = state_.change(s, kChoiceKeys); !r) {
    tell(QString::fromStdString(r.error));
    return false;
  }
  loadedName_ = ComboBox1->currentText();
  if (hooks_.saved) hooks_.saved();
  return true;
}

}  // namespace app
