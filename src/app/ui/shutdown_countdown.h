#pragma once
// TForm16: the sixty-second countdown before the timed shutdown, with "取消关机".
#include <QLabel>
#include <QTimer>
#include <QDialog>
#include <functional>

#include "platform/platform.h"

namespace app {

class TForm16 : public QDialog {
  Q_OBJECT
 public:
  // `cancelShutdown` runs on "取消关机" (the bar switches its timed shutdown off until the
  // settings are read again).
  TForm16(platform::Platform& platform, std::function<void()> cancelShutdown,
          QWidget* parent = nullptr);

  int n = 60;  // seconds left
  QString numberText() const { return number_->text(); }
  void tick();
  void cancel();

 private:
  platform::Platform& platform_;
  std::function<void()> cancelShutdown_;
  QLabel* number_;
  QTimer timer_;
};

}  // namespace app
