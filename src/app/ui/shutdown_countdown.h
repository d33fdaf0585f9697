#pragma once
// TForm16: the sixty-second countdown before the timed shutdown, with "取消关机". An ordinary
// top-level window: whoever opens it goes on working while it counts.
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "common/io_result.h"
#include "session/ui/prompts.h"

namespace app {

class TForm16 : public QDialog {
  Q_OBJECT
 public:
  // Asks the system to power off and reports, later, whether it agreed.
  using PowerOff = std::function<void(std::function<void(common::IoResult)> done)>;
  TForm16(PowerOff powerOff, session::Prompts& prompts, QWidget* parent = nullptr);

  int secondsLeft() const { return n_; }
  void setSecondsLeft(int seconds) { n_ = seconds; }
  QString numberText() const { return number_->text(); }
  void tick();
  // "取消关机", the window's close button and Escape all cancel the shutdown.
  void cancel();

 signals:
  // The countdown is over: cancelled by the teacher, or the power-off was refused.
  void ended(bool cancelled);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void finish(bool cancelled);

  PowerOff powerOff_;
  int n_ = 60;  // seconds left
  session::Prompts& prompts_;
  QLabel* number_;
  QTimer timer_;
  bool done_ = false;
  bool poweringOff_ = false;
};

}  // namespace app
