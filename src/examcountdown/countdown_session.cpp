/*
 * Holds the countdown state shared during a run and decides when a wallpaper picture may be
 * composed and whether it may still be set. A caller asks startComposing, keeps the generation()
 * its picture began with and hands it to finishComposing, which also tells whether another picture
 * is due.
 */
#include "examcountdown/countdown_session.h"

#include <utility>

namespace examcountdown {

CountdownSession::CountdownSession(std::shared_ptr<common::FolderAccess> folders,
                                   common::TimeLimitedWork::Post post)
    : photoFolders_(std::move(folders), std::move(post)) {}

int CountdownSession::countDays(const common::DateTime& now) {
  const DayCount count =
      examcountdown::countDays(settings_.examyear, settings_.exammon, settings_.examday, now);
  datenum_ = count.datenum;
  // Written back so that the next count starts from the year already reached.
  settings_.examyear = count.examyear;
  examdate_ = count.examdate;
  return datenum_;
}

bool CountdownSession::renewalWanted(bool countdownSwitch) const {
  return settings_.fautowallpaper && countdownSwitch && !paused_ && !closedDown_;
}

void CountdownSession::pauseRenewal() {
  paused_ = true;
  dropPending();
}

bool CountdownSession::resumeRenewal() { return std::exchange(paused_, false); }

bool CountdownSession::closeDown() {
  if (closedDown_) return false;
  closedDown_ = true;
  dropPending();
  return true;
}

bool CountdownSession::startComposing(bool drawSlogan) {
  if (closedDown_) return false;
  if (composing_) {
    composeAgain_ = true;
    againDraws_ = againDraws_ || drawSlogan;
    return false;
  }
  composing_ = true;
  return true;
}

// Leaves composing_ set: the running picture still comes back through finishComposing, where the
// raised generation_ makes it unwanted.
void CountdownSession::dropPending() {
  ++generation_;
  composeAgain_ = false;
  againDraws_ = false;
}

CountdownSession::Composed CountdownSession::finishComposing(int generation) {
  composing_ = false;
  cutting_ = false;
  Composed c;
  c.wanted = generation == generation_;
  // Reading clears the request, so a single picture follows however many were asked for meanwhile.
  c.again = std::exchange(composeAgain_, false);
  c.againDraws = std::exchange(againDraws_, false);
  return c;
}

bool CountdownSession::firstProblem() { return !std::exchange(problemTold_, true); }

bool CountdownSession::takeWidgetHiddenByIdle() {
  return std::exchange(widgetHiddenByIdle_, false);
}

}  // namespace examcountdown
