#pragma once
// TForm14: the classroom countdown timer. Large minutes and seconds counted down once a second,
// buttons for one and ten minutes more or less, font size, full screen and the function panel,
// a menu, pause by a click, colours by a double-click, and the bell at zero. Made once and
// kept; it stands at its full time until first shown, counts from that opening (shown or
// hidden again later), and "关闭" only stops and hides it.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>

#include "common/random.h"
#include "platform/roles.h"
#include "tools/countdown_timer.h"

namespace tools {

class TForm14 : public QWidget {
  Q_OBJECT
 public:
  // `timer`: the count it shows and drives (its owner keeps it); `bellSound`: the wave file
  // rung at zero.
  TForm14(CountdownTimer& timer, platform::Sound& sound, common::RandomSource& random,
          std::filesystem::path bellSound);
  ~TForm14() override;

  // The count timer (1 s, from the first opening) and the blink timer (1 s, while the count is
  // off after it started).
  void Timer1Timer();
  void Timer2Timer();
  bool countTimerOn() const { return timer1_.isActive(); }
  bool blinkTimerOn() const { return timer2_.isActive(); }

  // --- commands of the buttons and the menu ----------------------------------------------
  void addMinutes(int minutes);
  void subtractMinutes(int minutes);
  void togglePause();
  void toggleFullScreen();
  void togglePanel();
  void toggleShowSeconds();
  void setCountOvertime(bool on);
  void changeColours();
  void growFont();
  void shrinkFont();
  // "关闭" and "×": both timers stop and the window hides.
  void closeTimer();

  const CountdownTimer& timer() const { return timer_; }
  int timeremain() const { return timer_.timeremain(); }
  int fontSize() const { return label_->font().pointSize(); }
  // The label's size before full screen, given back after it.
  int fontSizeBeforeFullScreen() const { return oldfontsize; }
  bool fullScreenOn() const { return fullScreen_; }
  QColor normalColour() const { return normalColour_; }

  QLabel* timeLabel() const { return label_; }
  QWidget* functionPanel() const { return panel_; }
  QWidget* smallPanel() const { return smallPanel_; }
  QMenu* menu() const { return menu_; }
  // The menu item with this text, or the button with this hint (nullptr when none).
  QAction* action(const QString& text) const;
  QToolButton* button(const QString& hint) const;

 signals:
  // Shown or hidden: the bar's "倒计时" check mark follows.
  void shownChanged(bool shown);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  QToolButton* addButton(QWidget* parent, const QString& text, const QString& hint,
                         std::function<void()> command);
  // Carries the rule's state to the timers, the label's text and colour.
  void sync();
  void relayout();
  void updateFontActions();
  void setLabelFont(int size);
  void setGlyphColour(const QColor& colour);
  // `again`: the overtime bell repeating; it waits for the previous ring to end.
  void ring(bool again);
  // A press, move, release or double-click on the label or the window's background.
  bool pointerEvent(QObject* watched, QEvent* event);

  CountdownTimer& timer_;
  platform::Sound& sound_;
  common::RandomSource& random_;
  std::filesystem::path bellSound_;
  int oldfontsize = 0;
  QTimer timer1_, timer2_;
  QLabel* label_ = nullptr;
  QWidget* panel_ = nullptr;
  QWidget* smallPanel_ = nullptr;
  QMenu* menu_ = nullptr;
  std::map<QString, QToolButton*> buttons_;
  QColor normalColour_{255, 0, 0};
  QColor shownColour_;
  bool fullScreen_ = false;
  QPoint normalPos_;
  // Pointer state: the drag and the press for the click test.
  bool down_ = false;
  bool swallowRelease_ = false;
  QPoint pressGlobal_, lastGlobal_;
  bool bellPlaying_ = false;
  int bellWaited_ = 0;  // overtime seconds the repeating bell has waited for the last ring
};

}  // namespace tools
