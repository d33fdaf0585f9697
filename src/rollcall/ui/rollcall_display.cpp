/*
 * Rolls draws from the session in a large window, stops them, flashes the result and can offer a
 * rating. showAndStart starts the rolling timer, and each tick asks the session for a draw until a
 * click or the auto-stop timer ends it. Both ways lead through stopAndRecord, which starts the
 * flashing timer; the last flash step leaves the result standing and may bring up the rating
 * buttons. An active Timer1_ is what tells rolling from stopped, so code that starts or stops a
 * roll has to keep the three timers in step.
 */
#include "rollcall/ui/rollcall_display.h"

#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "rollcall/panel_rules.h"
#include "rollcall/ui/named_widget.h"
#include "rollcall/ui/rollcall_panel.h"
#include "session/edge_dock.h"
#include "session/ui/screen_geometry.h"
#include "qtcommon/utf8_text.h"

namespace rollcall {

namespace {

using qtcommon::qs;

QString rgb(common::Color c) {
  return QString("rgb(%1,%2,%3)")
      .arg(common::colorRed(c))
      .arg(common::colorGreen(c))
      .arg(common::colorBlue(c));
}

}  // namespace

// Colours as style sheet text. The defaults dress the window until applyColours paints a drawn set
// over them.
struct TForm10::Palette {
  QString resultText = "rgb(196,199,244)", resultBack = "navy", countText = "yellow",
          countBack = "navy", frame = "green", window = "teal";
};

// Replaces all the style sheets at once. The selectors by object name keep the window's and the
// frame's background from spreading to the child widgets.
void TForm10::paint(const Palette& p) {
  setStyleSheet(QString("QWidget#TForm10 { background-color: %1; }").arg(p.window));
  frame_->setStyleSheet(
      QString("QFrame#frame { border: 6px inset %1; background-color: %1; }").arg(p.frame));
  Label1_->setStyleSheet(
      QString("color: %1; background-color: %2;").arg(p.resultText, p.resultBack));
  Label2_->setStyleSheet(
      QString("color: %1; background-color: %2;").arg(p.countText, p.countBack));
  ratingPanel_->setStyleSheet(QString("QWidget#ratingPanel { background-color: %2; } "
                                      "QLabel, QRadioButton { color: %1; }")
                                  .arg(p.countText, p.countBack));
}

TForm10::TForm10(TForm7& panel, RollCallSession& session, common::RandomSource& random)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      panel_(panel),
      session_(session),
      random_(random) {
  setObjectName("TForm10");
  setWindowTitle("课堂点名系统－设计：林晓岚");
  setAttribute(Qt::WA_StyledBackground);
  auto* outer = new QVBoxLayout(this);
  // The teal window shows as a thin border around the green frame.
  outer->setContentsMargins(4, 4, 4, 4);
  // The window takes its size from the layout, so showing or hiding a line resizes it and centre
  // has to run again.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  frame_ = named<QFrame>("frame", this);
  outer->addWidget(frame_);
  auto* inner = new QVBoxLayout(frame_);
  inner->setContentsMargins(11, 11, 11, 11);
  inner->setSpacing(0);

  Label1_ = named<QLabel>("Label1", "云溪二中", frame_);
  Label1_->setAlignment(Qt::AlignCenter);
  QFont f("黑体");
  f.setPixelSize(117);
  Label1_->setFont(f);
  Label1_->setToolTip("单击暂停或继续滚动");
  Label1_->setMargin(8);
  // Flashing hides the label; the window keeps its size meanwhile.
  QSizePolicy keep = Label1_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Label1_->setSizePolicy(keep);
  inner->addWidget(Label1_);

  Label2_ = named<QLabel>("Label2", frame_);
  Label2_->setAlignment(Qt::AlignCenter);
  QFont f2("微软雅黑");
  f2.setPixelSize(33);
  Label2_->setFont(f2);
  Label2_->hide();
  inner->addWidget(Label2_);

  ratingPanel_ = named<QWidget>("ratingPanel", frame_);
  ratingPanel_->setAttribute(Qt::WA_StyledBackground);
  auto* rating = new QHBoxLayout(ratingPanel_);
  rating->addWidget(new QLabel("评价", ratingPanel_));
  goodButton_ = named<QRadioButton>("goodButton", "好", ratingPanel_);
  mediumButton_ = named<QRadioButton>("mediumButton", "中", ratingPanel_);
  poorButton_ = named<QRadioButton>("poorButton", "差", ratingPanel_);
  goodButton_->setChecked(true);
  for (QRadioButton* b : {goodButton_, mediumButton_, poorButton_}) {
    QFont rf = b->font();
    rf.setPixelSize(24);
    b->setFont(rf);
    rating->addWidget(b);
  }
  rating->addStretch();
  closeButton_ = named<QPushButton>("closeButton", "×", ratingPanel_);
  closeButton_->setStyleSheet("color: red; font-weight: bold;");
  closeButton_->setFixedWidth(36);
  rating->addWidget(closeButton_);
  ratingPanel_->hide();
  inner->addWidget(ratingPanel_);

  // Comes after the controls are made, because paint uses the frame, both labels and the rating
  // panel.
  paint(Palette{});

  connect(goodButton_, &QRadioButton::clicked, this, [this] { rateClick(Rating::Good); });
  connect(mediumButton_, &QRadioButton::clicked, this, [this] { rateClick(Rating::Medium); });
  connect(poorButton_, &QRadioButton::clicked, this, [this] { rateClick(Rating::Poor); });
  // Closing goes through the panel rather than hideDisplay, so that the start button's caption and
  // the panel's own timers change along with the display.
  connect(closeButton_, &QPushButton::clicked, this, [this] { panel_.hideAction(); });
  Label1_->installEventFilter(this);
  Label2_->installEventFilter(this);

  Timer1_.setObjectName("Timer1");
  Timer2_.setObjectName("Timer2");
  Timer3_.setObjectName("Timer3");
  Timer1_.setInterval(200);
  Timer2_.setInterval(800);
  Timer3_.setInterval(5000);
  connect(&Timer1_, &QTimer::timeout, this, &TForm10::Timer1Timer);
  connect(&Timer2_, &QTimer::timeout, this, &TForm10::Timer2Timer);
  connect(&Timer3_, &QTimer::timeout, this, &TForm10::Timer3Timer);
}

// The size is settled first, since the position is worked out from it: on a screen 1920 wide
// starting at 0, a window 800 wide goes to x = 560.
void TForm10::centre() {
  adjustSize();
  // In the middle of the screen that holds the panel.
  const QRect s = session::screenRectOf(&panel_);
  move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
}

void TForm10::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  centre();
}

void TForm10::applyColours(ColourVariant variant) {
  const DisplayColours c = autoColours(random_, variant);
  Palette p;
  p.resultText = rgb(c.resultText);
  p.resultBack = rgb(c.resultBackground);
  p.countText = rgb(c.countText);
  p.countBack = rgb(c.countBackground);
  p.frame = rgb(c.frame);
  p.window = rgb(c.window);
  paint(p);
}

void TForm10::showAndStart() {
  show();
  raise();
  centre();
  // Stopping before starting gives the first name a full 200 ms. Timer2_ is stopped as well, since
  // flashing left from an earlier result would blink the label during the new roll.
  Timer1_.stop();
  Timer1_.start();
  Timer2_.stop();
  if (panel_.autoColour()) applyColours(ColourVariant::Start);
  if (session_.drawOptions().autoStop) Timer3_.start(5000);
}

void TForm10::hideDisplay() {
  hide();
  Timer1_.stop();
  Timer2_.stop();
  Timer3_.stop();
}

// The more results are drawn at once, the more text the label has to hold, so the font size is
// chosen from the count and the window is centred again.
void TForm10::setCount(int count) {
  QFont f = Label1_->font();
  f.setPointSize(resultFontPoints(count));
  Label1_->setFont(f);
  centre();
}

void TForm10::Timer1Timer() {
  Label2_->hide();
  ratingPanel_->hide();
  const Draw& draw = session_.tick();
  // With nothing to draw, the start button is disabled and the display hides, which also stops
  // this timer.
  if (draw.emptyPool) {
    panel_.disableStart();
    hideDisplay();
    return;
  }
  // The session's carriage returns become line feeds, which the label shows as line breaks.
  Label1_->setText(qs(session_.resultText()).replace('\r', '\n'));
  centre();
}

void TForm10::Timer3Timer() {
  // Returns before the timer is stopped, so while the panel is hidden the auto-stop is tried again
  // 5 s later.
  if (!panel_.isVisible()) return;
  Timer3_.stop();
  // Rolling ends before the session is asked for its outcome, so no further tick can replace the
  // draw in between.
  if (session_.drawOptions().autoStop) {
    Timer1_.stop();
    ratingPanel_->hide();
  }
  const StopOutcome out = session_.autoStop(panel_.diskRoot(), panel_.moment());
  // A designated result can differ from the last one rolled, so the label is set again from the
  // session.
  if (out.designation && out.designation->kind == Designation::Kind::Chosen) {
    Label1_->setText(qs(session_.resultText()));
  }
  stopAndRecord(out);
}

void TForm10::clickResult() {
  // The same click has two meanings: it stops a running roll, or starts a new one over a standing
  // or still flashing result.
  if (Timer1_.isActive()) {
    stopAndRecord(session_.stop(panel_.moment()));
    return;
  }
  // Restart.
  if (panel_.autoColour()) applyColours(ColourVariant::Restart);
  // Flashing may have left the label hidden, so it is shown before the names roll again.
  Label1_->show();
  Label2_->hide();
  ratingPanel_->hide();
  Timer1_.start();
  Timer2_.stop();
  if (session_.drawOptions().autoStop) Timer3_.start(5000);
}

// The common end of a click and an auto-stop. It resets the flash sequence, decides whether the
// call-count line belongs to this result, and reports errors last, when the flashing is already
// set up.
void TForm10::stopAndRecord(const StopOutcome& out) {
  Timer1_.stop();
  Timer3_.stop();
  flash_.start();
  Timer2_.start();
  Label2_->hide();
  ratingPanel_->hide();
  flabel2visible_ = out.callCountLine.has_value();
  if (flabel2visible_) Label2_->setText(qs(*out.callCountLine));
  QSizePolicy keep = Label2_->sizePolicy();
  // With a call-count line, its space is kept while it blinks, so the window does not jump;
  // without one, the space is given up.
  keep.setRetainSizeWhenHidden(flabel2visible_);
  Label2_->setSizePolicy(keep);
  Label2_->setVisible(flabel2visible_);
  showErrors(out.errors);
}

void TForm10::Timer2Timer() {
  const bool more = flash_.step();
  Label1_->setVisible(flash_.visible);
  if (flabel2visible_) Label2_->setVisible(flash_.visible);
  if (more) return;
  Timer2_.stop();
  // Whatever state the last step left, the result ends visible, and so does the call-count line if
  // there is one.
  Label1_->show();
  if (flabel2visible_) Label2_->show();
  if (session_.offersRating()) {
    goodButton_->setChecked(true);
    ratingPanel_->show();
    // The panel's record editor gets the first name of the result, taken once the session has said
    // that a rating is offered.
    panel_.setEditorName(qs(session_.result().front()));
  }
  centre();
}

void TForm10::rateClick(Rating rating) {
  const RateOutcome out = session_.rate(rating);
  // The panel's editor and colours follow when the record really changed; errors are shown in
  // either case.
  if (out.recordChanged) panel_.displayRated(rating);
  showErrors(out.errors);
}

void TForm10::showErrors(const std::vector<std::string>& errors) {
  if (errors.empty()) return;
  QString text;
  for (const std::string& e : errors) text += (text.isEmpty() ? "" : "\n") + qs(e);
  panel_.prompts().message(this, text);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event) {
  // Both labels serve for dragging the window and for clicking. Mouse events end here; a release
  // counts as a click when it lies within the tolerance of the press, otherwise it was a drag.
  if (watched != Label1_ && watched != Label2_) return QWidget::eventFilter(watched, event);
  switch (drag_.handle(event)) {
    case session::WindowDrag::Step::NotMouse:
      return QWidget::eventFilter(watched, event);
    case session::WindowDrag::Step::Released: {
      const QPoint a = drag_.pressPoint(), b = drag_.releasePoint();
      if (session::isClick(a, b, kDisplayClickTolerance)) clickResult();
      return true;
    }
    default:
      return true;
  }
}

void TForm10::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) hideDisplay();
}

}  // namespace rollcall
