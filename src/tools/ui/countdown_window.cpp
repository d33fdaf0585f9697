/*
 * Shows the countdown and passes the user's commands to a CountdownTimer, which holds the state of
 * the count. Two one-second QTimers, the buttons, the menu and the mouse change that object, and
 * sync() then brings the QTimers, the label's text and its colour in line with it, so a new
 * command that changes the count has to call sync(). Mouse input passes through eventFilter(),
 * where a ringing bell takes a press before pointerEvent() sorts clicks, moves and double-clicks.
 * relayout() places the label and both panels, in full screen and out of it.
 */
#include "tools/ui/countdown_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include "common/path_utf8.h"
#include "session/ui/topmost_guard.h"

namespace tools {
namespace {

constexpr int kStartFontSize = 48;
constexpr int kButtonSize = 26;
// Counted in calls of ring(), which come from the one-second count timer.
constexpr int kBellWaitSeconds = 10;

QColor toQColor(common::Color c) {
  return QColor(common::colorRed(c), common::colorGreen(c), common::colorBlue(c));
}

// The colour goes into the widget's own palette, and a child widget paints it only with auto-fill
// switched on.
void setBackground(QWidget* w, const QColor& colour) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

}  // namespace

void TForm14::setGlyphColour(const QColor& colour) {
  // buttons_ holds the buttons of both panels, so the menu and close buttons change colour too.
  for (const auto& [hint, b] : buttons_) {
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, colour);
    b->setPalette(pal);
  }
}

TForm14::TForm14(CountdownTimer& timer, platform::Sound& sound, common::RandomSource& random,
                 std::filesystem::path bellSound)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      timer_(timer),
      sound_(sound),
      random_(random),
      bellSound_(std::move(bellSound)) {
  setObjectName("TForm14");
  setWindowTitle("倒计时");
  session::keepAboveOthers(this);
  setAutoFillBackground(true);
  // The order matters: updateFontActions() looks up buttons and menu items, and relayout() reads
  // the sizes of the label and both panels, so all of them must exist first.
  buildControls();
  buildMenu();
  // The window filters its own events as well, so a press on its background takes the same path as
  // one on the label.
  installEventFilter(this);
  updateFontActions();
  relayout();
  if (QScreen* s = screen()) {
    const QRect desk = s->availableGeometry();
    move(desk.center() - QPoint(width() / 2, height() / 2));
  }
  normalPos_ = pos();

  timer1_.setInterval(1000);
  connect(&timer1_, &QTimer::timeout, this, &TForm14::Timer1Timer);
  timer2_.setInterval(1000);
  connect(&timer2_, &QTimer::timeout, this, &TForm14::Timer2Timer);
  // The window is still hidden here, so this sets the two QTimers and leaves the label for
  // showEvent().
  sync();
}

TForm14::~TForm14() = default;

QToolButton* TForm14::addButton(QWidget* parent, const QString& text, const QString& hint,
                                std::function<void()> command) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setToolTip(hint);
  b->setFixedSize(kButtonSize, kButtonSize);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QToolButton::clicked, this, std::move(command));
  // Lets a press on a button stop the bell; the button then does not carry out its command for
  // that click.
  b->installEventFilter(this);
  // The hint is also the key for button(), so each must be unique: a repeated one would replace
  // the earlier entry.
  buttons_[hint] = b;
  return b;
}

void TForm14::buildControls() {
  label_ = new QLabel(QString::fromStdString(timer_.text()), this);
  label_->setObjectName("Label1");
  label_->setAlignment(Qt::AlignCenter);
  QFont font("微软雅黑");
  font.setBold(true);
  font.setPointSize(kStartFontSize);
  label_->setFont(font);
  // Opaque (in the window's colour unless it gets its own), so the second's new text repaints
  // the label alone and not the window under it.
  label_->setAutoFillBackground(true);
  label_->installEventFilter(this);

  panel_ = new QWidget(this);
  panel_->setObjectName("Panel1");
  panel_->installEventFilter(this);
  auto* grid = new QGridLayout(panel_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(addButton(panel_, "▲", "字体增大", [this] { growFont(); }), 0, 0);
  grid->addWidget(addButton(panel_, "▼", "缩小字体", [this] { shrinkFont(); }), 0, 1);
  grid->addWidget(addButton(panel_, "︽", "增加十分钟", [this] { addMinutes(10); }), 1, 0);
  grid->addWidget(addButton(panel_, "︾", "减小十分钟", [this] { subtractMinutes(10); }), 1, 1);
  grid->addWidget(addButton(panel_, "∧", "增加一分钟", [this] { addMinutes(1); }), 2, 0);
  grid->addWidget(addButton(panel_, "∨", "减小一分钟", [this] { subtractMinutes(1); }), 2, 1);
  QToolButton* full = addButton(panel_, QString(), "全屏显示", [this] { toggleFullScreen(); });
  full->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));
  grid->addWidget(full, 3, 0);
  QToolButton* fold = addButton(panel_, QString(), "隐藏功能面板", [this] { togglePanel(); });
  fold->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  grid->addWidget(fold, 3, 1);
  panel_->adjustSize();

  smallPanel_ = new QWidget(this);
  smallPanel_->setObjectName("Panel2");
  smallPanel_->installEventFilter(this);
  auto* row = new QHBoxLayout(smallPanel_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // menu_ is still null at this point; the lambda reads it when clicked, after buildMenu() has
  // run.
  QToolButton* menuButton = addButton(smallPanel_, QString(), "设置菜单", [this] {
    menu_->popup(mapToGlobal(smallPanel_->geometry().bottomLeft()));
  });
  menuButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  row->addWidget(menuButton);
  row->addWidget(addButton(smallPanel_, "×", "关闭", [this] { closeTimer(); }));
  smallPanel_->adjustSize();
}

void TForm14::buildMenu() {
  menu_ = new QMenu(this);
  menu_->addAction("显示/隐藏功能面板", this, [this] { togglePanel(); });
  QAction* seconds = menu_->addAction("显示秒数", this, [this] { toggleShowSeconds(); });
  seconds->setCheckable(true);
  seconds->setChecked(true);
  // Beyond zero: the overtime counted up in red, the bell repeating until a click.
  QAction* overtime = menu_->addAction("超时正计时");
  overtime->setCheckable(true);
  // toggled also fires when code sets the check mark, so setCountOvertime() can be entered from
  // either side.
  connect(overtime, &QAction::toggled, this, [this](bool on) { setCountOvertime(on); });
  menu_->addAction("暂停/继续计时", this, [this] { togglePause(); });
  menu_->addAction("全屏显示", this, [this] { toggleFullScreen(); });
  menu_->addAction("改变颜色", this, [this] { changeColours(); });
  menu_->addSeparator();
  menu_->addAction("字体增大", this, [this] { growFont(); });
  menu_->addAction("字体减小", this, [this] { shrinkFont(); });
  menu_->addSeparator();
  menu_->addAction("增加一分钟", this, [this] { addMinutes(1); });
  menu_->addAction("减少一分钟", this, [this] { subtractMinutes(1); });
  menu_->addAction("增加十分钟", this, [this] { addMinutes(10); });
  menu_->addAction("减小十分钟", this, [this] { subtractMinutes(10); });
  menu_->addSeparator();
  menu_->addAction("关闭", this, [this] { closeTimer(); });
}

// Finds an item by its visible text. Some callers use the result without a null check, so
// rewording an item means changing its lookups too.
QAction* TForm14::action(const QString& text) const {
  for (QAction* a : menu_->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

QToolButton* TForm14::button(const QString& hint) const {
  const auto it = buttons_.find(hint);
  return it == buttons_.end() ? nullptr : it->second;
}

// --- the count ----------------------------------------------------------------------------

void TForm14::Timer1Timer() {
  const bool bell = timer_.tick();
  // The label is updated before the bell is started.
  sync();
  // With no overtime yet the bell rings at once; during overtime it counts as a repeat and may
  // wait for the last ring.
  if (bell) ring(timer_.overtime() > 0);
}

void TForm14::Timer2Timer() {
  timer_.blinkTick();
  sync();
}

void TForm14::ring(bool again) {
  // A ring whose end never came (another sound took the speaker) is not waited for long.
  if (again && bellPlaying_ && ++bellWaited_ < kBellWaitSeconds) return;
  // Set before playSound(), so that a callback arriving during the call is not overwritten.
  bellPlaying_ = true;
  bellWaited_ = 0;
  // The sound may end after the window is destroyed; the QPointer is then null and the callback
  // does nothing.
  QPointer<TForm14> self(this);
  sound_.playSound(common::pathToUtf8(bellSound_), [self] {
    if (self) self->bellPlaying_ = false;
  });
}

void TForm14::sync() {
  // Started only when the states differ: start() on a running QTimer begins its second afresh, so
  // every command would delay the next tick.
  if (timer_.counting() != timer1_.isActive()) {
    if (timer_.counting()) timer1_.start();
    else timer1_.stop();
  }
  if (timer_.blinking() != timer2_.isActive()) {
    if (timer_.blinking()) timer2_.start();
    else timer2_.stop();
  }
  // Unseen, the count needs no text: the label catches up when the window is shown.
  if (isHidden()) return;
  const QString text = QString::fromStdString(timer_.text());
  if (label_->text() != text) {
    label_->setText(text);
    // Most ticks keep the label's size; a change such as "10:00" to "9:59" can alter it, and then
    // the window has to be fitted again.
    if (label_->sizeHint() != label_->size()) relayout();
  }
  QColor colour = normalColour_;
  if (timer_.ink() == CountdownTimer::Ink::Grey) colour = QColor(128, 128, 128);
  if (timer_.ink() == CountdownTimer::Ink::Overtime) colour = QColor(255, 0, 0);
  // Setting a palette causes a repaint, so it is done only on a change. shownColour_ starts
  // invalid, which makes the first visible sync() apply the colour.
  if (colour != shownColour_) {
    shownColour_ = colour;
    QPalette pal = label_->palette();
    pal.setColor(QPalette::WindowText, colour);
    label_->setPalette(pal);
  }
}

void TForm14::addMinutes(int minutes) {
  timer_.addMinutes(minutes);
  sync();
}

void TForm14::subtractMinutes(int minutes) {
  // This changes the remaining seconds but not the timer's text, so the label keeps its old text
  // until the timer makes a new one.
  timer_.subtractMinutes(minutes);
  sync();
}

void TForm14::togglePause() {
  timer_.togglePause();
  sync();
}

void TForm14::toggleShowSeconds() {
  timer_.setShowSeconds(!timer_.showSeconds());
  // The mark is set from the timer's flag, so it is also right when this is called from code and
  // not from the menu.
  action("显示秒数")->setChecked(timer_.showSeconds());
}

void TForm14::setCountOvertime(bool on) {
  timer_.setCountOvertime(on);
  // setChecked() calls this method again through toggled; by then the mark equals `on`, so the
  // second call goes no deeper.
  if (QAction* a = action("超时正计时"); a && a->isChecked() != on) a->setChecked(on);
  sync();
}

void TForm14::closeTimer() {
  // Hiding alone would leave the count running, so the timer is stopped first and sync() stops the
  // QTimers.
  timer_.stop();
  sync();
  hide();
}

// --- look ---------------------------------------------------------------------------------

void TForm14::setLabelFont(int size) {
  QFont f = label_->font();
  // Qt accepts only point sizes above 0.
  f.setPointSize(std::max(size, 1));
  label_->setFont(f);
  updateFontActions();
  relayout();
}

void TForm14::updateFontActions() {
  const int size = fontSize();
  // The shrink command is worded differently on its button and in the menu, so each lookup needs
  // its own text.
  button("字体增大")->setEnabled(canGrowFont(size));
  button("缩小字体")->setEnabled(canShrinkFont(size));
  if (menu_) {
    action("字体增大")->setEnabled(canGrowFont(size));
    action("字体减小")->setEnabled(canShrinkFont(size));
  }
}

void TForm14::growFont() {
  // The limit is tested before the step, so the last step may pass it: 239 × 1.2 gives 287.
  if (canGrowFont(fontSize())) setLabelFont(tools::growFont(fontSize()));
}

void TForm14::shrinkFont() {
  if (canShrinkFont(fontSize())) setLabelFont(tools::shrinkFont(fontSize()));
}

void TForm14::changeColours() {
  const TimerColours c = randomContrastColours(random_);
  // sync() applies this colour while the ink is normal; during grey or overtime it waits until the
  // normal ink returns.
  normalColour_ = toQColor(c.text);
  setBackground(this, toQColor(c.back));
  sync();
}

void TForm14::relayout() {
  label_->adjustSize();
  const QSize l = label_->size(), p = panel_->size(), s = smallPanel_->size();
  // isHidden() and not isVisible(): before the window is shown its children are not visible, yet
  // the panel must already count in the layout.
  const bool panelShown = !panel_->isHidden();
  if (fullScreen_) {
    const QRect scr = screen() ? screen()->geometry() : geometry();
    label_->move((scr.width() - l.width()) / 2, (scr.height() - l.height()) / 2);
    // Centres the function panel on the left edge: on a screen 1080 high, a panel 104 high starts
    // at 488 and the small panel follows at 592.
    const int panelTop = (scr.height() - (panelShown ? p.height() : 0)) / 2;
    panel_->move(0, panelTop);
    smallPanel_->move(0, panelTop + (panelShown ? p.height() : 0));
    return;
  }
  panel_->move(0, 0);
  smallPanel_->move(0, panelShown ? p.height() : 0);
  const int left = std::max(panelShown ? p.width() : 0, s.width());
  label_->move(left, 0);
  const int columnHeight = (panelShown ? p.height() : 0) + s.height();
  // The window must hold the taller of label and button column: a label 80 high beside a column of
  // 104 + 26 gives a height of 130.
  resize(left + l.width(), std::max(l.height(), columnHeight));
}

void TForm14::togglePanel() {
  panel_->setVisible(panel_->isHidden());
  relayout();
}

void TForm14::toggleFullScreen() {
  if (!fullScreen_) {
    const QRect scr = screen() ? screen()->geometry() : QRect(0, 0, 1920, 1080);
    // Position and font size are saved before the geometry and the font change below. fullScreen_
    // must also be set before setLabelFont(), whose relayout() depends on it.
    normalPos_ = pos();
    fullScreen_ = true;
    oldfontsize = fontSize();
    // Sizes are tried on a copy of the font, so the label itself changes once, at the end.
    QFont probe = label_->font();
    const int size = fullScreenFontSize(
        [&probe](int pt) {
          probe.setPointSize(pt);
          return QFontMetrics(probe).height();
        },
        scr.height());
    setBackground(this, Qt::black);
    setBackground(panel_, Qt::black);
    setGlyphColour(QColor(200, 200, 200));  // the buttons stay findable on black
    setGeometry(scr);
    // showFullScreen() would also show a hidden window, so it is called only when the window is
    // visible.
    if (isVisible()) showFullScreen();
    setLabelFont(size);
    return;
  }
  fullScreen_ = false;
  const QColor face = QApplication::palette().color(QPalette::Window);
  setBackground(this, face);
  setBackground(panel_, face);
  setGlyphColour(QApplication::palette().color(QPalette::ButtonText));
  if (isVisible()) showNormal();
  // fullScreen_ is false by now, so the relayout() in here shrinks the window to its contents; the
  // saved position is restored after that.
  setLabelFont(oldfontsize);
  move(normalPos_);
}

// --- pointer ------------------------------------------------------------------------------

bool TForm14::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // stopBell() acts as well as answers, so it is asked only for a press; otherwise moving the
  // pointer would silence the bell.
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  // While the overtime bell rings, the first click anywhere on the timer only stops it.
  if (press && timer_.stopBell()) {
    swallowRelease_ = true;
    return true;
  }
  // The release belonging to the press that stopped the bell is dropped too, so nothing else
  // reacts to half a click.
  if (type == QEvent::MouseButtonRelease && swallowRelease_) {
    swallowRelease_ = false;
    return true;
  }
  if (watched == this || watched == label_) return pointerEvent(watched, event);
  return QWidget::eventFilter(watched, event);
}

bool TForm14::pointerEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Only mouse events get past this test, which makes the cast below valid.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return false;
  }
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint global = me->globalPosition().toPoint();
  if (type == QEvent::MouseMove) {
    // Global coordinates are used because the window moves under the pointer, which would shift
    // local ones.
    if (down_ && !fullScreen_) move(pos() + (global - lastGlobal_));
    lastGlobal_ = global;
    return down_;
  }
  if (me->button() != Qt::LeftButton) return false;
  if (type == QEvent::MouseButtonRelease) {
    if (!down_) return false;
    down_ = false;
    const QPoint d = global - pressGlobal_;
    // Only the end points count, not the path: a release 4 across and 5 down from the press
    // toggles the pause, one 5 across does not.
    if (isTimerClick(d.x(), d.y())) togglePause();
    return true;
  }
  // A double-click's second press counts as a press too, so that the pair of clicks leaves
  // the pause as it was.
  down_ = true;
  pressGlobal_ = lastGlobal_ = global;
  if (type == QEvent::MouseButtonDblClick) {
    if (watched == label_) {
      const TimerColours c = randomLabelColours(random_);
      // sync() applies the text colour. The label now has a background of its own and no longer
      // follows the window's.
      normalColour_ = toQColor(c.text);
      setBackground(label_, toQColor(c.back));
      sync();
    } else {
      toggleFullScreen();
    }
  }
  // Ends the event here, so a press on the label is not passed on to the window and handled twice.
  return true;
}

void TForm14::showEvent(QShowEvent* event) {
  // The first opening starts the count: a timer nobody opened never rings in a lesson.
  timer_.open();
  // Runs after open(), so that it sees the count started and starts the QTimer; the window no
  // longer counts as hidden, so the label is brought up to date as well.
  sync();
  QWidget::showEvent(event);
  emit shownChanged(true);
}

// The count is left alone: a window hidden without closeTimer() goes on counting and can still
// ring.
void TForm14::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  emit shownChanged(false);
}

}  // namespace tools
