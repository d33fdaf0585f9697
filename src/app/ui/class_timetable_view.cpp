/*
 * Shows the week's subjects as an 8 × 8 table and exports it as week files. The constructor builds
 * the window and fills the table from the lesson plan file; after that the table itself holds the
 * data, and a later change of the plan does not reach it. The edit button opens the cells for
 * typing, and saveWeeks copies them into a WeekGrid for the export.
 */
#include "app/ui/class_timetable_view.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QVBoxLayout>

#include "common/data_files.h"
#include "timetable/lesson_plan.h"
#include "timetable/lesson_plan_edit.h"

namespace app {

TForm13::TForm13(session::Context& ctx, session::Prompts& prompts, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), ctx_(ctx), prompts_(prompts) {
  setObjectName("TForm13");
  setWindowTitle("课程表");
  auto* layout = new QVBoxLayout(this);
  StringGrid1 = new QTableWidget(8, 8, this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setStyleSheet("QTableWidget { background: #a6caf0; }");
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int c = 0; c < 8; ++c) StringGrid1->setColumnWidth(c, 64);
  for (int r = 0; r < 8; ++r) StringGrid1->setRowHeight(r, 28);
  // The cells take 512 × 224 pixels; the 4 spare ones leave room for the table's frame, so no
  // scroll bars are needed.
  StringGrid1->setFixedSize(8 * 64 + 4, 8 * 28 + 4);
  // Read once, at creation.
  const timetable::WeekGrid g =
      timetable::weekGrid(common::IniFile(ctx_.file(common::files::kLessonPlan)));
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      StringGrid1->setItem(r, c, new QTableWidgetItem(
          QString::fromStdString(g[static_cast<size_t>(r)][static_cast<size_t>(c)])));
    }
  }
  layout->addWidget(StringGrid1);
  auto* row = new QHBoxLayout;
  editButton_ = new QPushButton("修改", this);
  editButton_->setObjectName("editButton");
  editButton_->setCheckable(true);
  // Toggling changes the edit triggers alone: typed text stays in the table when editing is
  // switched off, and goes to disk through saveWeeks.
  connect(editButton_, &QPushButton::toggled, this, [this](bool on) {
    StringGrid1->setEditTriggers(on ? QAbstractItemView::AllEditTriggers
                                    : QAbstractItemView::NoEditTriggers);
  });
  auto* save = new QPushButton("保存", this);
  save->setObjectName("saveButton");
  connect(save, &QPushButton::clicked, this, [this] { saveWeeks(); });
  auto* close = new QPushButton("关闭", this);
  close->setObjectName("closeButton");
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  row->addStretch();
  row->addWidget(editButton_);
  row->addWidget(save);
  row->addWidget(close);
  layout->addLayout(row);
}

// Placed here because the width is settled by the time of showing: on a 1920-pixel screen a
// 540-pixel view goes to x = 1380. y is left as it was.
void TForm13::showEvent(QShowEvent* e) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenWidth = screen ? screen->geometry().width() : 1920;
  move(screenWidth - width(), y());
  QWidget::showEvent(e);
}

// Cells without an item count as empty. lastMessage_ changes only on failure, so the return value
// tells whether this save worked.
bool TForm13::saveWeeks() {
  timetable::WeekGrid g;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 8; ++c) {
      const QTableWidgetItem* item = StringGrid1->item(r, c);
      QString text = item ? item->text() : QString();
      // One cell is one line of the file.
      text.replace('\r', ' ').replace('\n', ' ');
      g[static_cast<size_t>(r)][static_cast<size_t>(c)] = text.toStdString();
    }
  }
  if (auto r = timetable::exportWeekFiles(ctx_.dataDir, g); !r) {
    lastMessage_ = QString::fromStdString(r.error);
    prompts_.notice(this, lastMessage_);
    return false;
  }
  return true;
}

}  // namespace app
