#pragma once
// The rules of the roll-call display (TForm10) for one draw after another: rolling ticks,
// stopping, recording (draw record and call counts), the designated-names file and the rating
// written back to class.ini. The window owns the timers and calls these at their ticks; the
// panel (TForm7) hands over its options at each call because the teacher may change them
// between two ticks.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "common/random.h"
#include "rollcall/background_writer.h"
#include "rollcall/call_counts.h"
#include "rollcall/designated.h"
#include "rollcall/draw.h"
#include "rollcall/draw_record.h"
#include "rollcall/fair_round.h"
#include "rollcall/rating.h"

namespace rollcall {

struct DrawOptions {
  DrawMode mode = DrawMode::Name;
  int count = 1;                  // `ndianming`
  std::string className;          // the panel's class: the class.ini section for ratings
  std::vector<std::string> pool;  // the panel's candidate pool
  int highestNumber = 70;
  int rows = 8;
  int columns = 8;
  bool autoStop = true;           // "5秒后停止滚动"
  bool fairRound = false;         // "本轮不重复": name draws leave out who was drawn this round
};

// What the lesson and the clock say at the moment of stopping.
struct DrawMoment {
  std::string subject;  // the bar's `classnow`
  std::string date;     // today in the system's short date format
};

struct StopOutcome {
  // The call-count line under the result (`flabel2visible` when set).
  std::optional<std::string> callCountLine;
  // Rows of the draw record added for this draw; the window selects the last one.
  std::vector<std::size_t> recordRows;
  // Set when the designated-names step ran.
  std::optional<Designation> designation;
  // Failures to read or write the files. Recording never depends on the designated-names
  // file: a broken stick costs the override, not the record.
  std::vector<std::string> errors;
};

struct RateOutcome {
  bool recordChanged = false;
  bool rosterWritten = false;
  std::vector<std::string> errors;
};

// Eight flash steps: the result label is hidden and shown four times and ends visible.
struct FlashSequence {
  int left = 0;  // `nflash`
  bool visible = true;
  void start() {
    left = 8;
    visible = true;
  }
  // One tick of the 800 ms timer; returns true while more steps follow.
  bool step();
};

class DrawSession {
 public:
  // The record is saved through `writer`, which also carries the counts' writes. `rounds`
  // (may be null) keeps the rounds of draws without repeats.
  DrawSession(common::RandomSource& random, common::IniFile& classIni, CallCounts& counts,
              DrawRecord& record, std::filesystem::path recordFolder, BackgroundWriter& writer,
              FairRounds* rounds = nullptr);

  // A rolling tick: a fresh result (with `fairRound`, from the students not drawn yet in the
  // class's round). emptyPool means the window hides itself, stops its
  // timers and disables the panel's "点名".
  const Draw& tick(const DrawOptions& options);
  const std::vector<std::string>& result() const { return draw_.entries; }
  std::string text() const { return resultText(draw_.entries); }

  // The auto-stop timer fired while the panel is shown: the designated-names file is applied
  // (single-name draws with auto-stop on), then the draw is stopped and recorded.
  StopOutcome autoStop(const DrawOptions& options, std::string_view diskRoot,
                       const DrawMoment& moment);
  // A click while rolling. In name mode every drawn name gets a record row rated "好" and one
  // more call, and with `fairRound` joins the class's round; the record and the counts are handed to the writer (a failed write is reported
  // by the writer, not here). A second call without a new tick records nothing.
  StopOutcome stopAndRecord(const DrawOptions& options, const DrawMoment& moment);

  // The rating panel is offered after a single-name draw in name mode.
  bool offersRating(const DrawOptions& options) const;
  // A rating button: the row recorded for this draw gets the rating and the record is saved;
  // class.ini gets the value when the shown name is in the pool.
  RateOutcome rate(const DrawOptions& options, Rating rating);

 private:
  common::RandomSource& random_;
  common::IniFile& classIni_;
  CallCounts& counts_;
  DrawRecord& record_;
  std::filesystem::path recordFolder_;
  BackgroundWriter& writer_;
  FairRounds* rounds_;
  Draw draw_;
  bool unrecorded_ = false;
  std::optional<std::size_t> rowOfDraw_;
};

}  // namespace rollcall
