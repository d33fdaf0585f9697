/*
 * Opens and folds a small two-label panel by changing its height on timers. hoverOpen starts
 * openTick, which grows the window; when closeDelay_ runs out, closeTick shrinks it step by step
 * and ends in foldNow once no height would be left. The text can change at any stage, since
 * setTexts keeps the current height.
 */
#include "app/ui/lesson_hint_window.h"

#include <QVBoxLayout>

namespace app {

TForm6::TForm6(const QString& fontFace)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool) {
  setObjectName("TForm6");
  setAttribute(Qt::WA_ShowWithoutActivating);
  // 4-pixel money-green border around a sky-blue panel.
  setStyleSheet("TForm6 { background: rgb(192,220,192); }");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  panel_ = new QWidget(this);
  panel_->setObjectName("panel");
  panel_->setStyleSheet("#panel { background: rgb(166,202,240); } QLabel { color: black; }");
  panel_->setAttribute(Qt::WA_StyledBackground);
  setAttribute(Qt::WA_StyledBackground);
  outer->addWidget(panel_);
  auto* inner = new QVBoxLayout(panel_);
  heading_ = new QLabel("今日课程", panel_);
  QFont f = heading_->font();
  if (!fontFace.isEmpty()) f.setFamily(fontFace);
  f.setBold(true);
  heading_->setFont(f);
  body_ = new QLabel(panel_);
  inner->addWidget(heading_);
  inner->addWidget(body_);

  open_.setInterval(20);
  connect(&open_, &QTimer::timeout, this, &TForm6::openTick);
  close_.setInterval(20);
  connect(&close_, &QTimer::timeout, this, &TForm6::closeTick);
  closeDelay_.setInterval(2000);
  closeDelay_.setSingleShot(true);
  connect(&closeDelay_, &QTimer::timeout, this, [this] { close_.start(); });
  closeDelay_.start();
  resize(sizeHint().width(), 0);
}

void TForm6::setTexts(const QString& heading, const QString& body) {
  heading_->setText(QString(heading).replace('\r', '\n'));
  body_->setText(QString(body).replace('\r', '\n'));
  resize(sizeHint().width(), height());
}

int TForm6::fullHeight() const { return sizeHint().height(); }

// Each call restarts the two-second wait and stops a fold in progress, so a moving pointer turns a
// closing panel round.
void TForm6::hoverOpen() {
  open_.start();
  close_.stop();
  closeDelay_.start();
}

void TForm6::openTick() {
  show();
  if (height() < fullHeight()) {
    // Capped at the full height: from 99 of 100 pixels the step goes to 100, not 101.
    resize(width(), std::min(height() + 2, fullHeight()));
  } else {
    open_.stop();
    closeDelay_.start();
  }
}

// open_ has to stop too, as its next tick would show the window again.
void TForm6::foldNow() {
  resize(width(), 0);
  hide();
  open_.stop();
  close_.stop();
  closeDelay_.stop();
}

// At 3 pixels or less the step would leave nothing, so the panel folds instead.
void TForm6::closeTick() {
  const int h = height() - 3;
  if (h <= 0) {
    foldNow();
    return;
  }
  resize(width(), h);
}

}  // namespace app
