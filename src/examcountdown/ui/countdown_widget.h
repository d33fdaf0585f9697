#pragma once
// Tform101, the countdown widget: a small borderless window with the heading ("距中考仅有"),
// the day count with its shadow, the unit, an optional clock, and a strip of scrolling
// slogans; or the one-line layout with the countdown and the slogans side by side. It shows
// the session's settings (countdown.ini), day count, colours and current slogan list, which the
// full-screen show and the wallpaper read too.
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>

#include "examcountdown/board.h"
#include "examcountdown/countdown_session.h"
#include "examcountdown/countdown_settings.h"
#include "examcountdown/exam_calendar.h"
#include "examcountdown/photo_folders.h"
#include "examcountdown/slogans.h"
#include "examcountdown/ui/bar_link.h"
#include "examcountdown/ui/due_timer.h"
#include "examcountdown/ui/hub.h"
#include "examcountdown/ui/scrolling_text.h"
#include "examcountdown/widget_rules.h"
#include "session/context.h"

namespace examcountdown {

inline const QString kInitialSlogan =
    "卧薪尝胆奋战百日瞄准重点高中；破釜沉舟吃苦三月当圆升学好梦。";

class Tform101 : public QWidget {
  Q_OBJECT

 public:
  Tform101(session::Context& ctx, CountdownSession& session, BarLink& bar, Hub& hub);
  ~Tform101() override;

  // The settings, slogans, day count, colours and photo lists it shows.
  CountdownSession& session() { return session_; }

  // --- steps -------------------------------------------------------------------------------
  // Reads countdown.ini, the own wallpaper, the colours and the slogans; then refresh. Runs at
  // every show, and when the wallpaper or the bar ask for it.
  void runShowSteps();
  // Applies the fields: timers, fonts, colours, day count, layout, place on the screen.
  void refresh();
  // The show steps have run at least once (the settings were read).
  bool shownOnce() const { return firstShowDone_; }

  // --- slogans -----------------------------------------------------------------------------
  // Loads the current category's file as the current list.
  void loadCurrentCategory();
  // A category chosen in the menu or the dialog: its list becomes current (not written).
  void chooseCategory(int category);
  // A random slogan with its left edge at half the strip; nothing on an empty list.
  bool randomSlogan();
  // "下一条标语" and "上一条标语" (then the wallpaper is renewed when embedded).
  void nextSlogan();
  void previousSlogan();
  // A slogan chosen from a slogan menu: shown from the right edge or centred.
  void chooseSlogan(int index, const QString& text);
  QString sloganText() const { return strip_->text(); }
  void setSloganText(const QString& text);

  // --- what the show and the wallpaper read ---------------------------------------------
  QString headingText() const { return heading_->text(); }
  QFont headingFont() const { return heading_->font(); }
  QFont sloganFont() const { return sloganFont_; }
  void setSloganFontStyle(const QFont& font);
  // What a board of `screen` (the show, the wallpaper) takes from the widget, the bar and the
  // clock; while a wallpaper is composed (`fcutting`) its clock stays off.
  BoardInputs boardInputs(QSize screen) const;
  BoardColours colours() const { return boardColours(session_.settings(), session_.cycle()); }

  // --- idle check --------------------------------------------------------------------------
  // Runs the idle check exactly when `fsaveenergy` and the bar's countdown switch are on.
  void startIdleCheckIfWanted();
  void stopIdleCheck() { idleTimer_.stop(); }
  bool idleCheckRunning() const { return idleTimer_.isActive(); }
  // The show starts once nobody has touched keyboard or mouse for `waittime` minutes and no
  // other program has held the screen for as long (IdleWatch).
  void idleCheckTick();

  // --- parts, for the dialog and tests ---------------------------------------------------
  QMenu* menu() { return &menu_; }
  QMenu* sloganMenu(int category) { return sloganMenus_[static_cast<size_t>(category - 1)]; }
  int sloganMenusBuilt() const { return menusBuilt_; }
  ScrollingText* strip() { return strip_; }
  ScrollingText* oneLineLabel() { return oneLine_; }
  QWidget* oneLinePanel() { return oneLinePanel_; }
  QLabel* heading() { return heading_; }
  QLabel* dayCount() { return day_; }
  QLabel* unit() { return unit_; }
  QLabel* clock() { return clock_; }
  QPushButton* menuButton() { return menuButton_; }
  QTimer& scrollTimer() { return scrollTimer_; }
  DueTimer& sloganTimer() { return sloganTimer_; }
  QTimer& colourTimer() { return colourTimer_; }
  QTimer& clockTimer() { return clockTimer_; }
  QTimer& oneByOneTimer() { return oneByOneTimer_; }
  QTimer& dayTimer() { return dayTimer_; }
  void scrollTick();
  void colourTick();
  void clockTick();
  void dayTick();
  QAction* action(const QString& caption) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  CountdownSettings& settings() { return session_.settings(); }
  void buildMenu();
  void buildSloganMenus();
  void applyColours();
  void applyTimers();
  void layoutMultiLine();
  void layoutOneLine();
  void fitToContents();
  void keepOnScreen();
  QRect screenRect() const;
  void showSloganAtHalf(const std::string& slogan);
  void checkPicdir();

  session::Context& ctx_;
  CountdownSession& session_;
  BarLink& bar_;
  std::string picdirMissing_;  // the stored picture folder last found missing
  Hub& hub_;
  QLabel* heading_;
  QLabel* shadow_;
  QLabel* day_;
  QLabel* unit_;
  QLabel* clock_;
  QWidget* oneLinePanel_;
  ScrollingText* oneLine_;
  ScrollingText* strip_;
  QPushButton* menuButton_;
  QPushButton* closeButton_;
  QPushButton* settingsButton_;
  QPushButton* changeButton_;
  QMenu menu_;
  QMenu categoryMenu_;
  std::array<QMenu*, 5> sloganMenus_{};
  QList<QAction*> sloganOnlyActions_;
  QFont sloganFont_;
  bool firstShowDone_ = false;
  int menusBuilt_ = 0;
  QDate lastDay_;

  // Set up again at every refresh: a new slogan or the hourly refresh that is due is kept.
  DueTimer hourlyTimer_, sloganTimer_;
  QTimer scrollTimer_, colourTimer_, colourStepTimer_, clockTimer_, idleTimer_, oneByOneTimer_,
      dayTimer_;
  IdleWatch idleWatch_;

  // Dragging by the background, the heading, the day count, the strip or the one-line label.
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace examcountdown
