#include "app/ui/shutdown_countdown.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TForm16::TForm16(platform::Platform& platform, std::function<void()> cancelShutdown,
                 QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      cancelShutdown_(std::move(cancelShutdown)) {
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
  --n;
  number_->setText(QString::number(n));
  if (n >= 1) return;
  timer_.stop();
  platform_.shutdownNow([self = QPointer<TForm16>(this)](const common::IoResult& result) {
    if (result.ok || !self) return;
    // The countdown must not sit at 0 with the bar stopped: say so and go back to work.
    QMessageBox::warning(self, "关机倒计时", QString::fromStdString(result.error));
    self->reject();
  });
}

void TForm16::cancel() {
  n = 60;
  if (cancelShutdown_) cancelShutdown_();
  reject();
}

}  // namespace app
