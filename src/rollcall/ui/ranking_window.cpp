/*
 * Fills a table with the ranking of call counts once, in the constructor, and offers to wipe the
 * counts. The rows are a copy taken at that moment, so a count that changes while the window is
 * open does not show. Clearing works on the store first and empties the table after that has
 * succeeded, so a failed wipe leaves the rows on screen.
 */
#include "rollcall/ui/ranking_window.h"
#include "qtcommon/utf8_text.h"
#include "rollcall/ui/named_widget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace rollcall {

namespace {
using qtcommon::qs;
// The size of the table, heading row included, when there is no ranking; otherwise the row count
// is set to fit the names.
constexpr int kRowsBeforeFill = 200;
}  // namespace

TForm701::TForm701(CallCounts& counts, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent), counts_(counts), prompts_(prompts) {
  setObjectName("TForm701");
  setWindowTitle("点名统计");
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel("点名次数统计", this);
  QFont hf = heading->font();
  hf.setPointSize(hf.pointSize() + 6);
  hf.setBold(true);
  heading->setFont(hf);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  grid_ = named<QTableWidget>("grid", kRowsBeforeFill, 3, this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid_->setStyleSheet(
      "QTableWidget { background-color: rgb(166,202,240); gridline-color: gray; }");
  QFont gf = grid_->font();
  gf.setPixelSize(21);
  grid_->setFont(gf);
  for (int c = 0; c < 3; ++c) grid_->setColumnWidth(c, 120);
  grid_->verticalHeader()->setDefaultSectionSize(35);
  layout->addWidget(grid_);

  // Row 0 holds the headings; every name gets a row, however many there are.
  for (int c = 0; c < 3; ++c) grid_->setItem(0, c, new QTableWidgetItem(qs(kRankingHeadings[c])));
  const std::vector<RankRow> rows = counts_.ranking();
  if (!rows.empty()) {
    // Three names give four rows: index 0 goes to row 1, index 2 to row 3. The count is set first
    // because QTableWidget takes no item for a row it does not have.
    grid_->setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      grid_->setItem(r, 0, new QTableWidgetItem(QString::number(rows[i].rank)));
      grid_->setItem(r, 1, new QTableWidgetItem(qs(rows[i].name)));
      grid_->setItem(r, 2, new QTableWidgetItem(QString::number(rows[i].count)));
    }
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  clearButton_ = named<QPushButton>("clearButton", "清除所有点名统计数据", this);
  closeButton_ = named<QPushButton>("closeButton", "关闭", this);
  // Push buttons in a QDialog answer Enter by default; this keeps Enter from setting off the wipe.
  clearButton_->setAutoDefault(false);
  buttons->addWidget(clearButton_);
  buttons->addWidget(closeButton_);
  layout->addLayout(buttons);
  connect(clearButton_, &QPushButton::clicked, this, &TForm701::clearClick);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  resize(420, 560);
}

void TForm701::clearClick() {
  if (!prompts_.question(this, qs(kClearWarningTitle), qs(kClearWarningText), true)) return;
  if (const auto r = counts_.clear(); !r) {
    prompts_.message(this, qs(r.error));
    return;
  }
  grid_->clearContents();
}

}  // namespace rollcall
