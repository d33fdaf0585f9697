#include "app/ui/shutdown_countdown.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TForm16::TForm16(PowerOff powerOff, session::Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      powerOff_(std::move(powerOff)),
      prompts_(prompts) {
  setObjectName("TForm16");
  setWindowTitle("关机倒计时");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* heading = new QLabel("关机倒计时：", this);
  heading->setStyleSheet("color: red; font-size: 20pt;");
  number_ = new QLabel("00", this);
  number_->setStyleSheet("font-size: 48pt; font-weight: bold;");
  auto* unit = new QLabel("秒", this);
  unit->setStyleSheet("font-size: 20pt;");
  row->addWidget(heading);
  row->addWidget(number_);
  row->addWidget(unit);
  layout->addLayout(row);
  layout->addWidget(new QLabel("讲台通已启用关机倒计时，如需更改，请重新设置。", this));
  auto* cancelButton = new QPushButton("取消关机", this);
  cancelButton->setObjectName("cancelButton");
  layout->addWidget(cancelButton);
  connect(cancelButton, &QPushButton::clicked, this, &TForm16::cancel);
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &TForm16::tick);
  timer_.start();
}

void TForm16::tick() {
  if (done_ || poweringOff_) return;
  --n_;
  number_->setText(QString::number(n_));
  if (n_ >= 1) return;
  timer_.stop();
  poweringOff_ = true;
  powerOff_([this](common::IoResult result) {
    poweringOff_ = false;
    if (result.ok || done_) return;  // the system is going down, or the teacher cancelled
    // The countdown must not sit at 0 with the bar stopped: say so and go back to work.
    prompts_.notice(parentWidget(), QString::fromStdString(result.error), "关机倒计时");
    finish(false);
  });
}

void TForm16::cancel() {
  if (done_) return;
  n_ = 60;
  finish(true);
}

void TForm16::finish(bool cancelled) {
  if (done_) return;
  done_ = true;
  timer_.stop();
  hide();
  emit ended(cancelled);
}

void TForm16::closeEvent(QCloseEvent* e) {
  // Closing the window is the same as "取消关机": a shutdown nobody sees coming must not go on.
  if (!done_) cancel();
  e->accept();
}

void TForm16::reject() {
  if (!done_) cancel();
  QDialog::reject();
}

}  // namespace app
