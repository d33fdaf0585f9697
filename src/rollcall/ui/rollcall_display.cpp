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

struct Palette {
  QString resultText = "rgb(196,199,244)", resultBack = "navy", countText = "yellow",
          countBack = "navy", frame = "green", window = "teal";
};

void paint(TForm10& w, const Palette& p) {
  w.setStyleSheet(QString("QWidget#TForm10 { background-color: %1; }").arg(p.window));
  w.frame->setStyleSheet(
      QString("QFrame#frame { border: 6px inset %1; background-color: %1; }").arg(p.frame));
  w.Label1->setStyleSheet(
      QString("color: %1; background-color: %2;").arg(p.resultText, p.resultBack));
  w.Label2->setStyleSheet(
      QString("color: %1; background-color: %2;").arg(p.countText, p.countBack));
  w.ratingPanel->setStyleSheet(QString("QWidget#ratingPanel { background-color: %2; } "
                                       "QLabel, QRadioButton { color: %1; }")
                                   .arg(p.countText, p.countBack));
}

}  // namespace

TForm10::TForm10(TForm7& panel, DrawSession& session, common::RandomSource& random)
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
  outer->setSizeConstraint(QLayout::SetFixedSize);
  frame = new QFrame(this);
  frame->setObjectName("frame");
  outer->addWidget(frame);
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(11, 11, 11, 11);
  inner->setSpacing(0);

  Label1 = new QLabel("云溪二中", frame);
  Label1->setAlignment(Qt::AlignCenter);
  QFont f("黑体");
  f.setPixelSize(117);
  Label1->setFont(f);
  Label1->setToolTip("单击暂停或继续滚动");
  Label1->setMargin(8);
  // Flashing hides the label; the window keeps its size meanwhile.
  QSizePolicy keep = Label1->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  Label1->setSizePolicy(keep);
  inner->addWidget(Label1);

  Label2 = new QLabel(frame);
  Label2->setAlignment(Qt::AlignCenter);
  QFont f2("微软雅黑");
  f2.setPixelSize(33);
  Label2->setFont(f2);
  Label2->hide();
  inner->addWidget(Label2);

  ratingPanel = new QWidget(frame);
  ratingPanel->setObjectName("ratingPanel");
  ratingPanel->setAttribute(Qt::WA_StyledBackground);
  auto* rating = new QHBoxLayout(ratingPanel);
  rating->addWidget(new QLabel("评价", ratingPanel));
  goodButton = new QRadioButton("好", ratingPanel);
  mediumButton = new QRadioButton("中", ratingPanel);
  poorButton = new QRadioButton("差", ratingPanel);
  goodButton->setChecked(true);
  for (QRadioButton* b : {goodButton, mediumButton, poorButton}) {
    QFont rf = b->font();
    rf.setPixelSize(24);
    b->setFont(rf);
    rating->addWidget(b);
  }
  rating->addStretch();
  closeButton = new QPushButton("×", ratingPanel);
  closeButton->setStyleSheet("color: red; font-weight: bold;");
  closeButton->setFixedWidth(36);
  rating->addWidget(closeButton);
  ratingPanel->hide();
  inner->addWidget(ratingPanel);

  paint(*this, Palette{});

  connect(goodButton, &QRadioButton::clicked, this, [this] { rateClick(Rating::Good); });
  connect(mediumButton, &QRadioButton::clicked, this, [this] { rateClick(Rating::Medium); });
  connect(poorButton, &QRadioButton::clicked, this, [this] { rateClick(Rating::Poor); });
  connect(closeButton, &QPushButton::clicked, this, [this] { panel_.hideAction(); });
  Label1->installEventFilter(this);
  Label2->installEventFilter(this);

  Timer1.setInterval(200);
  Timer2.setInterval(800);
  Timer3.setInterval(5000);
  connect(&Timer1, &QTimer::timeout, this, &TForm10::Timer1Timer);
  connect(&Timer2, &QTimer::timeout, this, &TForm10::Timer2Timer);
  connect(&Timer3, &QTimer::timeout, this, &TForm10::Timer3Timer);
}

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
  paint(*this, p);
}

void TForm10::showAndStart() {
  show();
  raise();
  centre();
  Timer1.stop();
  Timer1.start();
  Timer2.stop();
  if (panel_.autoColour()) applyColours(ColourVariant::Start);
  if (panel_.drawOptions().autoStop) Timer3.start(5000);
}

void TForm10::hideDisplay() {
  hide();
  Timer1.stop();
  Timer2.stop();
  Timer3.stop();
}

void TForm10::setCount(int count) {
  QFont f = Label1->font();
  f.setPointSize(resultFontPoints(count));
  Label1->setFont(f);
  centre();
}

void TForm10::Timer1Timer() {
  Label2->hide();
  ratingPanel->hide();
  const Draw& draw = session_.tick(panel_.drawOptions());
  if (draw.emptyPool) {
    panel_.disableStart();
    hideDisplay();
    return;
  }
  Label1->setText(qs(session_.text()).replace('\r', '\n'));
  centre();
}

void TForm10::Timer3Timer() {
  if (!panel_.isVisible()) return;
  Timer3.stop();
  const DrawOptions options = panel_.drawOptions();
  if (options.autoStop) {
    Timer1.stop();
    ratingPanel->hide();
  }
  const StopOutcome out = session_.autoStop(options, panel_.diskRoot(), panel_.moment());
  if (out.designation && out.designation->kind == Designation::Kind::Chosen) {
    Label1->setText(qs(session_.text()));
  }
  stopAndRecord(out);
}

void TForm10::clickResult() {
  if (Timer1.isActive()) {
    stopAndRecord(session_.stopAndRecord(panel_.drawOptions(), panel_.moment()));
    return;
  }
  // Restart.
  if (panel_.autoColour()) applyColours(ColourVariant::Restart);
  Label1->show();
  Label2->hide();
  ratingPanel->hide();
  Timer1.start();
  Timer2.stop();
  if (panel_.drawOptions().autoStop) Timer3.start(5000);
}

void TForm10::stopAndRecord(const StopOutcome& out) {
  Timer1.stop();
  Timer3.stop();
  flash_.start();
  Timer2.start();
  Label2->hide();
  ratingPanel->hide();
  if (!out.recordRows.empty()) panel_.recordAppended();
  flabel2visible = out.callCountLine.has_value();
  if (flabel2visible) Label2->setText(qs(*out.callCountLine));
  QSizePolicy keep = Label2->sizePolicy();
  keep.setRetainSizeWhenHidden(flabel2visible);
  Label2->setSizePolicy(keep);
  Label2->setVisible(flabel2visible);
  showErrors(out.errors);
}

void TForm10::Timer2Timer() {
  const bool more = flash_.step();
  Label1->setVisible(flash_.visible);
  if (flabel2visible) Label2->setVisible(flash_.visible);
  if (more) return;
  Timer2.stop();
  Label1->show();
  if (flabel2visible) Label2->show();
  if (session_.offersRating(panel_.drawOptions())) {
    goodButton->setChecked(true);
    ratingPanel->show();
    panel_.setEditorName(qs(session_.result().front()));
  }
  centre();
}

void TForm10::rateClick(Rating rating) {
  const RateOutcome out = session_.rate(panel_.drawOptions(), rating);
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
  if (watched != Label1 && watched != Label2) return QWidget::eventFilter(watched, event);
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
