// TForm7's two fold-out areas: the draw options below the start button and the draw record
// with its editor to the right. Built once at creation; the panel shows and hides them.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "rollcall/ui/rollcall_panel.h"

namespace rollcall {

namespace {

const char* const kLevelCaptions[3] = {"好", "中", "差"};

}  // namespace

void TForm7::buildOptions() {
  optionsArea = new QWidget(this);
  optionsArea->setObjectName("optionsArea");
  optionsArea->setAttribute(Qt::WA_StyledBackground);
  optionsArea->setStyleSheet("QWidget#optionsArea { background-color: rgb(240,240,240); }");
  auto* v = new QVBoxLayout(optionsArea);
  v->setContentsMargins(3, 3, 3, 3);
  v->setSpacing(2);

  auto* levels = new QHBoxLayout;
  for (std::size_t i = 0; i < 3; ++i) {
    levelButtons[i] = new QPushButton(kLevelCaptions[i], optionsArea);
    levelButtons[i]->setCheckable(true);
    levelButtons[i]->setChecked(true);
    levelButtons[i]->setFixedWidth(24);
    levelChecks[i] = new QCheckBox(optionsArea);
    levelChecks[i]->setChecked(true);
    levels->addWidget(levelButtons[i]);
    levels->addWidget(levelChecks[i]);
    const int level = static_cast<int>(i);
    connect(levelButtons[i], &QPushButton::clicked, this,
            [this, level] { levelButtonClick(level); });
    connect(levelChecks[i], &QCheckBox::clicked, this, [this, level] {
      levelButtons[static_cast<std::size_t>(level)]->setChecked(
          levelChecks[static_cast<std::size_t>(level)]->isChecked());
      levels_ = {levelChecks[0]->isChecked(), levelChecks[1]->isChecked(),
                 levelChecks[2]->isChecked()};
      rebuildPool();
    });
  }
  v->addLayout(levels);

  auto* group = new QGroupBox("点名方式", optionsArea);
  auto* g = new QVBoxLayout(group);
  g->setContentsMargins(3, 3, 3, 3);
  auto* modes = new QHBoxLayout;
  nameMode = new QRadioButton("姓名", group);
  numberMode = new QRadioButton("学号", group);
  seatMode = new QRadioButton("座位", group);
  nameMode->setChecked(true);
  for (QRadioButton* r : {nameMode, numberMode, seatMode}) {
    modes->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &TForm7::modeChanged);
  }
  g->addLayout(modes);

  nameArea = new QWidget(group);
  auto* na = new QVBoxLayout(nameArea);
  na->setContentsMargins(0, 0, 0, 0);
  classSettingsButton = new QPushButton("班级设置", nameArea);
  na->addWidget(classSettingsButton);
  na->addWidget(new QLabel("选择班级", nameArea));
  classBox = new QComboBox(nameArea);
  classBox->setEditable(false);
  na->addWidget(classBox);
  fairRoundCheck = new QCheckBox(QString::fromUtf8(kFairRoundCaption.data(),
                                                   static_cast<int>(kFairRoundCaption.size())),
                                 nameArea);
  fairRoundCheck->setObjectName("fairRoundCheck");
  fairRoundCheck->setToolTip("点过的学生在全班（所选等级内）都点过一遍之前不再被点到");
  na->addWidget(fairRoundCheck);
  roundLabel = new QLabel(nameArea);
  roundLabel->setObjectName("roundLabel");
  newRoundButton = new QPushButton(QString::fromUtf8(kNewRoundCaption.data(),
                                                     static_cast<int>(kNewRoundCaption.size())),
                                   nameArea);
  newRoundButton->setObjectName("newRoundButton");
  newRoundButton->setToolTip("清空本轮已点的学生，重新开始一轮");
  na->addWidget(roundLabel);
  na->addWidget(newRoundButton);
  g->addWidget(nameArea);
  connect(fairRoundCheck, &QCheckBox::clicked, this, &TForm7::fairRoundToggled);
  connect(newRoundButton, &QPushButton::clicked, this, &TForm7::newRoundClick);
  connect(classSettingsButton, &QPushButton::clicked, this, &TForm7::openClassSettings);
  connect(classBox, &QComboBox::activated, this,
          [this](int index) { classChosen(classBox->itemText(index)); });

  auto editableBox = [](QWidget* parent, QStringList items) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
  };
  numberArea = new QWidget(group);
  auto* nb = new QHBoxLayout(numberArea);
  nb->setContentsMargins(0, 0, 0, 0);
  nb->addWidget(new QLabel("最大", numberArea));
  QStringList highest;
  for (int i = 1; i <= 50; ++i) highest << QString::number(i);
  for (int i = 55; i <= 100; ++i) highest << QString::number(i);
  highestBox = editableBox(numberArea, highest);
  nb->addWidget(highestBox);
  nb->addWidget(new QLabel("学号", numberArea));
  numberArea->hide();
  g->addWidget(numberArea);

  seatArea = new QWidget(group);
  auto* sb = new QGridLayout(seatArea);
  sb->setContentsMargins(0, 0, 0, 0);
  QStringList upTo11;
  for (int i = 1; i <= 11; ++i) upTo11 << QString::number(i);
  sb->addWidget(new QLabel("总行数", seatArea), 0, 0);
  rowsBox = editableBox(seatArea, upTo11);
  sb->addWidget(rowsBox, 0, 1);
  sb->addWidget(new QLabel("列数", seatArea), 1, 0);
  columnsBox = editableBox(seatArea, upTo11);
  sb->addWidget(columnsBox, 1, 1);
  seatArea->hide();
  g->addWidget(seatArea);
  v->addWidget(group);

  const std::pair<QComboBox*, DrawLimit> limitBoxes[] = {{highestBox, DrawLimit::HighestNumber},
                                                         {rowsBox, DrawLimit::Rows},
                                                         {columnsBox, DrawLimit::Columns}};
  for (const auto& [box, limit] : limitBoxes) {
    QComboBox* b = box;
    const DrawLimit l = limit;
    connect(b, &QComboBox::currentTextChanged, this,
            [this, l](const QString& text) { limitText(l, text, false); });
    connect(b->lineEdit(), &QLineEdit::editingFinished, this,
            [this, b, l] { limitText(l, b->currentText(), true); });
  }

  autoStopCheck = new QCheckBox("5秒后停止滚动", optionsArea);
  autoStopCheck->setChecked(true);
  v->addWidget(autoStopCheck);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel("点名人数", optionsArea));
  countBox = editableBox(optionsArea, {});
  countBox->setFixedWidth(56);
  count->addWidget(countBox);
  v->addLayout(count);
  connect(countBox, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { countText(text, false); });
  connect(countBox->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { countText(countBox->currentText(), true); });

  auto* bottom = new QHBoxLayout;
  statsButton = new QPushButton("点名统计", optionsArea);
  statsButton->setFlat(true);
  statsButton->setStyleSheet("QPushButton { color: blue; text-decoration: underline; }");
  closeButton = new QPushButton("关闭", optionsArea);
  bottom->addWidget(statsButton);
  bottom->addWidget(closeButton);
  v->addLayout(bottom);
  connect(statsButton, &QPushButton::clicked, this, &TForm7::openRanking);
  connect(closeButton, &QPushButton::clicked, this, [this] {
    state_.setRollCallOpen(false);
    closePanel();
  });
  optionsArea->hide();
}

void TForm7::buildRecord() {
  recordArea = new QWidget(this);
  recordArea->setObjectName("recordArea");
  recordArea->setAttribute(Qt::WA_StyledBackground);
  recordArea->setStyleSheet("QWidget#recordArea { background-color: rgb(240,240,240); }");
  auto* v = new QVBoxLayout(recordArea);
  v->setContentsMargins(3, 3, 3, 3);
  v->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel("点名记录", recordArea));
  head->addStretch();
  recordCloseButton = new QPushButton("×", recordArea);
  recordCloseButton->setFixedSize(20, 20);
  head->addWidget(recordCloseButton);
  v->addLayout(head);
  v->addWidget(new QLabel("序号  姓名  科目 评价 日期 ", recordArea));
  recordGrid = new QTableWidget(0, 5, recordArea);
  recordGrid->horizontalHeader()->hide();
  recordGrid->verticalHeader()->hide();
  recordGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  recordGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  const int widths[5] = {25, 45, 40, 25, 70};
  int total = 0;
  for (int c = 0; c < 5; ++c) {
    recordGrid->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  recordGrid->verticalHeader()->setDefaultSectionSize(20);
  recordGrid->setFixedSize(total + 22, 200);
  v->addWidget(recordGrid);
  editor = new QWidget(recordArea);
  editor->setObjectName("editor");
  editor->setAttribute(Qt::WA_StyledBackground);
  auto* e = new QHBoxLayout(editor);
  e->setContentsMargins(2, 2, 2, 2);
  editorName = new QLabel("张三", editor);
  e->addWidget(editorName);
  for (std::size_t i = 0; i < 3; ++i) {
    editorButtons[i] = new QRadioButton(kLevelCaptions[i], editor);
    e->addWidget(editorButtons[i]);
    const Rating r = *ratingFromValue(static_cast<int>(i) + 1);
    connect(editorButtons[i], &QRadioButton::clicked, this, [this, r] { editorRatingClick(r); });
  }
  editorButtons[0]->setChecked(true);
  saveButton = new QPushButton("保存", editor);
  e->addWidget(saveButton);
  v->addWidget(editor);
  connect(recordCloseButton, &QPushButton::clicked, this, &TForm7::recordToggleClick);
  connect(recordGrid, &QTableWidget::cellClicked, this, [this](int row, int) { gridClick(row); });
  connect(saveButton, &QPushButton::clicked, this, &TForm7::saveClick);
  recordArea->hide();
}

}  // namespace rollcall
