#include "rollcall/ui/ranking_window.h"
#include "qtcommon/utf8_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace rollcall {

namespace {
using qtcommon::qs;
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

  grid = new QTableWidget(kRowsBeforeFill, 3, this);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  grid->setStyleSheet("QTableWidget { background-color: rgb(166,202,240); gridline-color: gray; }");
  QFont gf = grid->font();
  gf.setPixelSize(21);
  grid->setFont(gf);
  for (int c = 0; c < 3; ++c) grid->setColumnWidth(c, 120);
  grid->verticalHeader()->setDefaultSectionSize(35);
  layout->addWidget(grid);

  // Row 0 holds the headings; every name gets a row, however many there are.
  for (int c = 0; c < 3; ++c) grid->setItem(0, c, new QTableWidgetItem(qs(kRankingHeadings[c])));
  const std::vector<RankRow> rows = counts_.ranking();
  if (!rows.empty()) {
    grid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      grid->setItem(r, 0, new QTableWidgetItem(QString::number(rows[i].rank)));
      grid->setItem(r, 1, new QTableWidgetItem(qs(rows[i].name)));
      grid->setItem(r, 2, new QTableWidgetItem(QString::number(rows[i].count)));
    }
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  clearButton = new QPushButton("清除所有点名统计数据", this);
  closeButton = new QPushButton("关闭", this);
  clearButton->setAutoDefault(false);
  buttons->addWidget(clearButton);
  buttons->addWidget(closeButton);
  layout->addLayout(buttons);
  connect(clearButton, &QPushButton::clicked, this, &TForm701::clearClick);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
  resize(420, 560);
}

void TForm701::clearClick() {
  if (!prompts_.question(this, qs(kClearWarningTitle), qs(kClearWarningText), true)) return;
  if (const auto r = counts_.clear(); !r) {
    prompts_.message(this, qs(r.error));
    return;
  }
  grid->clearContents();
}

}  // namespace rollcall
