#pragma once
// The roll call's state for one run of the program: the chosen class and its candidate pool,
// the draw options, the draw limits and "本轮不重复" (kept in lessontimer.ini), the draw record,
// the call counts, the rounds and the background writer that stores them. The windows (panel,
// display, ranking) hold no state of their own: a command is a call here, and every listener
// hears what it changed and repaints that part.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/io_result.h"
#include "common/main_settings.h"
#include "common/random.h"
#include "rollcall/background_writer.h"
#include "rollcall/call_counts.h"
#include "rollcall/draw_record.h"
#include "rollcall/draw_session.h"
#include "rollcall/fair_round.h"
#include "rollcall/pool.h"

namespace rollcall {

// Where the roll call's files are.
struct RollCallFiles {
  std::filesystem::path classIni;    // class.ini: classes, students, ratings
  std::filesystem::path recordDir;   // the draw record's dianming1.txt … dianming4.txt
  std::filesystem::path callCounts;  // dianmingtongji.ini
  std::filesystem::path fairRounds;  // dianminglun.ini
};

// The program's main settings as the roll call sees them: the values in use, and the one way
// to change some of them (taken into use, told to every window, written to lessontimer.ini).
struct MainSettingsLink {
  std::function<const common::MainSettings&()> current;
  std::function<common::IoResult(const common::MainSettings&,
                                 std::span<const std::string_view>)>
      change;
};

// What a command changed.
struct RollCallChange {
  bool pool = false;    // the candidate pool, and with it whether "点名" can draw
  bool round = false;   // "本轮不重复" or the progress of the class's round
  bool limits = false;  // a draw limit
  // The draw record from this row on (the rows above are unchanged); `appended` when the
  // rows are new ones of a draw.
  std::optional<std::size_t> recordFrom;
  bool appended = false;
};

// The answer to a draw limit typed into the panel.
struct LimitChange {
  enum class Result {
    Taken,       // valid and written
    Unchanged,   // the value in use already
    OutOfRange,  // not a whole number from 1 to the limit's largest: refused, nothing written
    NotWritten,  // valid, in use, but lessontimer.ini could not be written
  };
  Result result = Result::Unchanged;
  std::string message;  // for OutOfRange and NotWritten, in words for the teacher
};

class RollCallSession {
 public:
  using Listener = std::function<void(const RollCallChange&)>;

  // Reads the draw record and the rounds (what could not be read is in loadProblems()).
  RollCallSession(RollCallFiles files, common::RandomSource& random, MainSettingsLink settings);
  // Waits until everything handed to the writer is on the disk.
  ~RollCallSession();
  RollCallSession(const RollCallSession&) = delete;
  RollCallSession& operator=(const RollCallSession&) = delete;

  // One message per file of the record or the rounds that could not be read at creation.
  const std::vector<std::string>& loadProblems() const { return loadProblems_; }

  // Listeners hear every change, whoever made it; `unlisten` takes the number `listen` gave.
  int listen(Listener listener);
  void unlisten(int id);
  // Called on the writer's thread after a failed write, so that a window can ask its own
  // thread to show takeWriteFailures(). An empty function stops the calls; once it returns,
  // the old one is never called again.
  void setWriteFailureNotice(std::function<void()> notice);

  // --- the class and the pool -----------------------------------------------------------------
  const std::string& className() const { return className_; }
  // Takes the class (`cname`) and rebuilds the pool from it.
  void chooseClass(std::string name);
  void setLevels(RatingLevels levels) { levels_ = levels; }
  const RatingLevels& levels() const { return levels_; }
  // In name mode, reads the class's students and ratings again (a rating changed in another
  // window counts at once); in the other modes there is no pool to build.
  void rebuildPool();
  const Pool& pool() const { return pool_; }

  // --- the options of the next draw -----------------------------------------------------------
  void setMode(DrawMode mode) { mode_ = mode; }
  DrawMode mode() const { return mode_; }
  void setCount(int count) { count_ = count; }
  int count() const { return count_; }  // `ndianming`
  void setAutoStop(bool on) { autoStop_ = on; }
  DrawOptions drawOptions() const;

  // --- the draw limits and "本轮不重复", kept in lessontimer.ini --------------------------------
  DrawLimits limits() const;
  // A limit as typed: written only when it is a whole number in range.
  LimitChange setDrawLimit(DrawLimit limit, std::string_view text);
  bool fairRound() const { return settings_.current().fairround; }
  // The switch is in use at once; the result says whether lessontimer.ini took it.
  common::IoResult setFairRound(bool on);
  // "新一轮" for the chosen class.
  common::IoResult newRound();
  RoundProgress roundProgress() const { return rounds_.progress(className_, pool_.names); }
  bool roundStarted() const { return !rounds_.drawnNames(className_).empty(); }
  const FairRounds& rounds() const { return rounds_; }

  // --- the draw (the display's ticks and clicks; see DrawSession) ------------------------------
  const Draw& tick();
  const std::vector<std::string>& result() const { return draw_.result(); }
  std::string resultText() const { return draw_.text(); }
  StopOutcome autoStop(std::string_view diskRoot, const DrawMoment& moment);
  StopOutcome stop(const DrawMoment& moment);
  bool offersRating() const { return draw_.offersRating(drawOptions()); }
  RateOutcome rate(Rating rating);

  // --- the draw record and the call counts ----------------------------------------------------
  const DrawRecord& record() const { return record_; }
  // The record editor: changes the row in memory; saveRecord() stores it.
  bool rateRecordRow(std::size_t row, Rating rating);
  common::IoResult saveRecord();
  CallCounts& counts() { return counts_; }

  // The files go through this writer, one after another, off the window thread.
  BackgroundWriter& writer() { return writer_; }
  // Tries the failed writes once more and waits until everything is on the disk (at quit).
  void flushFiles();
  std::vector<std::string> takeWriteFailures() { return writer_.takeFailures(); }

 private:
  void tell(const RollCallChange& change);
  RollCallChange afterStop(const StopOutcome& outcome) const;

  RollCallFiles files_;
  MainSettingsLink settings_;
  std::mutex noticeMutex_;
  std::function<void()> notice_;
  // Before everything that hands it writes; its destructor waits for them.
  BackgroundWriter writer_;
  common::IniFile classIni_;
  CallCounts counts_;
  FairRounds rounds_;
  DrawRecord record_;
  DrawSession draw_;
  std::vector<std::string> loadProblems_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 0;
  std::string className_;
  Pool pool_;
  RatingLevels levels_;
  DrawMode mode_ = DrawMode::Name;
  int count_ = 1;
  bool autoStop_ = true;
};

}  // namespace rollcall
