// TForm7's two fold-out areas: the draw options below the start button and the draw record
// with its editor to the right. Built once at creation; the panel shows and hides them.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>

#include "rollcall/ui/named_widget.h"
#include "rollcall/ui/rollcall_panel.h"

namespace rollcall {

namespace {

// Creates the child widgets of the two fold-out areas, keeps the ones the panel needs later in
// TForm7's fields and wires their signals. Most signals end in a TForm7 method; the level ticks
// and the auto-stop tick write to the session straight from their lambdas. Starting states are set
// so that no handler runs while building, so the session learns nothing of them here. Both areas
// end up hidden. The three captions serve the draw levels and the editor's ratings alike, so their
// order must fit both.
const char* const kLevelCaptions[3] = {"好", "中", "差"};

}  // namespace

void TForm7::buildOptions() {
  optionsArea_ = named<QWidget>("optionsArea", this);
  optionsArea_->setAttribute(Qt::WA_StyledBackground);
  // The selector matches the object name, so the grey stays on the area itself and does not
  // cascade to the controls inside. Renaming the widget means changing the selector too.
  optionsArea_->setStyleSheet("QWidget#optionsArea { background-color: rgb(240,240,240); }");
  auto* v = new QVBoxLayout(optionsArea_);
  v->setContentsMargins(3, 3, 3, 3);
  v->setSpacing(2);

  auto* levels = new QHBoxLayout;
  // Index i means the same level everywhere: 0 好, 1 中, 2 差, for the button, its tick box and the
  // argument of levelButtonClick.
  for (std::size_t i = 0; i < 3; ++i) {
    levelButtons_[i] = new QPushButton(kLevelCaptions[i], optionsArea_);
    levelButtons_[i]->setCheckable(true);
    levelButtons_[i]->setChecked(true);
    levelButtons_[i]->setFixedWidth(24);
    levelButtons_[i]->setObjectName(QString("levelButton%1").arg(i));
    levelChecks_[i] = new QCheckBox(optionsArea_);
    levelChecks_[i]->setChecked(true);
    levelChecks_[i]->setObjectName(QString("levelCheck%1").arg(i));
    levels->addWidget(levelButtons_[i]);
    levels->addWidget(levelChecks_[i]);
    const int level = static_cast<int>(i);
    connect(levelButtons_[i], &QPushButton::clicked, this,
            [this, level] { levelButtonClick(level); });
    // clicked comes from the user and not from setChecked, so copying the tick to the button here
    // does not set off levelButtonClick in turn.
    connect(levelChecks_[i], &QCheckBox::clicked, this, [this, level] {
      levelButtons_[static_cast<std::size_t>(level)]->setChecked(
          levelChecks_[static_cast<std::size_t>(level)]->isChecked());
      // The session takes all three flags at once, in the order 好, 中, 差: unticking 中 alone sends
      // {true, false, true}. The pool is rebuilt only after that, when the session already holds
      // the new choice.
      session_.setLevels({levelChecks_[0]->isChecked(), levelChecks_[1]->isChecked(),
                          levelChecks_[2]->isChecked()});
      rebuildPool();
    });
  }
  v->addLayout(levels);

  auto* group = new QGroupBox("点名方式", optionsArea_);
  auto* g = new QVBoxLayout(group);
  g->setContentsMargins(3, 3, 3, 3);
  auto* modes = new QHBoxLayout;
  nameMode_ = named<QRadioButton>("nameMode", "姓名", group);
  numberMode_ = named<QRadioButton>("numberMode", "学号", group);
  seatMode_ = named<QRadioButton>("seatMode", "座位", group);
  nameMode_->setChecked(true);
  // The buttons share a parent, so Qt keeps exactly one checked. With toggled instead of clicked,
  // one switch would call modeChanged twice, for the button going off and the one going on.
  for (QRadioButton* r : {nameMode_, numberMode_, seatMode_}) {
    modes->addWidget(r);
    connect(r, &QRadioButton::clicked, this, &TForm7::modeChanged);
  }
  g->addLayout(modes);

  // The name, number and seat areas share one place in the group. Only this one starts visible,
  // which has to agree with nameMode_ being checked above.
  nameArea_ = named<QWidget>("nameArea", group);
  auto* na = new QVBoxLayout(nameArea_);
  na->setContentsMargins(0, 0, 0, 0);
  classSettingsButton_ = named<QPushButton>("classSettingsButton", "班级设置", nameArea_);
  na->addWidget(classSettingsButton_);
  na->addWidget(new QLabel("选择班级", nameArea_));
  classBox_ = named<QComboBox>("classBox", nameArea_);
  classBox_->setEditable(false);
  na->addWidget(classBox_);
  // The length is passed along with the pointer, so the caption need not end in a null character.
  fairRoundCheck_ = new QCheckBox(QString::fromUtf8(kFairRoundCaption.data(),
                                                   static_cast<int>(kFairRoundCaption.size())),
                                 nameArea_);
  fairRoundCheck_->setObjectName("fairRoundCheck");
  fairRoundCheck_->setToolTip("点过的学生在全班（所选等级内）都点过一遍之前不再被点到");
  na->addWidget(fairRoundCheck_);
  roundLabel_ = named<QLabel>("roundLabel", nameArea_);
  newRoundButton_ = new QPushButton(QString::fromUtf8(kNewRoundCaption.data(),
                                                     static_cast<int>(kNewRoundCaption.size())),
                                   nameArea_);
  newRoundButton_->setObjectName("newRoundButton");
  newRoundButton_->setToolTip("清空本轮已点的学生，重新开始一轮");
  na->addWidget(roundLabel_);
  na->addWidget(newRoundButton_);
  g->addWidget(nameArea_);
  // clicked hands over the new tick as the bool argument. Setting the box from code does not come
  // through here, so showing a stored setting does not write it again.
  connect(fairRoundCheck_, &QCheckBox::clicked, this, &TForm7::fairRoundToggled);
  connect(newRoundButton_, &QPushButton::clicked, this, &TForm7::newRoundClick);
  connect(classSettingsButton_, &QPushButton::clicked, this, &TForm7::openClassSettings);
  // activated fires only when the user picks an entry, also when it is the current one again.
  // Refilling the box from code therefore loads no class.
  connect(classBox_, &QComboBox::activated, this,
          [this](int index) { classChosen(classBox_->itemText(index)); });

  // The teacher may type a number that is not in the list; NoInsert keeps Enter from adding it as
  // a new entry. Items go in before any signal is connected, so filling is silent.
  auto editableBox = [](QWidget* parent, QStringList items) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
  };
  numberArea_ = named<QWidget>("numberArea", group);
  auto* nb = new QHBoxLayout(numberArea_);
  nb->setContentsMargins(0, 0, 0, 0);
  nb->addWidget(new QLabel("最大", numberArea_));
  QStringList highest;
  for (int i = 1; i <= 50; ++i) highest << QString::number(i);
  for (int i = 55; i <= 100; ++i) highest << QString::number(i);
  highestBox_ = editableBox(numberArea_, highest);
  highestBox_->setObjectName("highestBox");
  nb->addWidget(highestBox_);
  nb->addWidget(new QLabel("学号", numberArea_));
  numberArea_->hide();
  g->addWidget(numberArea_);

  seatArea_ = named<QWidget>("seatArea", group);
  auto* sb = new QGridLayout(seatArea_);
  sb->setContentsMargins(0, 0, 0, 0);
  QStringList upTo11;
  for (int i = 1; i <= 11; ++i) upTo11 << QString::number(i);
  sb->addWidget(new QLabel("总行数", seatArea_), 0, 0);
  rowsBox_ = editableBox(seatArea_, upTo11);
  rowsBox_->setObjectName("rowsBox");
  sb->addWidget(rowsBox_, 0, 1);
  sb->addWidget(new QLabel("列数", seatArea_), 1, 0);
  columnsBox_ = editableBox(seatArea_, upTo11);
  columnsBox_->setObjectName("columnsBox");
  sb->addWidget(columnsBox_, 1, 1);
  seatArea_->hide();
  g->addWidget(seatArea_);
  v->addWidget(group);

  const std::pair<QComboBox*, DrawLimit> limitBoxes[] = {{highestBox_, DrawLimit::HighestNumber},
                                                         {rowsBox_, DrawLimit::Rows},
                                                         {columnsBox_, DrawLimit::Columns}};
  for (const auto& [box, limit] : limitBoxes) {
    // Plain copies, because lambdas cannot capture structured bindings before C++20.
    QComboBox* b = box;
    const DrawLimit l = limit;
    // Fires at each change of the text: typing 25 into an empty box reports "2" and then "25",
    // both unfinished. Enter or loss of focus then reports the whole text with finished set,
    // through the line edit below.
    connect(b, &QComboBox::currentTextChanged, this,
            [this, l](const QString& text) { limitText(l, text, false); });
    connect(b->lineEdit(), &QLineEdit::editingFinished, this,
            [this, b, l] { limitText(l, b->currentText(), true); });
  }

  autoStopCheck_ = named<QCheckBox>("autoStopCheck", "5秒后停止滚动", optionsArea_);
  autoStopCheck_->setChecked(true);
  // Unlike clicked, toggled also fires when code changes the tick, so the session follows either
  // way. Connected after setChecked(true), it does not report the starting tick.
  connect(autoStopCheck_, &QCheckBox::toggled, this,
          [this](bool on) { session_.setAutoStop(on); });
  v->addWidget(autoStopCheck_);
  auto* count = new QHBoxLayout;
  count->addWidget(new QLabel("点名人数", optionsArea_));
  // Starts without entries. Once the signals below are connected, filling it from code can also
  // reach countText, as unfinished text.
  countBox_ = editableBox(optionsArea_, {});
  countBox_->setFixedWidth(56);
  countBox_->setObjectName("countBox");
  count->addWidget(countBox_);
  v->addLayout(count);
  connect(countBox_, &QComboBox::currentTextChanged, this,
          [this](const QString& text) { countText(text, false); });
  connect(countBox_->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { countText(countBox_->currentText(), true); });

  auto* bottom = new QHBoxLayout;
  statsButton_ = named<QPushButton>("statsButton", "点名统计", optionsArea_);
  statsButton_->setFlat(true);
  statsButton_->setStyleSheet("QPushButton { color: blue; text-decoration: underline; }");
  closeButton_ = named<QPushButton>("closeButton", "关闭", optionsArea_);
  bottom->addWidget(statsButton_);
  bottom->addWidget(closeButton_);
  v->addLayout(bottom);
  connect(statsButton_, &QPushButton::clicked, this, &TForm7::openRanking);
  // The session state is told first, so it already counts the roll call as closed while closePanel
  // runs.
  connect(closeButton_, &QPushButton::clicked, this, [this] {
    state_.setRollCallOpen(false);
    closePanel();
  });
  optionsArea_->hide();
}

// Stacks a title row, a caption line, the grid and the editor. The grid starts with no rows and is
// only for looking and picking: changes go through gridClick, the editor's ratings and saveClick.
void TForm7::buildRecord() {
  recordArea_ = named<QWidget>("recordArea", this);
  recordArea_->setAttribute(Qt::WA_StyledBackground);
  recordArea_->setStyleSheet("QWidget#recordArea { background-color: rgb(240,240,240); }");
  auto* v = new QVBoxLayout(recordArea_);
  v->setContentsMargins(3, 3, 3, 3);
  v->setSpacing(2);
  auto* head = new QHBoxLayout;
  head->addWidget(new QLabel("点名记录", recordArea_));
  head->addStretch();
  recordCloseButton_ = named<QPushButton>("recordCloseButton", "×", recordArea_);
  recordCloseButton_->setFixedSize(20, 20);
  head->addWidget(recordCloseButton_);
  v->addLayout(head);
  // Stands in for the grid's hidden header, so its captions must keep the order of the five
  // columns.
  v->addWidget(new QLabel("序号  姓名  科目 评价 日期 ", recordArea_));
  recordGrid_ = named<QTableWidget>("recordGrid", 0, 5, recordArea_);
  recordGrid_->horizontalHeader()->hide();
  recordGrid_->verticalHeader()->hide();
  recordGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  recordGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Widths in column order, 205 pixels together, which makes the grid 227 wide. With rows of 20 in
  // a height of 200, just under ten are visible inside the frame; the rest scroll.
  const int widths[5] = {25, 45, 40, 25, 70};
  int total = 0;
  for (int c = 0; c < 5; ++c) {
    recordGrid_->setColumnWidth(c, widths[c]);
    total += widths[c];
  }
  recordGrid_->verticalHeader()->setDefaultSectionSize(20);
  recordGrid_->setFixedSize(total + 22, 200);
  v->addWidget(recordGrid_);
  editor_ = named<QWidget>("editor", recordArea_);
  editor_->setAttribute(Qt::WA_StyledBackground);
  auto* e = new QHBoxLayout(editor_);
  e->setContentsMargins(2, 2, 2, 2);
  editorName_ = named<QLabel>("editorName", "张三", editor_);
  e->addWidget(editorName_);
  for (std::size_t i = 0; i < 3; ++i) {
    editorButtons_[i] = new QRadioButton(kLevelCaptions[i], editor_);
    editorButtons_[i]->setObjectName(QString("editorButton%1").arg(i));
    e->addWidget(editorButtons_[i]);
    // Rating values start at 1 while the buttons count from 0, so 好 is 1 and 差 is 3. The result is
    // dereferenced unchecked, so ratingFromValue must accept 1 to 3.
    const Rating r = *ratingFromValue(static_cast<int>(i) + 1);
    connect(editorButtons_[i], &QRadioButton::clicked, this, [this, r] { editorRatingClick(r); });
  }
  // Preselects 好 without emitting clicked, so editorRatingClick does not run.
  editorButtons_[0]->setChecked(true);
  saveButton_ = named<QPushButton>("saveButton", "保存", editor_);
  e->addWidget(saveButton_);
  v->addWidget(editor_);
  // The "×" is reachable only while the area is shown, so it can use the same toggle handler to
  // fold it away.
  connect(recordCloseButton_, &QPushButton::clicked, this, &TForm7::recordToggleClick);
  connect(recordGrid_, &QTableWidget::cellClicked, this, [this](int row, int) { gridClick(row); });
  connect(saveButton_, &QPushButton::clicked, this, &TForm7::saveClick);
  recordArea_->hide();
}

}  // namespace rollcall
