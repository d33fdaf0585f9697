#pragma once
// TForm10: the roll-call display — the large borderless window in the middle of the screen that
// rolls names (or student numbers, or seats), stops on a click or after 5 s, flashes the
// result and offers a rating for a single drawn student. The draw is the roll-call session's;
// this window owns the three timers and the controls.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "rollcall/draw_session.h"
#include "rollcall/rollcall_session.h"
#include "session/ui/window_drag.h"

namespace rollcall {

class TForm7;

class TForm10 : public QWidget {
  Q_OBJECT
 public:
  TForm10(TForm7& panel, RollCallSession& session, common::RandomSource& random);

  // What the panel calls.
  void showAndStart();
  void hideDisplay();
  void setCount(int count);

  // Display state.
  std::vector<std::string> dianmingstr() const { return session_.result(); }
  int nflash() const { return flash_.left; }
  // The call-count line belongs to the result shown (`flabel2visible`).
  bool flabel2visible() const { return flabel2visible_; }
  bool rolling() const { return Timer1_.isActive(); }

  // Timer handlers, callable from tests.
  void Timer1Timer();  // rolling, 200 ms
  void Timer2Timer();  // flash, 800 ms
  void Timer3Timer();  // auto-stop, 5000 ms
  void clickResult();  // a release within 9 pixels of the press
  void rateClick(Rating rating);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct Palette;
  void paint(const Palette& p);
  void centre();
  void stopAndRecord(const StopOutcome& outcome);
  void applyColours(ColourVariant variant);
  void showErrors(const std::vector<std::string>& errors);

  TForm7& panel_;
  RollCallSession& session_;
  common::RandomSource& random_;
  FlashSequence flash_;
  bool flabel2visible_ = false;
  session::WindowDrag drag_{this};
  QTimer Timer1_{this}, Timer2_{this}, Timer3_{this};
  QFrame* frame_ = nullptr;
  QLabel* Label1_ = nullptr;  // the result
  QLabel* Label2_ = nullptr;  // the call-count line
  QWidget* ratingPanel_ = nullptr;
  QRadioButton *goodButton_ = nullptr, *mediumButton_ = nullptr, *poorButton_ = nullptr;
  QPushButton* closeButton_ = nullptr;
};

}  // namespace rollcall
