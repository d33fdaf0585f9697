/*
 * Takes one draw from rolling to rating. tick replaces draw_ and sets unrecorded_; stopAndRecord
 * clears that flag, so a tick's result reaches the draw record, the class's round and the call
 * counts at most once, and it keeps the record row in rowOfDraw_ for rate. autoStop may swap the
 * drawn name first and then takes the same path. Errors are collected in the outcome and do not
 * stop the later steps.
 */
#include "rollcall/draw_session.h"

#include <algorithm>

#include "rollcall/names.h"

namespace rollcall {

bool FlashSequence::step() {
  if (left <= 0) return false;
  --left;
  visible = !visible;
  // Eight toggles end visible by themselves; an odd count would not, as left = 1 while visible
  // toggles to hidden.
  if (left == 0) visible = true;
  return left > 0;
}

DrawSession::DrawSession(common::RandomSource& random, common::IniFile& classIni,
                         CallCounts& counts, DrawRecord& record, std::filesystem::path recordFolder,
                         BackgroundWriter& writer, FairRounds* rounds)
    : random_(random),
      classIni_(classIni),
      counts_(counts),
      record_(record),
      recordFolder_(std::move(recordFolder)),
      writer_(writer),
      rounds_(rounds) {}

const Draw& DrawSession::tick(const DrawOptions& options) {
  DrawRequest request;
  request.mode = options.mode;
  request.count = options.count;
  request.pool = options.pool;
  request.highestNumber = options.highestNumber;
  request.rows = options.rows;
  request.columns = options.columns;
  if (options.fairRound && rounds_ && options.mode == DrawMode::Name) {
    draw_ = drawFromRound(request, rounds_->remaining(options.className, options.pool), random_);
  } else {
    draw_ = drawOnce(request, random_);
  }
  // An empty pool leaves nothing to record, and dropping the old row withdraws the rating offer
  // until this draw has been recorded.
  unrecorded_ = !draw_.emptyPool;
  rowOfDraw_.reset();
  return draw_;
}

StopOutcome DrawSession::autoStop(const DrawOptions& options, std::string_view diskRoot,
                                  const DrawMoment& moment) {
  std::optional<Designation> designation;
  // Testing unrecorded_ keeps a late timer from replacing a name that has already been recorded.
  if (options.autoStop && options.mode == DrawMode::Name && options.count == 1 && unrecorded_) {
    designation = applyDesignatedNames(diskRoot, options.className, options.pool, moment.date);
    // Replaced before recording, so the record, the round and the counts all see the designated
    // name.
    if (designation->kind == Designation::Kind::Chosen) draw_.entries = {designation->name};
  }
  StopOutcome out = stopAndRecord(options, moment);
  if (designation) {
    if (!designation->error.empty()) out.errors.insert(out.errors.begin(), designation->error);
    out.designation = std::move(designation);
  }
  return out;
}

StopOutcome DrawSession::stopAndRecord(const DrawOptions& options, const DrawMoment& moment) {
  StopOutcome out;
  if (!unrecorded_ || options.mode != DrawMode::Name) {
    unrecorded_ = false;
    return out;
  }
  unrecorded_ = false;
  for (const std::string& name : draw_.entries) {
    out.recordRows.push_back(record_.appendDraw(name, moment.subject, moment.date));
  }
  // One save for the whole draw: the same files as a save per name, fewer writes.
  if (const auto r = record_.saveInBackground(recordFolder_, writer_); !r) {
    out.errors.push_back(r.error);
  }
  // With several names this is the last one's row, but offersRating then refuses because it wants
  // exactly one entry.
  if (!out.recordRows.empty()) rowOfDraw_ = out.recordRows.back();
  if (options.fairRound && rounds_) {
    if (const auto r = rounds_->recordDrawn(options.className, options.pool, draw_.entries); !r) {
      out.errors.push_back(r.error);
    }
  }

  for (const std::string& name : draw_.entries) {
    const CallCounts::Increment inc = counts_.increment(name);
    if (!inc.result) out.errors.push_back(inc.result.error);
    if (draw_.entries.size() == 1) out.callCountLine = callCountLine(inc.previous, 1);
  }
  return out;
}

bool DrawSession::offersRating(const DrawOptions& options) const {
  return options.mode == DrawMode::Name && draw_.entries.size() == 1 && rowOfDraw_.has_value();
}

RateOutcome DrawSession::rate(const DrawOptions& options, Rating rating) {
  RateOutcome out;
  // Guards the uses of *rowOfDraw_ and entries.front() below.
  if (!offersRating(options)) return out;
  // The row of this draw, not merely the last row: if recording had failed, rating the last
  // row would overwrite an earlier student's rating.
  out.recordChanged = record_.setRating(*rowOfDraw_, rating);
  if (const auto r = record_.saveInBackground(recordFolder_, writer_); !r) {
    out.errors.push_back(r.error);
  }

  const std::string& shown = draw_.entries.front();
  // The match ignores Latin case and the write uses the pool's spelling as key. A designated name
  // outside the pool gets its record row rated, while rosterWritten stays false.
  const auto inPool = std::find_if(options.pool.begin(), options.pool.end(),
                                   [&](const std::string& n) { return sameName(n, shown); });
  if (inPool != options.pool.end()) {
    if (const auto r = classIni_.writeInteger(options.className, *inPool, ratingValue(rating)); !r) {
      out.errors.push_back(r.error);
    } else {
      out.rosterWritten = true;
    }
  }
  return out;
}

}  // namespace rollcall
