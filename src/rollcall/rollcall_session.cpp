/*
 * Connects the draw, the record, the call counts and the rounds to one background writer and to a
 * set of change listeners. A command that announces a change first alters its state or file and
 * then sends a RollCallChange through tell(), so a listener that reads the session back finds the
 * new values. The options of a draw are not stored as a unit: drawOptions() gathers them afresh
 * for each tick, stop and rating. The pool comes from chooseClass() or rebuildPool(), so a draw by
 * name needs one of them to run first.
 */
#include "rollcall/rollcall_session.h"

#include <utility>

namespace rollcall {

RollCallSession::RollCallSession(RollCallFiles files, common::RandomSource& random,
                                 MainSettingsLink settings)
    : files_(std::move(files)),
      settings_(std::move(settings)),
      writer_([this] {
        // The lock is held while the notice runs, so setWriteFailureNotice() waits for a running
        // call before it swaps the function. The notice must not call setWriteFailureNotice()
        // itself: the mutex is not recursive.
        const std::lock_guard lock(noticeMutex_);
        if (notice_) notice_();
      }),
      classIni_(files_.classIni),
      counts_(files_.callCounts, writer_),
      rounds_(files_.fairRounds, writer_),
      draw_(random, classIni_, counts_, record_, files_.recordDir, writer_, &rounds_) {
  RecordLoad load = DrawRecord::load(files_.recordDir);
  record_ = std::move(load.record);
  loadProblems_ = std::move(load.problems);
  if (const common::IoResult& r = rounds_.loadResult(); !r) {
    loadProblems_.push_back(r.error + "\n本轮点名记录无法读取，本次运行中点过的学生不会保存。");
  }
}

// The notice goes first because writer_ is destroyed only after this body, and a write that fails
// until then must not call into a window.
RollCallSession::~RollCallSession() { setWriteFailureNotice({}); }

int RollCallSession::listen(Listener listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void RollCallSession::unlisten(int id) { listeners_.erase(id); }

void RollCallSession::setWriteFailureNotice(std::function<void()> notice) {
  const std::lock_guard lock(noticeMutex_);
  notice_ = std::move(notice);
}

void RollCallSession::tell(const RollCallChange& change) {
  // A listener may add or remove listeners while it is told: the ones present now are told.
  std::vector<Listener> now;
  now.reserve(listeners_.size());
  // The copies keep a listener's function alive while it removes itself. One removed by an earlier
  // listener still hears this change.
  for (const auto& [id, listener] : listeners_) now.push_back(listener);
  for (const Listener& listener : now) listener(change);
}

void RollCallSession::chooseClass(std::string name) {
  className_ = std::move(name);
  rebuildPool();
}

void RollCallSession::rebuildPool() {
  if (mode_ != DrawMode::Name) return;
  pool_ = buildPool(classIni_, className_, className_, levels_);
  RollCallChange change;
  change.pool = true;
  // roundProgress() is computed over pool_.names, so a new pool changes the round's progress as
  // well.
  change.round = true;
  tell(change);
}

DrawOptions RollCallSession::drawOptions() const {
  const DrawLimits l = limits();
  DrawOptions o;
  o.mode = mode_;
  o.count = count_;
  o.className = className_;
  o.pool = pool_.names;
  o.highestNumber = l.highestNumber;
  o.rows = l.rows;
  o.columns = l.columns;
  o.autoStop = autoStop_;
  o.fairRound = fairRound();
  return o;
}

DrawLimits RollCallSession::limits() const { return drawLimitsOf(settings_.current()); }

LimitChange RollCallSession::setDrawLimit(DrawLimit limit, std::string_view text) {
  const int maxValue = drawLimitMax(limit);
  const auto value = parseWholeInRange(text, maxValue);
  if (!value) return {LimitChange::Result::OutOfRange, outOfRangeMessage(maxValue)};
  common::MainSettings s = settings_.current();
  // The field lies in the copy s, so the settings in use stay untouched until change() takes the
  // copy.
  int& field = drawLimitField(s, limit);
  if (field == *value) return {};
  field = *value;
  const std::string_view keys[] = {drawLimitKey(limit)};
  const common::IoResult written = settings_.change(s, keys);
  RollCallChange change;
  change.limits = true;
  // Told before the write's result is looked at, because a valid limit is in use even when it
  // could not be written.
  tell(change);
  if (!written) return {LimitChange::Result::NotWritten, written.error};
  return {LimitChange::Result::Taken, {}};
}

common::IoResult RollCallSession::setFairRound(bool on) {
  common::MainSettings s = settings_.current();
  s.fairround = on;
  constexpr std::string_view keys[] = {"fairround"};
  const common::IoResult written = settings_.change(s, keys);
  RollCallChange change;
  change.round = true;
  tell(change);
  return written;
}

common::IoResult RollCallSession::newRound() {
  const common::IoResult r = rounds_.newRound(className_);
  RollCallChange change;
  change.round = true;
  tell(change);
  return r;
}

const Draw& RollCallSession::tick() { return draw_.tick(drawOptions()); }

RollCallChange RollCallSession::afterStop(const StopOutcome& outcome) const {
  RollCallChange change;
  if (outcome.recordRows.empty()) return change;
  // Relies on the rows being listed in ascending order: a draw stored in rows 12, 13 and 14 gives
  // 12. Without rows recordFrom stays unset, which the callers take as nothing to tell.
  change.recordFrom = outcome.recordRows.front();
  change.appended = true;
  change.round = true;
  return change;
}

StopOutcome RollCallSession::autoStop(std::string_view diskRoot, const DrawMoment& moment) {
  StopOutcome out = draw_.autoStop(drawOptions(), diskRoot, moment);
  if (const RollCallChange change = afterStop(out); change.recordFrom) tell(change);
  return out;
}

StopOutcome RollCallSession::stop(const DrawMoment& moment) {
  StopOutcome out = draw_.stopAndRecord(drawOptions(), moment);
  if (const RollCallChange change = afterStop(out); change.recordFrom) tell(change);
  return out;
}

RateOutcome RollCallSession::rate(Rating rating) {
  RateOutcome out = draw_.rate(drawOptions(), rating);
  if (out.recordChanged) {
    RollCallChange change;
    // A rating given after a draw belongs to the last row: with 5 rows that is index 4.
    // recordChanged has to imply a non-empty record, or the subtraction would wrap around.
    change.recordFrom = record_.size() - 1;
    tell(change);
  }
  return out;
}

bool RollCallSession::rateRecordRow(std::size_t row, Rating rating) {
  if (!record_.setRating(row, rating)) return false;
  RollCallChange change;
  change.recordFrom = row;
  tell(change);
  return true;
}

common::IoResult RollCallSession::saveRecord() {
  // Through the writer like every other save, so that it never overtakes a draw's.
  return record_.saveInBackground(files_.recordDir, writer_);
}

void RollCallSession::flushFiles() {
  // The retry comes before the flush so that the flush waits for the retried writes too.
  writer_.retryFailed();
  writer_.flush();
}

}  // namespace rollcall
