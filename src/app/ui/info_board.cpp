/*
 * Moves a black board of labels in and out over the top screen edge. popUp starts a 20 ms timer
 * that lowers it pixel by pixel, startSlideUp another that raises it, and a move by one cancels
 * the other. After sliding up, the window is still shown, merely parked above the edge. Pointer
 * movement and a long timer both call clearHint_, which must hold a function.
 */
#include "app/ui/info_board.h"

#include <QLocale>
#include <QVBoxLayout>

namespace app {
namespace {

QLabel* makeLabel(QWidget* parent, const QString& text, const char* color, const QString& face) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QString("color: %1; background: black;").arg(color));
  if (!face.isEmpty()) {
    QFont f = l->font();
    f.setFamily(face);
    l->setFont(f);
  }
  // Labels cover most of the board, and moves without a pressed button reach mouseMoveEvent
  // through them only if they track the mouse too.
  l->setMouseTracking(true);
  return l;
}

}  // namespace

Tinfoform::Tinfoform(const session::Clock& clock, const QString& fontFace, const QString& greeting,
                     const QString& startLine, std::function<void()> clearHint)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      clock_(clock),
      clearHint_(std::move(clearHint)) {
  setObjectName("Tinfoform");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  setStyleSheet("background: black;");
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(makeLabel(this, "现在时间：", "red", fontFace));
  labelTime_ = makeLabel(this, {}, "white", fontFace);
  layout->addWidget(labelTime_);
  greeting_ = makeLabel(this, greeting, "white", fontFace);
  layout->addWidget(greeting_);
  labelMessage_ = makeLabel(this, "没有消息", "red", fontFace);
  layout->addWidget(labelMessage_);
  layout->addWidget(makeLabel(this, startLine, "white", fontFace));
  layout->addWidget(makeLabel(this, "小秘密：鼠标移到此窗口，我便不会出来打扰你了。", "gray", {}));

  showTime();
  // The clock only runs while the board is on screen: an idle bar must not wake every second.
  clockTimer_.setInterval(1000);
  connect(&clockTimer_, &QTimer::timeout, this, &Tinfoform::showTime);
  slideDown_.setInterval(20);
  connect(&slideDown_, &QTimer::timeout, this, &Tinfoform::slideDownTick);
  slideUp_.setInterval(20);
  connect(&slideUp_, &QTimer::timeout, this, &Tinfoform::slideUpTick);
  // 1,000,000 ms is 1000 s, so clearHint_ runs about every 16 min 40 s.
  longTimer_.setInterval(1'000'000);
  connect(&longTimer_, &QTimer::timeout, this, [this] { clearHint_(); });
  longTimer_.start();
  adjustSize();
  move(0, -height());
}

void Tinfoform::setGreeting(const QString& greeting) {
  greeting_->setText(greeting);
  adjustSize();
}

void Tinfoform::showTime() {
  labelTime_->setText(QLocale::system().toString(clock_.nowQt().time(), QLocale::LongFormat));
}

void Tinfoform::showEvent(QShowEvent* e) {
  showTime();
  clockTimer_.start();
  QWidget::showEvent(e);
}

void Tinfoform::setMessage(const QString& message) {
  labelMessage_->setText(message);
  adjustSize();
}

void Tinfoform::popUp() {
  move(0, 209);
  show();
  raise();
  move(0, -height());
  // The tick that pops the board has just started the slide-up too; the new pop-up wins, so
  // the board comes down for the rest of this tick and goes up from the next one.
  slideUp_.stop();
  slideDown_.start();
  // On later pop-ups the window is already shown, so no showEvent comes to refresh and restart the
  // clock that slideUpTick stopped.
  showTime();
  clockTimer_.start();
}

void Tinfoform::startSlideUp() { slideUp_.start(); }

// A 200-pixel board starts at y = -200 and reaches 0 after 200 moves, about 4 s.
void Tinfoform::slideDownTick() {
  if (y() >= 0) {
    slideDown_.stop();
    return;
  }
  move(x(), y() + 1);
  slideUp_.stop();
}

// Goes one pixel beyond the starting place: with height 200 it still moves at y = -200 and stops
// on the tick after reaching -201, where mouseMoveEvent parks it too.
void Tinfoform::slideUpTick() {
  if (y() < -height()) {
    slideUp_.stop();
    clockTimer_.stop();  // above the screen: nobody reads the clock
    return;
  }
  move(x(), y() - 1);
  slideDown_.stop();
}

void Tinfoform::mouseMoveEvent(QMouseEvent* e) {
  slideDown_.stop();
  slideUp_.stop();
  move(x(), -height() - 1);
  clearHint_();
  QWidget::mouseMoveEvent(e);
}

// Parks the board, so that hiding it in mid-slide does not leave it partly down for the next show.
void Tinfoform::hideEvent(QHideEvent* e) {
  clockTimer_.stop();
  move(x(), -height());
  slideDown_.stop();
  slideUp_.stop();
  QWidget::hideEvent(e);
}

}  // namespace app
