/*
 * Holds the panel at the right screen edge from which a draw is started and its class, options and
 * record are handled. Choices made in the controls go to the shared session, which reports back
 * through sessionChanged; the start button, the round line and the record grid follow that report.
 * The draw is shown by display_, which calls back into the panel for the date, the disk and the
 * editor. Part of the state lives in widgets: the start button's caption decides whether a click
 * opens or hides the display. Timers slide or fold the panel away, so code that changes its width
 * must dock it again.
 */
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
#include "common/ini_file.h"
#include "common/removable_disk.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/named_widget.h"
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
  // The outline is 3 pixels wide and drawn half outside the ellipse, so the ellipse is inset by
  // 1.5: 18 - 3 = 15 pixels across, and the outline just fits the widget.
  p.drawEllipse(QRectF(1.5, 1.5, kDotSize - 3, kDotSize - 3));
}

TForm7::TForm7(session::Context& ctx, session::SessionState& state, session::Prompts& prompts,
               RollCallSession& session)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      ctx_(ctx),
      state_(state),
      prompts_(prompts),
      session_(session) {
  setObjectName("TForm7");
  setWindowTitle("电子点名");
  session::keepAboveOthers(this);
  setAttribute(Qt::WA_TranslucentBackground);

  auto* top = new QHBoxLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  // Ties the panel's size to its visible children; hiding an area narrows or shortens the panel,
  // and its place at the edge must then be worked out again.
  top->setSizeConstraint(QLayout::SetFixedSize);

  dot_ = named<RollCallDot>("dot", this);
  dot_->hide();
  // The dot, the tab and the start button have no clicked connection here. Their mouse events pass
  // through eventFilter, which tells a click from a drag of the panel.
  dot_->installEventFilter(this);
  top->addWidget(dot_, 0, Qt::AlignTop);

  tabButton_ = named<QPushButton>("tabButton", ">", this);
  tabButton_->setFixedSize(kTabWidth, kStartHeight + kToggleHeight);
  tabButton_->setToolTip("显示/隐藏 点名窗口");
  tabButton_->installEventFilter(this);
  top->addWidget(tabButton_, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  startButton_ = named<QPushButton>("startButton", "点名", this);
  startButton_->setFixedSize(50, kStartHeight);
  startButton_->setStyleSheet("QPushButton { color: red; font-weight: bold; }");
  startButton_->setToolTip("隐藏或显示电子点名窗");
  startButton_->installEventFilter(this);
  column->addWidget(startButton_);
  auto* toggles = new QHBoxLayout;
  toggles->setSpacing(0);
  optionsToggle_ = named<QPushButton>("optionsToggle", "↓", this);
  optionsToggle_->setFixedSize(30, kToggleHeight);
  optionsToggle_->setToolTip("显示或隐藏更多选项");
  recordToggle_ = named<QPushButton>("recordToggle", "》", this);
  recordToggle_->setFixedSize(20, kToggleHeight);
  recordToggle_->setToolTip("显示/隐藏右侧面板");
  toggles->addWidget(optionsToggle_);
  toggles->addWidget(recordToggle_);
  toggles->addStretch();
  column->addLayout(toggles);
  buildOptions();
  column->addWidget(optionsArea_);
  column->addStretch();
  top->addLayout(column);
  buildRecord();
  top->addWidget(recordArea_, 0, Qt::AlignTop);

  connect(optionsToggle_, &QPushButton::clicked, this, &TForm7::optionsToggleClick);
  connect(recordToggle_, &QPushButton::clicked, this, &TForm7::recordToggleClick);

  slideTimer_.setObjectName("slideTimer");
  slideDelayTimer_.setObjectName("slideDelayTimer");
  collapseTimer_.setObjectName("collapseTimer");
  recordTimer_.setObjectName("recordTimer");
  slideTimer_.setInterval(50);
  slideDelayTimer_.setInterval(kSlideDelayMs);
  collapseTimer_.setInterval(kCollapseIntervalMs);
  recordTimer_.setInterval(kRecordAreaMs);
  connect(&slideTimer_, &QTimer::timeout, this, &TForm7::slideTimerTick);
  connect(&slideDelayTimer_, &QTimer::timeout, this, &TForm7::slideDelayTick);
  connect(&collapseTimer_, &QTimer::timeout, this, &TForm7::collapseTick);
  connect(&recordTimer_, &QTimer::timeout, this, &TForm7::recordTimerTick);

  // The panel's state when it is created: the first draw of the run, the class list with the
  // bar's class chosen, the draw limits from the settings, the pool and the choice of how
  // many to draw, and the draw record with its last row selected (a record that could not be
  // read fully is reported).
  fillClassBox();
  const DrawLimits limits = session_.limits();
  highestBox_->setCurrentText(QString::number(limits.highestNumber));
  rowsBox_->setCurrentText(QString::number(limits.rows));
  columnsBox_->setCurrentText(QString::number(limits.columns));
  // Fixed-string matching ignores case. If the bar's class is not in the list, the box keeps the
  // entry it already shows.
  const int barClass = classBox_->findText(qs(state_.settings().classname), Qt::MatchFixedString);
  if (barClass >= 0) classBox_->setCurrentIndex(barClass);
  for (std::size_t i = 0; i < 3; ++i) levelButtons_[i]->setEnabled(true);
  fairRoundCheck_->setChecked(session_.fairRound());
  // The session may carry choices from elsewhere, so mode, levels, count and auto-stop are set to
  // what the new controls show.
  session_.setMode(DrawMode::Name);
  session_.setLevels({});
  session_.setCount(1);
  session_.setAutoStop(autoStopCheck_->isChecked());
  display_ = std::make_unique<TForm10>(*this, session_, ctx_.random);
  // Listening starts before the class is chosen below, so that changes to the pool already reach
  // the start button.
  listener_ = session_.listen([this](const RollCallChange& change) { sessionChanged(change); });
  // Called on the writer's thread: the message is shown from the window thread.
  session_.setWriteFailureNotice([this] {
    // The call is queued with the panel as its context, so Qt drops it if the panel is destroyed
    // before it runs.
    QMetaObject::invokeMethod(this, [this] { showWriteFailures(false); }, Qt::QueuedConnection);
  });
  optionsToggle_->setText("↓");
  session_.chooseClass(utf8(classBox_->currentText()));
  if (!session_.pool().canDraw()) prompts_.message(this, qs(kEmptyPoolMessage));
  fillCounts(countChoicesAtCreation(session_.pool().names.size()), false);
  refreshGrid();
  selectLastRow(1);
  if (const std::vector<std::string>& problems = session_.loadProblems(); !problems.empty()) {
    QString text;
    for (const std::string& p : problems) text += (text.isEmpty() ? "" : "\n") + qs(p);
    prompts_.message(this, text);
  }
  collapseTimer_.start();

  // When the teacher switches to another program the panel comes back on top of it. It does
  // not take the keyboard: a slide show must keep its arrow keys.
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive && isVisible()) raise();
  });
  // Draws of the last minutes may still be on their way to a slow disk.
  connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &TForm7::flushFiles);
}

TForm7::~TForm7() {
  // Both callbacks hold a pointer to this panel, while the session is a reference and can live
  // longer. Leaving either registered would let the session call into a destroyed object.
  session_.setWriteFailureNotice({});
  session_.unlisten(listener_);
}

void TForm7::flushFiles() {
  // Flushing comes first so that failures it brings up are collected right after. The message is
  // shown directly, since a call queued at quitting might not run any more.
  session_.flushFiles();
  showWriteFailures(true);
}

// Each part of the change is handled by itself. The grid is refreshed before the last row is
// selected, so the selection lands on the appended row rather than on the one before it.
void TForm7::sessionChanged(const RollCallChange& change) {
  if (change.pool) startButton_->setEnabled(session_.pool().canDraw());
  if (change.round) updateRoundDisplay();
  if (change.recordFrom) refreshGrid(*change.recordFrom);
  if (change.appended) {
    selectLastRow(1);
    editorButtons_[0]->setChecked(true);
  }
}

void TForm7::showWriteFailures(bool atExit) {
  // A message already open takes what comes in meanwhile when it is closed.
  if (showingFailures_) return;
  showingFailures_ = true;
  // Failures can arrive while a message is open, so they are taken again after each one until none
  // are left.
  for (auto failures = session_.takeWriteFailures(); !failures.empty();
       failures = session_.takeWriteFailures()) {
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
  // Opacity is given on a scale of 0 to 255, while Qt expects 0 to 1: 204 gives 0.8.
  setWindowOpacity(value / 255.0);
}

void TForm7::setTab(const QString& caption, bool tall) {
  tabButton_->setText(caption);
  // The tall tab spans the start button and the toggles under it, 40 + 22 = 62 pixels; the short
  // one is 30.
  tabButton_->setFixedHeight(tall ? startButton_->height() + optionsToggle_->height() : 30);
}

void TForm7::dockRight() {
  // The size must be settled before the position, which depends on the width. The height on the
  // screen stays as it is.
  adjustSize();
  move(session::RightEdge(screen()).flush(width()), y());
}

void TForm7::enableControls() {
  startButton_->setEnabled(true);
  for (std::size_t i = 0; i < 3; ++i) {
    levelButtons_[i]->setEnabled(true);
    levelChecks_[i]->setEnabled(true);
  }
}

void TForm7::fillClassBox() {
  // Clearing loses the selection, so a caller that wants to keep the shown class has to remember
  // it and set it again.
  classBox_->clear();
  for (const std::string& c : common::IniFile(ctx_.file(common::files::kClasses)).sections()) {
    classBox_->addItem(qs(c));
  }
}

void TForm7::fillCounts(const std::vector<int>& choices, bool resizeResult) {
  // Clearing and refilling would otherwise send a change signal for texts nobody chose. With the
  // signals blocked, the session's count is set by hand below. The display is resized on request,
  // which needs display_ to exist.
  const QSignalBlocker block(countBox_);
  countBox_->clear();
  for (int n : choices) countBox_->addItem(QString::number(n));
  countBox_->setCurrentText("1");
  session_.setCount(1);
  if (resizeResult) display_->setCount(1);
}

void TForm7::refreshGrid(std::size_t from) {
  const DrawRecord& record = session_.record();
  // The row count follows the record in both directions, so surplus rows vanish. Cells are then
  // written from the given row on: with 12 records and a start of 11, just the last row's five
  // cells are looked at.
  recordGrid_->setRowCount(static_cast<int>(record.size()));
  for (std::size_t i = from; i < record.size(); ++i) {
    const int r = static_cast<int>(i);
    const RecordRow& row = record.row(i);
    const QString cells[5] = {QString::number(r + 1), qs(row.name), qs(row.subject),
                              qs(row.rating), qs(row.date)};
    for (int c = 0; c < 5; ++c) {
      QTableWidgetItem* item = recordGrid_->item(r, c);
      if (!item) {
        recordGrid_->setItem(r, c, new QTableWidgetItem(cells[c]));
      } else if (item->text() != cells[c]) {
        // Existing items are reused and touched when their text differs, which spares the grid
        // needless repaints.
        item->setText(cells[c]);
      }
    }
  }
}

void TForm7::selectLastRow(int column) {
  const int last = recordGrid_->rowCount() - 1;
  if (last < 0) return;
  recordGrid_->setCurrentCell(last, column);
  recordGrid_->scrollToBottom();
}

void TForm7::colourEditor(Rating rating, bool pureRedForPoor) {
  // For a good rating the style stays empty, which takes away a colour left by the rating shown
  // before.
  QString style;
  if (rating == Rating::Medium) style = "QWidget#editor { background-color: yellow; }";
  if (rating == Rating::Poor) {
    style = pureRedForPoor ? "QWidget#editor { background-color: red; }"
                           : "QWidget#editor { background-color: rgb(255,128,128); }";
  }
  editor_->setStyleSheet(style);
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
  // The tab is hidden and the position is reckoned with the tab's width instead of the panel's, so
  // a narrow strip of the panel stays at the edge and the rest lies beyond it.
  tabButton_->hide();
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
  dot_->hide();
  tabButton_->show();
  setTab(">", true);
  setOpacity(kOpacityDocked);
  // Showing the tab and hiding the dot changes the width, so the size is settled before the edge
  // position is computed from it.
  adjustSize();
  const session::RightEdge edge(session::primaryScreenRect());
  move(edge.flush(width()), edge.topOnScreen(form7top, kMenuBottomMargin, kMenuTopFraction));
  if (inLesson) enableControls();
}

void TForm7::showBarClass(const QString& name) {
  // Class names compare without regard to Latin case, as in class.ini.
  const int index = classBox_->findText(name, Qt::MatchFixedString);
  // A class that is not in the list leaves the box and the session as they are.
  if (index < 0) return;
  const QString spelled = classBox_->itemText(index);
  // The box and the session are compared separately, because either can be out of step with the
  // other. When both agree there is nothing to load, and the chosen count survives.
  if (spelled == classBox_->currentText() && utf8(spelled) == session_.className()) return;
  classBox_->setCurrentIndex(index);
  classChosen(spelled);
}

void TForm7::closePanel() {
  // The caption is checked as well as the window, since hideDisplay leaves the caption alone: the
  // display can be gone while the button still offers to hide it.
  if (display_->isVisible() || startButton_->text() == "隐藏") {
    display_->hideDisplay();
    startButton_->setText("点名");
  }
  hide();
}

// --- the draw -----------------------------------------------------------------------------------

DrawMoment TForm7::moment() const {
  // The date is taken from the clock at the call and written in the system's short format, so its
  // text depends on the regional settings.
  return {state_.classnow(),
          utf8(QLocale::system().toString(ctx_.clock.nowQt().date(), QLocale::ShortFormat))};
}

std::string TForm7::diskRoot() const {
  // Looked up when a stop needs it rather than kept in the panel, because a removable disk can
  // come and go during a lesson.
  return common::findRemovableDiskRoot(ctx_.platform.drives());
}

void TForm7::disableStart() { startButton_->setEnabled(false); }

void TForm7::setEditorName(const QString& name) { editorName_->setText(name); }

void TForm7::displayRated(Rating rating) {
  recordArea_->show();
  recordToggle_->setText("《");
  // Showing the record area has widened the panel, so it is docked again.
  dockRight();
  if (rating == Rating::Medium) recordTimer_.start(kRecordAreaMs);
  selectLastRow(4);
  editorButtons_[static_cast<std::size_t>(ratingValue(rating) - 1)]->setChecked(true);
  colourEditor(rating, false);
}

void TForm7::rebuildPool() {
  // Numbers and seats are not drawn from the class's pool, so in those modes there is nothing to
  // rebuild and no message to show.
  if (!nameMode_->isChecked()) return;
  session_.rebuildPool();
  if (!session_.pool().canDraw()) prompts_.message(this, qs(kEmptyPoolMessage));
}

void TForm7::updateRoundDisplay() {
  const bool on = session_.fairRound();
  // The session decides whether the fair round is on; the check box is corrected when it differs.
  if (fairRoundCheck_->isChecked() != on) fairRoundCheck_->setChecked(on);
  roundLabel_->setVisible(on);
  newRoundButton_->setVisible(on);
  if (!on) return;
  roundLabel_->setText(qs(roundProgressText(session_.roundProgress())));
  newRoundButton_->setEnabled(session_.roundStarted());
}

void TForm7::fairRoundToggled(bool on) {
  if (const common::IoResult r = session_.setFairRound(on); !r) {
    // If the choice could not be stored, the reason is shown. The panel is resized either way,
    // since the round line may have appeared or gone.
    prompts_.message(this, qs(r.error));
  }
  adjustSize();
}

void TForm7::newRoundClick() {
  if (const common::IoResult r = session_.newRound(); !r) prompts_.message(this, qs(r.error));
}

void TForm7::startClick() {
  if (startButton_->text() == "点名") {
    startButton_->setText("隐藏");
    // The panel must not fold itself away while the display is open; folding is timed afresh once
    // it closes.
    collapseTimer_.stop();
    rebuildPool();
    // In name mode the pool has to hold someone. The caption and the folding timer are put back,
    // so the next click starts again from the beginning.
    if (!session_.pool().canDraw() && nameMode_->isChecked()) {
      // Nothing to draw: the display would hide itself at its first tick.
      startButton_->setText("点名");
      collapseTimer_.start(collapseIntervalMs(ctx_.random));
      return;
    }
    display_->showAndStart();
    // A slide that is waiting or under way is called off while the draw is shown.
    slideTimer_.stop();
    slideDelayTimer_.stop();
    return;
  }
  // The second click closes the display, restores the caption and sets both timers going: the
  // panel first slides towards the edge and later folds into the dot.
  display_->hideDisplay();
  startButton_->setText("点名");
  collapseTimer_.start(collapseIntervalMs(ctx_.random));
  slideDelayTimer_.start(kSlideDelayMs);
}

void TForm7::hideAction() {
  // The flag stands for a click without a mouse, so startRelease skips its distance test. It is
  // reset at once, so that the next real release is judged by distance again.
  fbuttonclick_ = true;
  startRelease(QPoint(oldx0_, oldy0_));
  fbuttonclick_ = false;
}

void TForm7::startRelease(QPoint global) {
  // The drag ends before the button's state is looked at; otherwise a release over a disabled
  // button would leave it running.
  drag_.end();
  if (!startButton_->isEnabled()) return;
  if (fbuttonclick_ || session::isClick({oldx0_, oldy0_}, global, kStartClickTolerance)) {
    startClick();
  }
}

void TForm7::tabRelease(QPoint global) {
  drag_.end();
  if (!session::isClick({oldx0_, oldy0_}, global, kTabClickTolerance)) return;
  adjustSize();
  const session::RightEdge edge(screen());
  // A panel lying further right than its full width allows is partly beyond the edge, and a click
  // on the tab brings it out. A fully visible one folds into the dot instead.
  if (x() > edge.flush(width())) {
    move(edge.flush(width()), y());
    setTab(">", true);
    tabButton_->show();
    setOpacity(kOpacityDocked);
    return;
  }
  dot_->show();
  setTab("<", false);
  tabButton_->hide();
  optionsArea_->hide();
  adjustSize();
  move(edge.flush(kDotSize), y());
  setOpacity(kOpacityCollapsed);
}

void TForm7::dotRelease() {
  // There is no distance test here, so letting go of the dot opens the panel even after a drag, at
  // the right edge and at the height it was dragged to.
  drag_.end();
  dot_->hide();
  tabButton_->show();
  setTab(">", true);
  dockRight();
  setOpacity(kOpacityDocked);
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
  const bool ours = watched == startButton_ || watched == tabButton_ || watched == dot_;
  if (!ours) return QWidget::eventFilter(watched, event);
  // Null for the dot, which is not a push button and has no pressed look to set.
  auto* button = qobject_cast<QPushButton*>(watched);
  switch (drag_.handle(event)) {
    case session::WindowDrag::Step::NotMouse:
      return QWidget::eventFilter(watched, event);
    case session::WindowDrag::Step::Pressed:
      // The press point is kept because startRelease and tabRelease measure the release against
      // it.
      oldx0_ = drag_.pressPoint().x();
      oldy0_ = drag_.pressPoint().y();
      // The event is swallowed, so the button cannot draw itself pressed; that look is set here
      // and taken back at the release.
      if (button) button->setDown(true);
      return true;
    case session::WindowDrag::Step::Released: {
      if (button) button->setDown(false);
      const QPoint p = drag_.releasePoint();
      if (watched == startButton_) startRelease(p);
      if (watched == tabButton_) tabRelease(p);
      if (watched == dot_) dotRelease();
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
  // The start button is kept as wide as the two toggles under it: 30 + 20 = 50 when the options
  // are closed, 75 + 20 = 95 when they are open.
  if (optionsArea_->isVisible()) {
    optionsToggle_->setText("↓");
    optionsToggle_->setFixedWidth(30);
    startButton_->setFixedWidth(50);
    optionsArea_->hide();
  } else {
    optionsToggle_->setText("↑");
    optionsArea_->show();
    optionsToggle_->setFixedWidth(75);
    startButton_->setFixedWidth(95);
  }
  dockRight();
}

void TForm7::recordToggleClick() {
  recordArea_->setVisible(!recordArea_->isVisible());
  // The width has changed, so the panel is docked first. An opened area then gets its full time
  // again before recordTimerTick hides it.
  dockRight();
  if (recordArea_->isVisible()) {
    recordTimer_.start(kRecordAreaMs);
    setOpacity(kOpacityRecordArea);
    recordToggle_->setText("《");
  } else {
    recordTimer_.stop();
    recordToggle_->setText("》");
  }
}

void TForm7::recordTimerTick() {
  recordArea_->hide();
  // The timer repeats by nature, so its first tick stops it; opening the area starts it again.
  recordTimer_.stop();
  dockRight();
}

void TForm7::modeChanged() {
  if (nameMode_->isChecked()) {
    for (std::size_t i = 0; i < 3; ++i) {
      levelButtons_[i]->show();
      levelChecks_[i]->show();
    }
    nameArea_->show();
    numberArea_->hide();
    seatArea_->hide();
    session_.setMode(DrawMode::Name);
    // The box may have changed while another mode was on, so the class is chosen again when names
    // return. The mode is set before that.
    session_.chooseClass(utf8(classBox_->currentText()));
    if (!session_.pool().canDraw()) prompts_.message(this, qs(kEmptyPoolMessage));
  } else {
    for (std::size_t i = 0; i < 3; ++i) {
      levelButtons_[i]->hide();
      levelChecks_[i]->hide();
    }
    nameArea_->hide();
    numberArea_->setVisible(numberMode_->isChecked());
    seatArea_->setVisible(seatMode_->isChecked());
    session_.setMode(numberMode_->isChecked() ? DrawMode::Number : DrawMode::Seat);
    // An empty pool may have disabled the button in name mode; numbers and seats can be drawn
    // without a class.
    startButton_->setEnabled(true);
  }
  adjustSize();
}

void TForm7::classChosen(const QString& name) {
  // Keeps the box in line when the call comes from code rather than from the box.
  if (classBox_->currentText() != name) classBox_->setCurrentText(name);
  session_.chooseClass(utf8(name));
  if (!session_.pool().canDraw() && nameMode_->isChecked()) {
    prompts_.message(this, qs(kEmptyPoolMessage));
  }
  // Each class change puts the count back to 1, because the choices depend on the number of
  // students.
  fillCounts(countChoicesAfterClassChange(session_.pool().students.size()), true);
}

void TForm7::levelButtonClick(int level) {
  const auto i = static_cast<std::size_t>(level);
  // The check box holds the state and the button mirrors it, so a click on the button flips the
  // box first and then copies it. The level is an index from 0 to 2 and is not checked here.
  levelChecks_[i]->setChecked(!levelChecks_[i]->isChecked());
  levelButtons_[i]->setChecked(levelChecks_[i]->isChecked());
  session_.setLevels(
      {levelChecks_[0]->isChecked(), levelChecks_[1]->isChecked(), levelChecks_[2]->isChecked()});
  rebuildPool();
}

void TForm7::countText(const QString& text, bool finished) {
  const auto n = parseWholeInRange(utf8(text), kMaxCount);
  if (n) {
    session_.setCount(*n);
    display_->setCount(*n);
    return;
  }
  // While typing is still going on, a number out of range or half written passes without a
  // message. Once it is finished, the message appears and the box returns to the last count that
  // was accepted.
  if (!finished) return;
  prompts_.message(this, qs(outOfRangeMessage(kMaxCount)));
  // Putting the old text back must not count as another entry, so the box's signals are blocked.
  const QSignalBlocker block(countBox_);
  countBox_->setCurrentText(QString::number(session_.count()));
}

void TForm7::limitText(DrawLimit limit, const QString& text, bool finished) {
  const LimitChange change = session_.setDrawLimit(limit, utf8(text));
  switch (change.result) {
    case LimitChange::Result::Taken:
    case LimitChange::Result::Unchanged:
      return;
    case LimitChange::Result::NotWritten:
      // A failed write is reported even in the middle of typing, unlike a value out of range,
      // which waits until the entry is finished.
      prompts_.message(this, qs(change.message));
      return;
    case LimitChange::Result::OutOfRange:
      break;
  }
  if (!finished) return;
  prompts_.message(this, qs(change.message));
  QComboBox* box = limit == DrawLimit::HighestNumber ? highestBox_
                   : limit == DrawLimit::Rows        ? rowsBox_
                                                     : columnsBox_;
  const QSignalBlocker block(box);
  box->setCurrentText(QString::number(session_.limits().of(limit)));
}

// --- the record editor --------------------------------------------------------------------------

void TForm7::gridClick(int row) {
  const DrawRecord& record = session_.record();
  // A click can come with no row, and the record is indexed directly below, so the row is checked
  // against its size.
  if (row < 0 || row >= static_cast<int>(record.size())) return;
  const RecordRow& r = record.row(static_cast<std::size_t>(row));
  editorName_->setText(qs(r.name));
  if (r.name.empty()) return;
  // A row whose rating text is not recognised is shown as good in the editor; the record itself is
  // not changed.
  const Rating rating = ratingFromText(r.rating).value_or(Rating::Good);
  editorButtons_[static_cast<std::size_t>(ratingValue(rating) - 1)]->setChecked(true);
  colourEditor(rating, false);
}

void TForm7::editorRatingClick(Rating rating) {
  const int row = recordGrid_->currentRow();
  // Without a selected row the record stays untouched and just the editor's colour follows the
  // click.
  if (row >= 0) session_.rateRecordRow(static_cast<std::size_t>(row), rating);
  colourEditor(rating, true);
}

void TForm7::saveClick() {
  if (const auto r = session_.saveRecord(); !r) {
    prompts_.message(this, qs(r.error));
  }
}

void TForm7::openClassSettings() {
  TForm8 window(ctx_.file(common::files::kClasses), state_.settings().classname, ctx_.random, prompts_, this);
  prompts_.exec(window);
  // Classes, students and ratings may have changed: the class is chosen again (the first one
  // when the shown class was deleted), which rebuilds the pool and the count list.
  const QString current = classBox_->currentText();
  fillClassBox();
  if (classBox_->findText(current) >= 0) classBox_->setCurrentText(current);
  // In the other modes the session is left alone; modeChanged chooses the class when names are
  // drawn again.
  if (nameMode_->isChecked()) classChosen(classBox_->currentText());
}

void TForm7::openRanking() {
  TForm701 window(session_.counts(), prompts_, this);
  prompts_.exec(window);
}

// --- timers -------------------------------------------------------------------------------------

void TForm7::slideDelayTick() { slideTimer_.start(); }

void TForm7::slideTimerTick() {
  // Each tick moves the panel one step, until no next position comes back. Then the timer stops
  // and the panel is left with its short tab and closed options.
  if (const auto next = session::RightEdge(screen()).slideStep(x(), kTabWidth, kSlideStep)) {
    move(*next, y());
    return;
  }
  slideTimer_.stop();
  setTab("<", false);
  optionsArea_->hide();
  optionsToggle_->setText("↓");
}

void TForm7::collapseTick() {
  setTab("<", false);
  optionsArea_->hide();
  recordArea_->hide();
  dot_->show();
  tabButton_->hide();
  // With the tab and both areas hidden, the dot is the leftmost part of the panel. Reckoning the
  // position with the dot's width leaves the dot at the edge and the rest beyond it.
  adjustSize();
  move(session::RightEdge(screen()).flush(kDotSize), y());
  setOpacity(kOpacityCollapsed);
}

}  // namespace rollcall
