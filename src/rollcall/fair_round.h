#pragma once
// Fair roll call over a term ("本轮不重复"): once a student was drawn, they are left out of the
// pool until every student of the pool (the class within the chosen rating levels) was drawn
// once; then a new round begins. The round of each class is kept in dianminglun.ini: one
// section per class, keys 1, 2, … in the order of the draws, each value a student's name.
//
// The rounds are kept in memory; every change hands the whole file to the background writer,
// which replaces it atomically, so a draw never waits for the disk. A file that exists but
// cannot be read is never written over: the rounds then live for this run only, and loadResult
// says why.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_files.h"
#include "common/io_result.h"
#include "common/random.h"
#include "rollcall/background_writer.h"
#include "rollcall/draw.h"

namespace rollcall {

inline constexpr std::string_view kFairRoundFile = common::files::kFairRounds;
inline constexpr std::string_view kFairRoundCaption = "本轮不重复";
inline constexpr std::string_view kNewRoundCaption = "新一轮";

struct RoundProgress {
  std::size_t drawn = 0;  // students of the pool drawn in this round
  std::size_t total = 0;  // students in the pool
  bool complete() const { return total > 0 && drawn >= total; }
};
// "本轮已点 n / N"
std::string roundProgressText(const RoundProgress& progress);

class FairRounds {
 public:
  // `writer` outlives this object.
  FairRounds(std::filesystem::path file, BackgroundWriter& writer);
  FairRounds(const FairRounds&) = delete;
  FairRounds& operator=(const FairRounds&) = delete;

  // Failure when the file exists but could not be read (its rounds are then not saved).
  const common::IoResult& loadResult() const { return loadResult_; }

  // The students of the pool not drawn yet in the class's round, in pool order; the whole
  // pool once every one of them was drawn (the round is over).
  std::vector<std::string> remaining(std::string_view className,
                                     const std::vector<std::string>& pool) const;
  RoundProgress progress(std::string_view className, const std::vector<std::string>& pool) const;

  // Names of one draw, in the order drawn. A name that finds the round complete starts the
  // next round, so a draw of more names than were left closes one round and opens another.
  common::IoResult recordDrawn(std::string_view className, const std::vector<std::string>& pool,
                               const std::vector<std::string>& names);
  // "新一轮": forgets the class's round.
  common::IoResult newRound(std::string_view className);

  // The names drawn in the class's current round, in order.
  std::vector<std::string> drawnNames(std::string_view className) const;

 private:
  struct Round {
    std::string className;  // as first spelled
    std::vector<std::string> names;
  };
  Round* find(std::string_view className);
  const Round* find(std::string_view className) const;
  common::IoResult store();

  std::filesystem::path file_;
  BackgroundWriter& writer_;
  common::IoResult loadResult_;
  std::vector<Round> rounds_;  // file order
};

// A name draw from the class's round: `request.pool` is the whole pool, `remaining` the
// students not drawn yet in the round. Up to `request.count` names come from `remaining`; when
// more are asked for than are left, every remaining student is named first and the rest come
// from the others of the pool, so a draw never names a student twice.
Draw drawFromRound(const DrawRequest& request, const std::vector<std::string>& remaining,
                   common::RandomSource& random);

}  // namespace rollcall
