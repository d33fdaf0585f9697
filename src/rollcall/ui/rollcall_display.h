#pragma once
// TForm10: the roll-call display — the large borderless window in the middle of the screen that
// rolls names (or student numbers, or seats), stops on a click or after 5 s, flashes the
// result and offers a rating for a single drawn student. The draw rules live in DrawSession;
// this window owns the three timers and the controls.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

#include "rollcall/draw_session.h"
#include "session/ui/window_drag.h"

namespace rollcall {

class TForm7;

class TForm10 : public QWidget {
  Q_OBJECT
 public:
  TForm10(TForm7& panel, DrawSession& session, common::RandomSource& random);

  // What the panel calls.
  void showAndStart();
  void hideDisplay();
  void setCount(int count);

  // Display state.
  std::vector<std::string> dianmingstr() const { return session_.result(); }
  int nflash() const { return flash_.left; }
  bool flabel2visible = false;
  bool rolling() const { return Timer1.isActive(); }

  // Timer handlers, callable from tests.
  void Timer1Timer();  // rolling, 200 ms
  void Timer2Timer();  // flash, 800 ms
  void Timer3Timer();  // auto-stop, 5000 ms
  void clickResult();  // a release within 9 pixels of the press
  void rateClick(Rating rating);

  QTimer Timer1, Timer2, Timer3;
  QFrame* frame = nullptr;
  QLabel* Label1 = nullptr;  // the result
  QLabel* Label2 = nullptr;  // the call-count line
  QWidget* ratingPanel = nullptr;
  QRadioButton *goodButton = nullptr, *mediumButton = nullptr, *poorButton = nullptr;
  QPushButton* closeButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void centre();
  void stopAndRecord(const StopOutcome& outcome);
  void applyColours(ColourVariant variant);
  void showErrors(const std::vector<std::string>& errors);

  TForm7& panel_;
  DrawSession& session_;
  common::RandomSource& random_;
  FlashSequence flash_;
  session::WindowDrag drag_{this};
};

}  // namespace rollcall
