#pragma once
// What the exam countdown's windows share for one run, without widgets: the settings in use
// (countdown.ini as read at the widget's last showing), the current slogan list, the day count,
// the colour cycle, the picture folders' photo lists, and the wallpaper's renewal. Owned by
// ExamCountdownWindows, which hands it to the widget, the full-screen show and the settings
// dialog; each command says what it changed, and the windows show it.
#include <memory>
#include <string>

#include "common/date_time.h"
#include "common/folder_access.h"
#include "common/time_limited_work.h"
#include "examcountdown/countdown_settings.h"
#include "examcountdown/exam_calendar.h"
#include "examcountdown/photo_folders.h"
#include "examcountdown/slogans.h"
#include "examcountdown/widget_rules.h"

namespace examcountdown {

class CountdownSession {
 public:
  CountdownSession(std::shared_ptr<common::FolderAccess> folders,
                   common::TimeLimitedWork::Post post);

  // --- what the widget shows and the show and the wallpaper read ----------------------------
  CountdownSettings& settings() { return settings_; }
  const CountdownSettings& settings() const { return settings_; }
  // The current list; its index is `sloganindex`.
  SloganDeck& slogans() { return slogans_; }
  const SloganDeck& slogans() const { return slogans_; }
  // fontrcolor, fontgcolor, fontbcolor and the steps dr, dg, db.
  ColourCycle& cycle() { return cycle_; }
  const ColourCycle& cycle() const { return cycle_; }
  // The photo lists of the picture folders.
  PhotoFolders& photoFolders() { return photoFolders_; }

  // Counts the days to the exam at `now` (`datenum`); an exam day gone by moves the count to
  // the next year, which the settings then hold (`examyear`). Returns the new count.
  int countDays(const common::DateTime& now);
  int datenum() const { return datenum_; }
  const Day& examdate() const { return examdate_; }

  // `fcutting`: a wallpaper is being composed from what the widget shows.
  bool cutting() const { return cutting_; }
  void setCutting(bool on) { cutting_ = on; }

  // --- the wallpaper's renewal ------------------------------------------------------------
  // Renewal is wanted with the embedding on (`fautowallpaper`), the bar's countdown switch on,
  // no pause and the program not ending.
  bool renewalWanted(bool countdownSwitch) const;
  // "恢复桌面壁纸": no renewal until the teacher asks for the countdown wallpaper again. Any
  // picture being composed is no longer set.
  void pauseRenewal();
  bool renewalPaused() const { return paused_; }
  // The teacher asks for the countdown wallpaper: true when this ends a pause (the timer is
  // armed again).
  bool resumeRenewal();
  // The program ends: nothing is composed or set after this. False when it had ended already.
  bool closeDown();
  bool closedDown() const { return closedDown_; }

  // A picture asked for while another is composed is composed after it (with a slogan drawn
  // when any of the requests wanted one). True when composing may start now.
  bool startComposing(bool drawSlogan);
  bool composing() const { return composing_; }
  // The generation a picture starts with; it is set only while that generation is current.
  int generation() const { return generation_; }
  // No picture being composed is set any more, and none waiting is composed.
  void dropPending();
  struct Composed {
    bool wanted = false;      // still the current generation: the picture is set
    bool again = false;       // another picture was asked for meanwhile
    bool againDraws = false;  // with a slogan drawn
  };
  Composed finishComposing(int generation);
  // The first wallpaper problem of the run is told; later ones are not. True the first time.
  bool firstProblem();

  // The widget was hidden when the idle show began, and comes back when the show closes.
  void setWidgetHiddenByIdle(bool hidden) { widgetHiddenByIdle_ = hidden; }
  // True once after the widget was hidden by the idle show.
  bool takeWidgetHiddenByIdle();

 private:
  CountdownSettings settings_ = kCountdownTable.defaults();
  SloganDeck slogans_;
  ColourCycle cycle_;
  PhotoFolders photoFolders_;
  int datenum_ = 0;
  Day examdate_;
  bool cutting_ = false;

  bool paused_ = false;
  bool closedDown_ = false;
  bool composing_ = false;
  bool composeAgain_ = false;
  bool againDraws_ = false;
  bool problemTold_ = false;
  bool widgetHiddenByIdle_ = false;
  int generation_ = 0;
};

}  // namespace examcountdown
