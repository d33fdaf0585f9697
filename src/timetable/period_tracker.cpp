/*
 * Decides once per tick what the bar, the board and the lesson windows should show, from the time,
 * the timetable and the teacher's lessons. tick runs the steps of kSteps in order on one shared
 * Tick; they write their requests into the TickResult, and a later step may replace the text or
 * visibility an earlier one chose. The order matters: newDay refreshes the day's subjects before
 * they are read, findPeriod and lessonRunning settle the status, and the steps after them compare
 * it with oldstatus_, which newColours updates near the end. A Failure thrown on the way ends the
 * tick with what has been filled in so far. statusJson reports the outcome as JSON.
 */
#include "timetable/period_tracker.h"

#include <array>
#include <cstdio>

#include "common/data_files.h"

namespace timetable {

// Ends a tick where it happened; run() has filled the result up to that point.
struct PeriodTracker::Failure {
  // Becomes TickResult::error when tick catches it; reshowCheck discards it.
  std::string message;
};

namespace {

std::string num(int n) { return std::to_string(n); }

// 8:05 — hour without, minute with a leading zero.
std::string hourMinute(int hour, int minute) {
  return num(hour) + ":" + (minute >= 0 && minute <= 9 ? "0" : "") + num(minute);
}

std::string clockText(const BarSettings& s, int hour, int minute) {
  return (s.fschool ? s.schoolname : std::string()) + hourMinute(hour, minute);
}

}  // namespace

TrackerFiles loadTrackerFiles(const std::filesystem::path& folder,
                              std::string_view timetableName) {
  return loadTrackerFiles(folder, folder, timetableName);
}

TrackerFiles loadTrackerFiles(const std::filesystem::path& folder,
                              const std::filesystem::path& timetableFolder,
                              std::string_view timetableName) {
  TrackerFiles files;
  // The flags are loaded first, and their failure returns before the timetable is touched. If the
  // timetable fails instead, the result carries that failure while the flags are already filled
  // in.
  LessonFlagsLoad flags = loadLessonFlags(folder / common::pathFromUtf8(kLessonFlagsFile));
  if (!flags.result) {
    files.result = flags.result;
    return files;
  }
  files.flags = flags.flags;
  TimetableLoad table = loadTimetable(timetablePath(timetableFolder, timetableName));
  files.result = table.result;
  files.timetable = std::move(table.timetable);
  return files;
}

// The number is put together as it is spoken in Chinese: 15 gives "10.wav" and "5.wav", 21 gives
// "2.wav", "10.wav" and "1.wav". An hour outside 0 to 23 adds no number, only the bell and
// "dian.wav".
std::vector<std::string> hourlyReportSounds(int hour) {
  std::vector<std::string> files{std::string(common::files::kBellSound)};
  if (hour >= 0 && hour <= 10) {
    files.push_back(num(hour) + ".wav");
  } else if (hour >= 11 && hour <= 19) {
    files.push_back("10.wav");
    files.push_back(num(hour - 10) + ".wav");
  } else if (hour == 20) {
    files.push_back("2.wav");
    files.push_back("10.wav");
  } else if (hour >= 21 && hour <= 23) {
    files.push_back("2.wav");
    files.push_back("10.wav");
    files.push_back(num(hour - 20) + ".wav");
  }
  files.push_back("dian.wav");
  return files;
}

PeriodTracker::PeriodTracker() { reset(); }

// Prepares the first tick to treat everything as new: weekday 9 matches no real day, so newDay
// rebuilds the lists, and no step produces AfterReload, so the first status counts as a change.
// The error count, the last hint and the last board message are kept.
void PeriodTracker::reset() {
  daily_.todayList.clear();
  daily_.tomorrowList.clear();
  daily_.lastLessonPeriod = 1;
  weekday_ = 9;
  oldt_ = 1;
  newstatus_ = Status::Lesson;
  oldstatus_ = Status::AfterReload;
  blink_ = true;
  classnow_.clear();
}

// Start or end of a period in minutes since midnight: "8" and "05" give 485. Throws Failure for a
// period out of range or a text that is not a number, so a caller outside tick must catch it.
int PeriodTracker::minutes(int period, bool end) const {
  if (period == 0 && end) return 0;  // E(0): the day starts at midnight
  if (period < 1 || period > kPeriods) throw Failure{"节次超出范围：" + num(period)};
  const PeriodText& t = timetable_.periods[static_cast<size_t>(period - 1)];
  const std::string& hourText = end ? t.endHour : t.startHour;
  const std::string& minuteText = end ? t.endMinute : t.startMinute;
  const auto hour = timeTextValue(hourText);
  const auto minute = timeTextValue(minuteText);
  if (!hour || !minute) {
    throw Failure{"时间表第" + num(period) + "节的" + (end ? "下课" : "上课") + "时间“" +
                  hourText + ":" + minuteText + "”不是数字"};
  }
  return *hour * 60 + *minute;
}

void PeriodTracker::setHint(TickResult& r, HintText hint) {
  // Steps may ask for the same hint on each tick; r.hint is filled only when the heading or the
  // list has changed.
  if (hint == hint_) return;
  hint_ = std::move(hint);
  r.hint = hint_;
}

// One tick's working state: the moment, what has been decided so far, and the windows' state
// as this tick's own decisions change it (a docked opening before a lesson leaves the panel and
// the toolbar open and docked when the end of the previous lesson is handled further down in
// the same tick).
struct PeriodTracker::Tick {
  // These refer to the arguments and the result of the running tick call, so a Tick must not
  // outlive it.
  const common::DateTime& now;
  const TickInputs& in;
  TickResult& r;
  int t = 0;  // minutes since midnight
  Status status = Status::Undecided;
  int sp = 0;  // the period the status refers to
  // Whether the teacher has a lesson in period sp. In a break that is the coming period, not the
  // one just over.
  bool lessonInS = false;
  std::string subject;
  bool fform7, rollcallDocked, pointerChecked, pointerDocked;

  Tick(const common::DateTime& n, const TickInputs& i, TickResult& result)
      : now(n),
        in(i),
        r(result),
        t(n.hour * 60 + n.minute),
        fform7(i.fform7),
        rollcallDocked(i.rollcallDocked),
        pointerChecked(i.pointerChecked),
        pointerDocked(i.pointerDocked) {}
};

namespace {

// A lesson of the teacher this many minutes away or less shows the countdown "－＞数学10".
constexpr int kLessonSoonMinutes = 10;
// The roll-call panel and the pointer toolbar open docked less than this many minutes before
// a lesson of the teacher.
constexpr int kDockBeforeLessonMinutes = 6;
// The bar blinks between the clock and the period's text for this many ticks of a new status,
// then keeps the text.
constexpr int kBlinkTicks = 7;
// Failed ticks the program bears in one run; the next one ends it.
constexpr int kBearableFailures = 3;
// The re-show check: a lesson with less than this many minutes left.
constexpr int kReshowMinutes = 8;

// What every value of the dock settings (dianmin, jiaobian) means.
constexpr int kDockAroundLessons = 1;

}  // namespace

// The tick's decisions, in their order. A failure stops the tick at its step (counted from 1,
// as TickResult::failedStep reports it).
const std::array<void (PeriodTracker::*)(PeriodTracker::Tick&), 19> PeriodTracker::kSteps = {
    &PeriodTracker::slideBoardUp,       // 1
    &PeriodTracker::shutdownTime,       // 2
    &PeriodTracker::newDay,             // 3
    &PeriodTracker::tomorrowAfterLast,  // 4
    &PeriodTracker::findPeriod,         // 5
    &PeriodTracker::lessonRunning,      // 6
    &PeriodTracker::clockBetweenBlinks, // 7
    &PeriodTracker::lessonSoon,         // 8
    &PeriodTracker::periodText,         // 9
    &PeriodTracker::freePeriod,         // 10
    &PeriodTracker::breakWithoutLesson, // 11
    &PeriodTracker::breakBeforeLesson,  // 12
    &PeriodTracker::statusChangePopUp,  // 13
    &PeriodTracker::lessonStarts,       // 14
    &PeriodTracker::lessonEnds,         // 15
    &PeriodTracker::blink,              // 16
    &PeriodTracker::newColours,         // 17
    &PeriodTracker::hourlyReport,       // 18
    &PeriodTracker::rememberHour,       // 19
};

TickResult PeriodTracker::tick(const common::DateTime& now, const TickInputs& inputs) {
  TickResult r;
  Tick k(now, inputs, r);
  int step = 0;
  try {
    for (const auto decide : kSteps) {
      // Counted before the call, so failedStep names the step that threw. The steps after it are
      // skipped, which leaves oldstatus_ and oldt_ alone, and the next good tick still sees the
      // change.
      ++step;
      (this->*decide)(k);
    }
  } catch (const Failure& f) {
    r.failed = true;
    r.failedStep = step;
    r.error = f.message;
    // Neither a good tick nor reset() clears the count, so failures add up even when they are far
    // apart: three are borne and the fourth asks to quit.
    ++errors_;
    if (errors_ > kBearableFailures) {
      r.quit = true;
      r.quitMessage = kFatalTickMessage;
    }
  }
  return r;
}

void PeriodTracker::setText(Tick& k, std::string text) { k.r.barText = std::move(text); }

// Also kept in boardMessage_, so statusJson can report the message after a tick that set none.
void PeriodTracker::setBoard(Tick& k, std::string text) {
  boardMessage_ = text;
  k.r.boardMessage = std::move(text);
}

void PeriodTracker::setClassnow(Tick& k, const std::string& subject) {
  classnow_ = subject;
  k.r.classnow = subject;
}

void PeriodTracker::visibleUnlessHide(Tick& k) const {
  k.r.barVisibility = settings_.fhide ? BarVisibility::Hide : BarVisibility::Show;
}

void PeriodTracker::popUpBoard(Tick& k) const {
  k.r.boardPopUp = true;
  if (settings_.fsound) {
    // A count and not a flag: breakBeforeLesson and statusChangePopUp can both get here in one
    // tick.
    ++k.r.bellStarts;
    k.r.bellFile = settings_.soundfile;
  }
}

// Asks for each window only if its setting allows it and it is not open yet. The copies in k are
// updated along with the request, so lessonEnds in the same tick treats the windows as open and
// docked.
void PeriodTracker::openDocked(Tick& k, bool atLessonStart) {
  if (settings_.dianmin == kDockAroundLessons && !k.fform7) {
    k.r.openRollCallDocked = true;
    if (atLessonStart) k.r.rollCallOpacity80 = true;
    k.fform7 = true;
    k.rollcallDocked = true;
  }
  if (settings_.jiaobian == kDockAroundLessons && !k.pointerChecked) {
    k.r.openPointerDocked = true;
    k.pointerChecked = true;
    k.pointerDocked = true;
  }
}

void PeriodTracker::slideBoardUp(Tick& k) { k.r.slideBoardUp = true; }

void PeriodTracker::shutdownTime(Tick& k) {
  const BarSettings& s = settings_;
  // Holds for the whole minute, so each tick within it sets the request again.
  if (s.fautopoweroff && k.now.hour == s.poweroffhour && k.now.minute == s.poweroffminute) {
    k.r.openShutdownCountdown = true;
  }
}

void PeriodTracker::newDay(Tick& k) {
  const int w = k.now.weekday;
  if (w == weekday_) return;
  rebuildDailyLessons(daily_, flags_, subjects_, w);
  k.r.lessonstr = daily_.lessonstr;
  setHint(k.r, {todayHintHeading(settings_.classname), daily_.todayList});
  // Set last, once the lists and the hint are in place; the later ticks of the day return at the
  // top.
  weekday_ = w;
}

void PeriodTracker::tomorrowAfterLast(Tick& k) {
  // Strictly after: in the very minute the last lesson ends, today's hint stays. On a day without
  // lessons the period carried over from an earlier day decides.
  if (k.t > minutes(daily_.lastLessonPeriod, true)) {
    setHint(k.r, {tomorrowHintHeading(k.now.weekday), daily_.tomorrowList});
  }
}

// A period's start belongs to it and its end does not. With period 1 at 8:00 to 8:40 and period 2
// at 8:50 to 9:30, 8:39 is Free with sp 1, while 8:40 and 8:49 are Break with sp 2. In a break sp
// is thus the coming period. Free means only that a period is running; lessonRunning turns it into
// Lesson if the teacher has one.
void PeriodTracker::findPeriod(Tick& k) {
  const int t = k.t;
  Status status = Status::Undecided;
  int sp = 0;
  for (int p = 1; p <= kPeriods && status == Status::Undecided; ++p) {
    const int start = minutes(p, false);
    const int end = minutes(p, true);
    // The next period's start is read in every pass too, so a broken line fails the tick as
    // soon as the search comes near it.
    if (p < kPeriods) (void)minutes(p + 1, false);
    // Does not depend on p, so it matches in the first pass and sp is 1 before the day's first
    // period.
    if (t < minutes(1, false)) {
      status = Status::Break;
      sp = p;
    } else if (start <= t && t < end) {
      status = Status::Free;
      sp = p;
    } else if (minutes(p - 1, true) <= t && t < start) {
      status = Status::Break;
      sp = p;
    } else if (t >= minutes(kPeriods, true)) {
      status = Status::AfterLast;
      sp = kPeriods;
    }
  }
  // Whatever the order of the periods, some pass matches: the ends E(0)=0 … E(8) cover every
  // minute below E(8) between them, and the last rule takes the rest. Kept as a guard.
  if (status == Status::Undecided) {
    throw Failure{"时间表各节的时间前后不接，找不到现在（" + hourMinute(k.now.hour, k.now.minute) +
                  "）所在的节次"};
  }
  newstatus_ = status;
  period_ = sp;
  k.status = status;
  k.sp = sp;
  k.r.status = status;
  k.r.period = sp;
}

void PeriodTracker::lessonRunning(Tick& k) {
  k.lessonInS = flags_.lesson(k.now.weekday, k.sp);
  k.subject = daily_.subject(k.sp);
  // The end is included here, though findPeriod excludes it. This matters after the last period:
  // in the minute it ends the status is AfterLast with sp still on that period, and a lesson there
  // is shown as running with 0 minutes left. In a break the start of sp is still ahead, so the
  // test fails.
  if (k.lessonInS && minutes(k.sp, false) <= k.t && k.t <= minutes(k.sp, true)) {
    k.status = Status::Lesson;
    newstatus_ = k.status;
    k.r.status = k.status;
    const int left = minutes(k.sp, true) - k.t;
    setText(k, num(left));
    k.r.barVisibility = BarVisibility::Show;
    setClassnow(k, k.subject);
    setBoard(k, "现在是第" + num(k.sp) + "节课，距下课还有" + num(left) + "分钟.    。");
  }
}

void PeriodTracker::clockBetweenBlinks(Tick& k) {
  // blink_ still holds the value the previous tick left, as it is flipped only in step 16.
  if (k.status != Status::Lesson && !blink_) {
    setText(k, clockText(settings_, k.now.hour, k.now.minute));
    visibleUnlessHide(k);
  }
}

void PeriodTracker::lessonSoon(Tick& k) {
  if (!k.lessonInS || k.status != Status::Break) return;
  const int until = minutes(k.sp, false) - k.t;
  if (until > kLessonSoonMinutes) return;
  setText(k, "－＞" + k.subject + num(until));
  k.r.barVisibility = BarVisibility::Show;
  k.r.barShownDespiteHide = true;
  // True from 5 minutes before the start. A window that is open already is not asked for again on
  // the following ticks.
  if (until < kDockBeforeLessonMinutes) openDocked(k, false);
}

void PeriodTracker::periodText(Tick& k) {
  // The other half of the blink: clockBetweenBlinks has set the clock when blink_ is false. In a
  // break sp is the coming period, so sp - 1 is the one just over: sp 3 gives "第2节课下课".
  if (!blink_) return;
  if (k.status == Status::Free && !k.lessonInS) {
    setText(k, "第" + num(k.sp) + "节课上课");
  } else if (k.status == Status::Break && !k.lessonInS) {
    setText(k, "第" + num(k.sp - 1) + "节课下课");
  } else if (k.status == Status::AfterLast) {
    setText(k, "第" + num(kPeriods) + "节课下课");
  }
}

void PeriodTracker::freePeriod(Tick& k) {
  if (k.status != Status::Free || k.lessonInS) return;
  setBoard(k, "现在是第" + num(k.sp) + "节课，距下课还有" + num(minutes(k.sp, true) - k.t) +
                  "分钟.    。");
  visibleUnlessHide(k);
}

void PeriodTracker::breakWithoutLesson(Tick& k) {
  if (k.status != Status::Break || k.lessonInS) return;
  visibleUnlessHide(k);
  setBoard(k, "现在是" + num(k.sp - 1) + "节课下课，距下节课还有" +
                  num(minutes(k.sp, false) - k.t) + "分钟.   。");
}

void PeriodTracker::breakBeforeLesson(Tick& k) {
  if (k.status != Status::Break || !k.lessonInS) return;
  // With fhide set, the choice of the earlier steps stands: lessonSoon shows the bar in the last
  // 10 minutes, and before that it may be hidden.
  if (!settings_.fhide) k.r.barVisibility = BarVisibility::Show;
  const int until = minutes(k.sp, false) - k.t;
  setBoard(k, "请准备上课，距第" + num(k.sp) + "节上课仅" + num(until) + "分钟.下一节课：" +
                  k.subject);
  // Set whatever blink_ says, so it replaces the clock or the countdown text from the steps above,
  // and the bar does not blink before a lesson.
  setText(k, "－＞" + k.subject + ":" + num(until));
  setClassnow(k, k.subject);
  if (k.in.fhint && settings_.fhintwindow && k.status != oldstatus_) popUpBoard(k);
}

// Changes into or out of a lesson open nothing here. The first tick after reset() does count as a
// change, since AfterReload is not Lesson.
void PeriodTracker::statusChangePopUp(Tick& k) {
  if (k.status != oldstatus_ && settings_.fhintwindow && k.status != Status::Lesson &&
      oldstatus_ != Status::Lesson) {
    popUpBoard(k);
  }
}

void PeriodTracker::lessonStarts(Tick& k) {
  // oldstatus_ is still that of the previous tick. If one lesson ends in the minute the next
  // begins, the status stays Lesson, and neither a start nor an end is reported.
  if (k.status != Status::Lesson || oldstatus_ == Status::Lesson) return;
  k.r.lessonStarted = true;
  openDocked(k, true);
}

void PeriodTracker::lessonEnds(Tick& k) {
  if (k.status == Status::Lesson || oldstatus_ != Status::Lesson) return;
  k.r.lessonEnded = true;
  k.r.leaveTopmost = !settings_.fontop;
  // Only docked windows are closed; one the user has undocked stays open. The roll-call flag is
  // cleared even if the setting no longer asks for closing.
  if (k.fform7 && k.rollcallDocked) {
    k.r.closeRollCall = settings_.dianmin == kDockAroundLessons;
    k.r.clearRollCallFlag = true;
  }
  if (k.pointerChecked && k.pointerDocked && settings_.jiaobian == kDockAroundLessons) {
    k.r.closePointer = true;
  }
}

void PeriodTracker::blink(Tick& k) {
  if (k.status != oldstatus_) blinkCounter_ = 0;
  ++blinkCounter_;
  // A new status restarts the count, blink_ flips on 7 ticks, and from the eighth on it stays
  // false, so clockBetweenBlinks sets the clock on each tick outside a lesson.
  blink_ = blinkCounter_ > kBlinkTicks ? false : !blink_;
}

void PeriodTracker::newColours(Tick& k) {
  if (k.status == oldstatus_) return;
  k.r.newColourScheme = settings_.fautocolor;
  // Must come after the steps that compare with oldstatus_, and is done even when fautocolor is
  // off; otherwise each tick would look like a change.
  oldstatus_ = k.status;
}

void PeriodTracker::hourlyReport(Tick& k) {
  // oldt_ limits this to one report an hour: the first tick at 10:00 finds 9 there, the next finds
  // 10. An hour that strikes during a lesson is not made up for later, as rememberHour runs
  // regardless.
  if (k.now.minute == 0 && k.now.hour != oldt_ && k.status != Status::Lesson &&
      settings_.freporttime) {
    k.r.reportSounds = hourlyReportSounds(k.now.hour);
  }
}

void PeriodTracker::rememberHour(Tick& k) { oldt_ = k.now.hour; }

bool PeriodTracker::reshowCheck(const common::DateTime& now) const {
  const int t = now.hour * 60 + now.minute;
  try {
    for (int p = 1; p <= kPeriods; ++p) {
      if (!flags_.lesson(now.weekday, p)) continue;
      const int start = minutes(p, false);
      const int end = minutes(p, true);
      // Both ends are strict, so this holds with 1 to 7 minutes left and not in the minute the
      // lesson starts. A lesson from 8:00 to 8:40 gives true from 8:33 to 8:39.
      if (start < t && t < end && end - t < kReshowMinutes) return true;
    }
  } catch (const Failure&) {
    // The tick reports a broken timetable; the re-show only stops looking.
  }
  return false;
}

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // The cast matters where char is signed: the bytes of a Chinese character would be
        // negative and taken for control characters. As it is, they are copied unchanged, so the
        // text must already be UTF-8.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string statusJson(const TickResult& r, const PeriodTracker& tracker, bool barShownBefore,
                       const std::vector<std::pair<std::string, std::string>>& extra) {
  // A failed tick gives null for status and period, even if findPeriod had already set them.
  const bool decided = !r.failed;
  // A tick that leaves the visibility unchanged reports the state the caller passed in.
  bool shown = barShownBefore;
  if (r.barVisibility != BarVisibility::Unchanged) shown = r.barVisibility == BarVisibility::Show;
  std::string out = "{\"status\":";
  out += decided ? num(statusNumber(r.status)) : "null";
  out += ",\"period\":";
  out += decided ? num(r.period) : "null";
  out += ",\"bartext\":";
  out += r.barText ? jsonString(*r.barText) : "null";
  out += ",\"barshown\":";
  out += shown ? "true" : "false";
  out += ",\"board\":" + jsonString(tracker.boardMessage());
  out += ",\"classnow\":" + jsonString(tracker.classnow());
  if (r.failed) out += ",\"error\":" + jsonString(r.error);
  // Values are always written as JSON strings, and a name is not checked against the fields above,
  // so the caller must keep the names distinct.
  for (const auto& [name, value] : extra) out += "," + jsonString(name) + ":" + jsonString(value);
  return out + "}";
}

}  // namespace timetable
