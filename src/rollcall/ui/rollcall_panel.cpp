#include "rollcall/ui/rollcall_panel.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "common/data_files.h"
#include "common/removable_disk.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/ranking_window.h"
#include "rollcall/ui/rollcall_display.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"
#include "session/ui/topmost_guard.h"
#include "qtcommon/utf8_text.h"

namespace rollcall {

namespace {

using qtcommon::qs;
using qtcommon::utf8;

constexpr int kStartHeight = 40;
constexpr int kToggleHeight = 22;
constexpr int kDotSize = 18;

}  // namespace

RollCallDot::RollCallDot(QWidget* parent) : QWidget(parent) {
  setFixedSize(kDotSize, kDotSize);
  setToolTip("课堂点名");
  setCursor(Qt::PointingHandCursor);
}

void RollCallDot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 128), 3));
  p.setBrush(Qt::red);
  p.drawEllipse(QRectF(1.5, 1.5, kDotSize - 3, kDotSize - 3));
}

TForm7::TForm7(session::Context& ctx, session::SessionState& state, session::Prompts& prompts)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      cini_(ctx.file(common::files::kClasses)),
      mainIni_(ctx.file(common::files::kMainSettings)),
      // Called on the writer's thread: the message is shown from the window thread.
      writer_([this] {
        QMetaObject::invokeMethod(this, [this] { showWriteFailures(false); },
                                  Qt::QueuedConnection);
      }),
      counts_(ctx.file(kCallCountFile), writer_),
      rounds_(ctx.file(kFairRoundFile), writer_) {
  setObjectName("TForm7");
  setWindowTitle("电子点名");
  session::keepAboveOthers(this);
  setAttribute(Qt::WA_TranslucentBackground);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  top->setSizeConstraint(QLayout::SetFixedSize);

  dot = new RollCallDot(this);
  dot->hide();
  dot->installEventFilter(this);
  top->addWidget(dot, 0, Qt::AlignTop);

  tabButton = new QPushButton(">", this);
  tabButton->setFixedSize(kTabWidth, kStartHeight + kToggleHeight);
  tabButton->setToolTip("显示/隐藏 点名窗口");
  tabButton->installEventFilter(this);
  top->addWidget(tabButton, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  startButton = new QPushButton("点名", this);
  startButton->setFixedSize(50, kStartHeight);
  startButton->setStyleSheet("QPushButton { color: red; font-weight: bold; }");
  startButton->setToolTip("隐藏或显示电子点名窗");
  startButton->installEventFilter(this);
  column->addWidget(startButton);
  auto* toggles = new QHBoxLayout;
  toggles->setSpacing(0);
  optionsToggle = new QPushButton("↓", this);
  optionsToggle->setFixedSize(30, kToggleHeight);
  optionsToggle->setToolTip("显示或隐藏更多选项");
  recordToggle = new QPushButton("》", this);
  recordToggle->setFixedSize(20, kToggleHeight);
  recordToggle->setToolTip("显示/隐藏右侧面板");
  toggles->addWidget(optionsToggle);
  toggles->addWidget(recordToggle);
  toggles->addStretch();
  column->addLayout(toggles);
  buildOptions();
  column->addWidget(optionsArea);
  column->addStretch();
  top->addLayout(column);
  buildRecord();
  top->addWidget(recordArea, 0, Qt::AlignTop);

  connect(optionsToggle, &QPushButton::clicked, this, &TForm7::optionsToggleClick);
  connect(recordToggle, &QPushButton::clicked, this, &TForm7::recordToggleClick);

  slideTimer.setInterval(50);
  slideDelayTimer.setInterval(kSlideDelayMs);
  collapseTimer.setInterval(kCollapseIntervalMs);
  recordTimer.setInterval(kRecordAreaMs);
  connect(&slideTimer, &QTimer::timeout, this, &TForm7::slideTimerTick);
  connect(&slideDelayTimer, &QTimer::timeout, this, &TForm7::slideDelayTick);
  connect(&collapseTimer, &QTimer::timeout, this, &TForm7::collapseTick);
  connect(&recordTimer, &QTimer::timeout, this, &TForm7::recordTimerTick);

  // The panel's state when it is created: the first draw of the run, the class list with the
  // bar's class chosen, the draw limits from lessontimer.ini, the pool and the choice of how
  // many to draw, and the draw record read back with its last row selected (a record that
  // could not be read fully is reported).
  ndianming = 1;
  fbuttonclick = false;
  fillClassBox();
  limits_ = readDrawLimits(mainIni_);
  highestBox->setCurrentText(QString::number(limits_.highestNumber));
  rowsBox->setCurrentText(QString::number(limits_.rows));
  columnsBox->setCurrentText(QString::number(limits_.columns));
  const int barClass = classBox->findText(qs(state_.settings().classname), Qt::MatchFixedString);
  if (barClass >= 0) classBox->setCurrentIndex(barClass);
  cname = utf8(classBox->currentText());
  for (std::size_t i = 0; i < 3; ++i) levelButtons[i]->setEnabled(true);
  fairRoundCheck->setChecked(common::loadMainSettings(mainIni_).fairround);
  session_ = std::make_unique<DrawSession>(ctx_.random, cini_, counts_, record_, ctx_.dataDir,
                                           writer_, &rounds_);
  display_ = std::make_unique<TForm10>(*this, *session_, ctx_.random);
  optionsToggle->setText("↓");
  rebuildPool();
  fillCounts(countChoicesAtCreation(pool_.names.size()), false);
  RecordLoad load = DrawRecord::load(ctx_.dataDir);
  record_ = std::move(load.record);
  refreshGrid();
  selectLastRow(1);
  if (const common::IoResult& r = rounds_.loadResult(); !r) {
    load.problems.push_back(r.error + "\n本轮点名记录无法读取，本次运行中点过的学生不会保存。");
  }
  if (!load.problems.empty()) {
    QString text;
    for (const std::string& p : load.problems) text += (text.isEmpty() ? "" : "\n") + qs(p);
    prompts_.message(this, text);
  }
  collapseTimer.start();

  // When the teacher switches to another program the panel comes back on top of it. It does
  // not take the keyboard: a slide show must keep its arrow keys.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive && isVisible()) raise();
  });
  // Draws of the last minutes may still be on their way to a slow disk.
  connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &TForm7::flushFiles);
}

TForm7::~TForm7() = default;

void TForm7::flushFiles() {
  writer_.retryFailed();
  writer_.flush();
  showWriteFailures(true);
}

void TForm7::showWriteFailures(bool atExit) {
  // A message already open takes what comes in meanwhile when it is closed.
  if (showingFailures_) return;
  showingFailures_ = true;
  for (auto failures = writer_.takeFailures(); !failures.empty();
       failures = writer_.takeFailures()) {
    prompts_.message(this, qs(unsavedMessage(failures, atExit)));
  }
  showingFailures_ = false;
}

QRect TForm7::screen() const {
  // Opened by the bar, the panel goes to the primary screen's edge; moved by the teacher to
  // another screen, it docks and slides at that screen's edge.
  return isVisible() ? session::screenRectOf(this) : session::primaryScreenRect();
}

void TForm7::setOpacity(int value) {
  opacity_ = value;
  setWindowOpacity(value / 255.0);
}

void TForm7::setTab(const QString& caption, bool tall) {
  tabButton->setText(caption);
  tabButton->setFixedHeight(tall ? startButton->height() + optionsToggle->height() : 30);
}

void TForm7::dockRight() {
  adjustSize();
  move(session::RightEdge(screen()).flush(width()), y());
}

void TForm7::enableControls() {
  startButton->setEnabled(true);
  for (std::size_t i = 0; i < 3; ++i) {
    levelButtons[i]->setEnabled(true);
    levelChecks[i]->setEnabled(true);
  }
}

void TForm7::fillClassBox() {
  classBox->clear();
  for (const std::string& c : cini_.sections()) classBox->addItem(qs(c));
}

void TForm7::fillCounts(const std::vector<int>& choices, bool resizeResult) {
  const QSignalBlocker block(countBox);
  countBox->clear();
  for (int n : choices) countBox->addItem(QString::number(n));
  countBox->setCurrentText("1");
  ndianming = 1;
  if (resizeResult) display_->setCount(1);
}

void TForm7::refreshGrid(std::size_t from) {
  recordGrid->setRowCount(static_cast<int>(record_.size()));
  for (std::size_t i = from; i < record_.size(); ++i) {
    const int r = static_cast<int>(i);
    const RecordRow& row = record_.row(i);
    const QString cells[5] = {QString::number(r + 1), qs(row.name), qs(row.subject),
                              qs(row.rating), qs(row.date)};
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = recordGrid->item(r, c);
      if (!item) {
        recordGrid->setItem(r, c, new QTableWidgetItem(cells[c]));
      } else if (item->text() != cells[c]) {
        item->setText(cells[c]);
      }
    }
  }
}

void TForm7::selectLastRow(int column) {
  const int last = recordGrid->rowCount() - 1;
  if (last < 0) return;
  recordGrid->setCurrentCell(last, column);
  recordGrid->scrollToBottom();
}

void TForm7::colourEditor(Rating rating, bool pureRedForPoor) {
  QString style;
  if (rating == Rating::Medium) style = "QWidget#editor { background-color: yellow; }";
  if (rating == Rating::Poor) {
    style = pureRedForPoor ? "QWidget#editor { background-color: red; }"
                           : "QWidget#editor { background-color: rgb(255,128,128); }";
  }
  editor->setStyleSheet(style);
}

// --- openings by the bar ----------------------------------------------------------------------

void TForm7::openDocked(bool opacity80, int form7top) {
  show();
  raise();
  // The bar's class is loaded unless the panel shows it already (a second empty-class
  // message right after the one of the panel's creation would say nothing new).
  const QString name = qs(state_.settings().classname);
  showBarClass(name);
  const session::RightEdge edge(session::primaryScreenRect());
  tabButton->hide();
  adjustSize();
  move(edge.flush(kTabWidth), edge.topAbove(form7top, kDockedBottomReserve));
  enableControls();
  if (opacity80) setOpacity(kOpacityLessonStart);
}

void TForm7::openFromMenu(int form7top, bool inLesson) {
  show();
  raise();
  const QString name = qs(state_.settings().classname);
  // The class box shows the bar's class; the pool follows it so that a draw never mixes the
  // students of one class with the ratings of another.
  showBarClass(name);
  dot->hide();
  tabButton->show();
  setTab(">", true);
  setOpacity(kOpacityDocked);
  adjustSize();
  const session::RightEdge edge(session::primaryScreenRect());
  move(edge.flush(width()), edge.topOnScreen(form7top, kMenuBottomMargin, kMenuTopFraction));
  if (inLesson) enableControls();
}

void TForm7::showBarClass(const QString& name) {
  // Class names compare without regard to Latin case, as in class.ini.
  const int index = classBox->findText(name, Qt::MatchFixedString);
  if (index < 0) return;
  const QString spelled = classBox->itemText(index);
  if (spelled == classBox->currentText() && utf8(spelled) == cname) return;
  classBox->setCurrentIndex(index);
  classChosen(spelled);
}

void TForm7::closePanel() {
  if (display_->isVisible() || startButton->text() == "隐藏") {
    display_->hideDisplay();
    startButton->setText("点名");
  }
  hide();
}

// --- the draw -----------------------------------------------------------------------------------

DrawOptions TForm7::drawOptions() const {
  DrawOptions o;
  o.mode = numberMode->isChecked() ? DrawMode::Number
           : seatMode->isChecked() ? DrawMode::Seat
                                   : DrawMode::Name;
  o.count = ndianming;
  o.className = cname;
  o.pool = pool_.names;
  o.highestNumber = limits_.highestNumber;
  o.rows = limits_.rows;
  o.columns = limits_.columns;
  o.autoStop = autoStopCheck->isChecked();
  o.fairRound = fairRoundCheck->isChecked();
  return o;
}

DrawMoment TForm7::moment() const {
  return {state_.classnow(),
          utf8(QLocale::system().toString(ctx_.clock.nowQt().date(), QLocale::ShortFormat))};
}

std::string TForm7::diskRoot() const {
  return common::findRemovableDiskRoot(ctx_.platform.drives());
}

void TForm7::disableStart() { startButton->setEnabled(false); }

void TForm7::recordAppended() {
  updateRoundDisplay();
  refreshGrid(static_cast<std::size_t>(recordGrid->rowCount()));
  selectLastRow(1);
  editorButtons[0]->setChecked(true);
}

void TForm7::setEditorName(const QString& name) { editorName->setText(name); }

void TForm7::displayRated(Rating rating) {
  refreshGrid(static_cast<std::size_t>(std::max(recordGrid->rowCount() - 1, 0)));
  recordArea->show();
  recordToggle->setText("《");
  dockRight();
  if (rating == Rating::Medium) recordTimer.start(kRecordAreaMs);
  selectLastRow(4);
  editorButtons[static_cast<std::size_t>(ratingValue(rating) - 1)]->setChecked(true);
  colourEditor(rating, false);
}

void TForm7::rebuildPool() {
  if (!nameMode->isChecked()) return;
  pool_ = buildPool(cini_, utf8(classBox->currentText()), cname, levels_);
  updateRoundDisplay();
  startButton->setEnabled(pool_.canDraw());
  if (!pool_.canDraw()) prompts_.message(this, qs(kEmptyPoolMessage));
}

void TForm7::updateRoundDisplay() {
  const bool on = fairRoundCheck->isChecked();
  roundLabel->setVisible(on);
  newRoundButton->setVisible(on);
  if (!on) return;
  roundLabel->setText(qs(roundProgressText(rounds_.progress(cname, pool_.names))));
  newRoundButton->setEnabled(!rounds_.drawnNames(cname).empty());
}

void TForm7::fairRoundToggled(bool on) {
  if (fairRoundCheck->isChecked() != on) fairRoundCheck->setChecked(on);
  common::MainSettings s = common::loadMainSettings(mainIni_);
  s.fairround = on;
  constexpr std::string_view keys[] = {"fairround"};
  if (const common::IoResult r = common::saveMainSettings(mainIni_, s, keys); !r) {
    prompts_.message(this, qs(r.error));
  }
  updateRoundDisplay();
  adjustSize();
}

void TForm7::newRoundClick() {
  if (const common::IoResult r = rounds_.newRound(cname); !r) prompts_.message(this, qs(r.error));
  updateRoundDisplay();
}

void TForm7::startClick() {
  if (startButton->text() == "点名") {
    startButton->setText("隐藏");
    collapseTimer.stop();
    rebuildPool();
    if (!pool_.canDraw() && nameMode->isChecked()) {
      // Nothing to draw: the display would hide itself at its first tick.
      startButton->setText("点名");
      collapseTimer.start(collapseIntervalMs(ctx_.random));
      return;
    }
    display_->showAndStart();
    slideTimer.stop();
    slideDelayTimer.stop();
    return;
  }
  display_->hideDisplay();
  startButton->setText("点名");
  collapseTimer.start(collapseIntervalMs(ctx_.random));
  slideDelayTimer.start(kSlideDelayMs);
}

void TForm7::hideAction() {
  fbuttonclick = true;
  startRelease(QPoint(oldx0, oldy0));
  fbuttonclick = false;
}

void TForm7::startRelease(QPoint global) {
  drag_.end();
  if (!startButton->isEnabled()) return;
  if (fbuttonclick || session::isClick({oldx0, oldy0}, global, kStartClickTolerance)) {
    startClick();
  }
}

void TForm7::tabRelease(QPoint global) {
  drag_.end();
  if (!session::isClick({oldx0, oldy0}, global, kTabClickTolerance)) return;
  adjustSize();
  const session::RightEdge edge(screen());
  if (x() > edge.flush(width())) {
    move(edge.flush(width()), y());
    setTab(">", true);
    tabButton->show();
    setOpacity(kOpacityDocked);
    return;
  }
  dot->show();
  setTab("<", false);
  tabButton->hide();
  optionsArea->hide();
  adjustSize();
  move(edge.flush(kDotSize), y());
  setOpacity(kOpacityCollapsed);
}

void TForm7::dotRelease() {
  drag_.end();
  dot->hide();
  tabButton->show();
  setTab(">", true);
  dockRight();
  setOpacity(kOpacityDocked);
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
  const bool ours = watched == startButton || watched == tabButton || watched == dot;
  if (!ours) return QWidget::eventFilter(watched, event);
  auto* button = qobject_cast<QPushButton*>(watched);
  switch (drag_.handle(event)) {
    case session::WindowDrag::Step::NotMouse:
      return QWidget::eventFilter(watched, event);
    case session::WindowDrag::Step::Pressed:
      oldx0 = drag_.pressPoint().x();
      oldy0 = drag_.pressPoint().y();
      if (button) button->setDown(true);
      return true;
    case session::WindowDrag::Step::Released: {
      if (button) button->setDown(false);
      const QPoint p = drag_.releasePoint();
      if (watched == startButton) startRelease(p);
      if (watched == tabButton) tabRelease(p);
      if (watched == dot) dotRelease();
      return true;
    }
    case session::WindowDrag::Step::Unused:
      // Another button's press is left to the control (the right button's menu).
      return event->type() != QEvent::MouseButtonPress;
    default:
      return true;
  }
}

void TForm7::contextMenuEvent(QContextMenuEvent* e) {
  QMenu menu(this);
  menu.addAction("设置...", this, &TForm7::openClassSettings);
  menu.exec(e->globalPos());
}

// --- options ------------------------------------------------------------------------------------

void TForm7::optionsToggleClick() {
  if (optionsArea->isVisible()) {
    optionsToggle->setText("↓");
    optionsToggle->setFixedWidth(30);
    startButton->setFixedWidth(50);
    optionsArea->hide();
  } else {
    optionsToggle->setText("↑");
    optionsArea->show();
    optionsToggle->setFixedWidth(75);
    startButton->setFixedWidth(95);
  }
  dockRight();
}

void TForm7::recordToggleClick() {
  recordArea->setVisible(!recordArea->isVisible());
  dockRight();
  if (recordArea->isVisible()) {
    recordTimer.start(kRecordAreaMs);
    setOpacity(kOpacityRecordArea);
    recordToggle->setText("《");
  } else {
    recordTimer.stop();
    recordToggle->setText("》");
  }
}

void TForm7::recordTimerTick() {
  recordArea->hide();
  recordTimer.stop();
  dockRight();
}

void TForm7::modeChanged() {
  if (nameMode->isChecked()) {
    for (std::size_t i = 0; i < 3; ++i) {
      levelButtons[i]->show();
      levelChecks[i]->show();
    }
    nameArea->show();
    numberArea->hide();
    seatArea->hide();
    cname = utf8(classBox->currentText());
    rebuildPool();
  } else {
    for (std::size_t i = 0; i < 3; ++i) {
      levelButtons[i]->hide();
      levelChecks[i]->hide();
    }
    nameArea->hide();
    numberArea->setVisible(numberMode->isChecked());
    seatArea->setVisible(seatMode->isChecked());
    startButton->setEnabled(true);
  }
  adjustSize();
}

void TForm7::classChosen(const QString& name) {
  if (classBox->currentText() != name) classBox->setCurrentText(name);
  cname = utf8(name);
  rebuildPool();
  fillCounts(countChoicesAfterClassChange(pool_.students.size()), true);
}

void TForm7::levelButtonClick(int level) {
  const auto i = static_cast<std::size_t>(level);
  levelChecks[i]->setChecked(!levelChecks[i]->isChecked());
  levelButtons[i]->setChecked(levelChecks[i]->isChecked());
  levels_ = {levelChecks[0]->isChecked(), levelChecks[1]->isChecked(), levelChecks[2]->isChecked()};
  rebuildPool();
}

void TForm7::countText(const QString& text, bool finished) {
  const auto n = parseWholeInRange(utf8(text), kMaxCount);
  if (n) {
    ndianming = *n;
    display_->setCount(*n);
    return;
  }
  if (!finished) return;
  prompts_.message(this, qs(outOfRangeMessage(kMaxCount)));
  const QSignalBlocker block(countBox);
  countBox->setCurrentText(QString::number(ndianming));
}

void TForm7::limitText(DrawLimit limit, const QString& text, bool finished) {
  const int maxValue = drawLimitMax(limit);
  int* field = limit == DrawLimit::HighestNumber ? &limits_.highestNumber
               : limit == DrawLimit::Rows        ? &limits_.rows
                                                 : &limits_.columns;
  QComboBox* box = limit == DrawLimit::HighestNumber ? highestBox
                   : limit == DrawLimit::Rows        ? rowsBox
                                                     : columnsBox;
  const auto n = parseWholeInRange(utf8(text), maxValue);
  if (n) {
    if (*n == *field) return;
    if (const auto r = writeDrawLimit(mainIni_, limit, utf8(text)); !r) {
      prompts_.message(this, qs(r.error));
      return;
    }
    *field = *n;
    return;
  }
  if (!finished) return;
  prompts_.message(this, qs(outOfRangeMessage(maxValue)));
  const QSignalBlocker block(box);
  box->setCurrentText(QString::number(*field));
}

// --- the record editor --------------------------------------------------------------------------

void TForm7::gridClick(int row) {
  if (row < 0 || row >= static_cast<int>(record_.size())) return;
  const RecordRow& r = record_.row(static_cast<std::size_t>(row));
  editorName->setText(qs(r.name));
  if (r.name.empty()) return;
  const Rating rating = ratingFromText(r.rating).value_or(Rating::Good);
  editorButtons[static_cast<std::size_t>(ratingValue(rating) - 1)]->setChecked(true);
  colourEditor(rating, false);
}

void TForm7::editorRatingClick(Rating rating) {
  const int row = recordGrid->currentRow();
  if (row >= 0 && record_.setRating(static_cast<std::size_t>(row), rating)) {
    refreshGrid(static_cast<std::size_t>(row));
  }
  colourEditor(rating, true);
}

void TForm7::saveClick() {
  // Through the writer like every other save, so that it never overtakes a draw's.
  if (const auto r = record_.saveInBackground(ctx_.dataDir, writer_); !r) {
    prompts_.message(this, qs(r.error));
  }
}

void TForm7::openClassSettings() {
  TForm8 window(ctx_.file(common::files::kClasses), state_.settings().classname, ctx_.random, prompts_, this);
  prompts_.exec(window);
  // Classes, students and ratings may have changed: the class is chosen again (the first one
  // when the shown class was deleted), which rebuilds the pool and the count list.
  const QString current = classBox->currentText();
  fillClassBox();
  if (classBox->findText(current) >= 0) classBox->setCurrentText(current);
  if (nameMode->isChecked()) classChosen(classBox->currentText());
}

void TForm7::openRanking() {
  TForm701 window(counts_, prompts_, this);
  prompts_.exec(window);
}

// --- timers -------------------------------------------------------------------------------------

void TForm7::slideDelayTick() { slideTimer.start(); }

void TForm7::slideTimerTick() {
  if (const auto next = session::RightEdge(screen()).slideStep(x(), kTabWidth, kSlideStep)) {
    move(*next, y());
    return;
  }
  slideTimer.stop();
  setTab("<", false);
  optionsArea->hide();
  optionsToggle->setText("↓");
}

void TForm7::collapseTick() {
  setTab("<", false);
  optionsArea->hide();
  recordArea->hide();
  dot->show();
  tabButton->hide();
  adjustSize();
  move(session::RightEdge(screen()).flush(kDotSize), y());
  setOpacity(kOpacityCollapsed);
}

}  // namespace rollcall
