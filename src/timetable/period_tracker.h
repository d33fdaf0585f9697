#pragma once
// The period tracker behind the class-time bar. Every five seconds the bar passes the clock
// and what its windows look like; the tracker decides the period status and everything that
// follows from it, and returns that as a TickResult for the bar to apply. It touches no window.
//
// Period status: 1 in a period with a lesson, 10 before the first period or in the break
// before period s, 11 in a period without a lesson, 13 after period 8. The end minute of a
// period already belongs to what follows, except that the end minute of period 8 still counts
// as its lesson (the bar shows 0). The effects tied to a change of status
// (board pop-up, bell, docked roll-call panel and pointer toolbar, colours) fire on the first
// tick of the new status.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "common/io_result.h"
#include "common/path_utf8.h"
#include "common/date_time.h"
#include "common/main_settings.h"
#include "timetable/lesson_plan.h"
#include "timetable/timetable_file.h"

namespace timetable {

// The numbers are those of `--print-status` and of the files' documentation.
enum class Status : int {
  Undecided = 0,  // a tick that failed before deciding
  Lesson = 1,     // in a period with a lesson of the teacher's
  Break = 10,     // before the first period, or in the break before a period
  Free = 11,      // in a period without a lesson
  AfterLast = 13, // after the last period
  AfterReload = 19,  // the previous status right after the settings were (re)loaded
};
constexpr int statusNumber(Status s) { return static_cast<int>(s); }

inline constexpr std::string_view kFatalTickMessage =
    "软件遇到不明错误，需要退出，请重新启动本软件！\r如问题仍未解决，请联系软件开发者。";
inline constexpr std::string_view kNoBoardMessage = "没有消息";

// What the tracker reads: the main settings, and whether the bar is meant to stay on top
// (`fontop`, true after every reload, switched by "总在最前").
struct BarSettings : common::MainSettings {
  bool fontop = true;
};

// What the windows look like at the moment of the tick.
struct TickInputs {
  bool fhint = true;            // the "请准备上课" board may still pop up
  bool fform7 = false;          // the roll-call panel is open
  bool pointerChecked = false;  // menu "电子教鞭" has its check mark
  bool rollcallDocked = false;  // panel's left edge > screen width − 22
  bool pointerDocked = false;   // toolbar's left edge > screen width − width("启动") − width("教") − 10
};

enum class BarVisibility { Unchanged, Show, Hide };

struct HintText {
  std::string heading;
  std::string body;
  bool operator==(const HintText&) const = default;
};

// Everything one tick decided. The bar applies it in the order of the members, because some
// of them act on the same window and the later one must win:
// - the board's slide-up (every tick) comes before its pop-up, so a board that pops up in this
//   tick comes down instead of leaving again at once;
// - the shutdown countdown comes before everything the tick changes on screen: it is modal
//   and stops the tick timer, and the rest is applied only once it has been closed;
// - the board's new message is set before the board pops up, so it pops up with that text;
// - the docked openings of the roll-call panel and the pointer toolbar come before the
//   closings at a lesson's end: after a break of five minutes or less both fall in one tick,
//   and the closings were decided on the windows as the openings leave them;
// - the bar is shown before it is brought to the front or leaves the topmost layer.
// A failed tick carries only what was decided before the failure (the board's slide-up at
// least); the members for the later decisions keep their empty values.
struct TickResult {
  // Start the information board's slide-up motion (every tick).
  bool slideBoardUp = false;
  // The shutdown time has come (fautopoweroff, poweroffhour:poweroffminute): stop the tick
  // timer, open the shutdown countdown modally, then apply the rest; closing the countdown
  // restarts the tick timer.
  bool openShutdownCountdown = false;
  // The new weekday's lists were rebuilt: the full-screen show's two subject labels get
  // "今日课程：" + lessonstr when that window exists.
  std::optional<std::string> lessonstr;
  // Lesson hint window heading and body, when they change (the rebuild, or the switch to
  // tomorrow's lessons after the last lesson of the day).
  std::optional<HintText> hint;

  // The period status and the period it refers to; Undecided and 0 when the tick failed
  // before deciding them.
  Status status = Status::Undecided;
  int period = 0;
  // The bar's final text (both labels show it) and visibility after the whole tick.
  std::optional<std::string> barText;
  BarVisibility barVisibility = BarVisibility::Unchanged;
  // A lesson of the teacher starts within ten minutes: the bar is shown even with fhide.
  bool barShownDespiteHide = false;
  std::optional<std::string> classnow;
  std::optional<std::string> boardMessage;

  // Open docked (create if needed, topmost, strip at the right edge, fform7 = true and
  // "课堂点名" checked; the toolbar at opacity 80, "电子教鞭" checked) when the window is not
  // open yet and dianmin (jiaobian) is 1: less than six minutes before a lesson of the
  // teacher, and again as the lesson starts, where the roll-call panel's opacity becomes 80.
  bool openRollCallDocked = false;
  bool rollCallOpacity80 = false;
  bool openPointerDocked = false;

  // With fhintwindow the board pops up (topmost at 0, 209, top at minus its height, shown,
  // to the front, slide-down started) when the status changes outside lessons, and when the
  // break before a lesson of the teacher begins while the "请准备上课" board may still pop up
  // (fhint); with fsound the bell (soundfile) starts once per pop-up without waiting, so
  // bellStarts is 0, 1 or 2 (the second start restarts it).
  bool boardPopUp = false;
  int bellStarts = 0;
  std::string bellFile;

  // A lesson of the teacher starts: the bar comes to the front and is repainted.
  bool lessonStarted = false;
  // A lesson ended. These come after the openings above, which can fire in the same tick when
  // the break is five minutes or less (the panel then opens and closes again); they are
  // decided on the windows as those openings leave them.
  bool lessonEnded = false;
  bool leaveTopmost = false;       // !fontop: stop being topmost, to the front, repaint
  bool closeRollCall = false;      // close the docked panel (dianmin 1)
  bool clearRollCallFlag = false;  // fform7 = false, "课堂点名" unchecked
  bool closePointer = false;       // close the docked toolbar, "电子教鞭" unchecked

  // The status changed and fautocolor is on: the bar takes a new random colour scheme.
  bool newColourScheme = false;
  // The hourly time report (freporttime, on the hour outside a lesson, once per hour): play
  // these one after another, each to its end, without blocking the window.
  std::vector<std::string> reportSounds;

  // Failure: the tick stopped at the decision numbered failedStep in PeriodTracker's steps (the
  // members decided after it are unset) and oldt keeps its value. When the run's failed ticks
  // exceed three, show quitMessage, close the bar (saving its settings) and end the program.
  bool failed = false;
  int failedStep = 0;
  std::string error;  // why, in Chinese; not shown by the bar (for --print-status and logs)
  bool quit = false;
  std::string quitMessage;
};

// The tracker's files as the program loads them at start, in this order: the lesson flags
// from 我的课程.txt, then the timetable of that name. The first failure ends the loading (its
// message goes in a message box), and what was not loaded stays empty, so the tracker's ticks
// fail and its error stop follows.
struct TrackerFiles {
  common::IoResult result;
  LessonFlags flags;
  Timetable timetable;
};
TrackerFiles loadTrackerFiles(const std::filesystem::path& folder,
                              std::string_view timetableName);
// The same with the timetable's file taken from another folder (the school's shared copy).
TrackerFiles loadTrackerFiles(const std::filesystem::path& folder,
                              const std::filesystem::path& timetableFolder,
                              std::string_view timetableName);

// "hint.wav", the spoken hour, "dian.wav".
std::vector<std::string> hourlyReportSounds(int hour);

class PeriodTracker {
 public:
  // As after `init`.
  PeriodTracker();

  // `init`'s part of the tracker: newstatus 1, oldstatus 19, oldt 1, remembered weekday 9 (the
  // next tick rebuilds), last lesson period 1, lists empty, blink toggle true, classnow empty.
  // The error counter is not reset: it counts the failed ticks of the whole run.
  void reset();

  void setTimetable(Timetable timetable) { timetable_ = std::move(timetable); }
  void setLessonFlags(LessonFlags flags) { flags_ = flags; }
  // mylesson.ini, read afresh at each daily rebuild.
  void setSubjects(common::IniFile mylesson) { subjects_ = std::move(mylesson); }
  void setSettings(BarSettings settings) { settings_ = std::move(settings); }
  const BarSettings& settings() const { return settings_; }

  // Timer1, every 5,000 ms.
  TickResult tick(const common::DateTime& now, const TickInputs& inputs);

  // Timer2, every 1,000,000 ms: true when a lesson of today is running (start and end
  // excluded) and less than 8 minutes remain: show the bar, bring it to the front and make
  // its back label black. A period whose time is not a number ends the check (false).
  bool reshowCheck(const common::DateTime& now) const;

  Status newstatus() const { return newstatus_; }
  Status oldstatus() const { return oldstatus_; }
  int period() const { return period_; }
  int oldt() const { return oldt_; }
  int errorCount() const { return errors_; }
  bool blinkToggle() const { return blink_; }
  int blinkCounter() const { return blinkCounter_; }
  int rememberedWeekday() const { return weekday_; }
  const DailyLessons& daily() const { return daily_; }
  const std::string& classnow() const { return classnow_; }
  // What the information board shows: "没有消息" until the first message.
  const std::string& boardMessage() const { return boardMessage_; }
  const HintText& hint() const { return hint_; }

 private:
  struct Failure;
  // One tick's working state (period_tracker.cpp).
  struct Tick;
  int minutes(int period, bool end) const;  // throws Failure
  void setHint(TickResult& r, HintText hint);
  void setText(Tick& k, std::string text);
  void setBoard(Tick& k, std::string text);
  void setClassnow(Tick& k, const std::string& subject);
  void visibleUnlessHide(Tick& k) const;
  void popUpBoard(Tick& k) const;
  // The roll-call panel and the pointer toolbar open docked (dianmin, jiaobian 1) unless open;
  // as the lesson starts the panel comes at opacity 80.
  void openDocked(Tick& k, bool atLessonStart);

  // The tick's decisions, in the order of kSteps.
  void slideBoardUp(Tick& k);
  void shutdownTime(Tick& k);
  void newDay(Tick& k);             // the weekday changed: rebuild the day's lists
  void tomorrowAfterLast(Tick& k);  // after the day's last lesson the hint shows tomorrow
  void findPeriod(Tick& k);         // the period status and its period
  void lessonRunning(Tick& k);
  void clockBetweenBlinks(Tick& k);
  void lessonSoon(Tick& k);         // a lesson of the teacher within minutes: countdown, docks
  void periodText(Tick& k);         // "第3节课上课", "第2节课下课"
  void freePeriod(Tick& k);
  void breakWithoutLesson(Tick& k);
  void breakBeforeLesson(Tick& k);
  void statusChangePopUp(Tick& k);
  void lessonStarts(Tick& k);
  void lessonEnds(Tick& k);
  void blink(Tick& k);
  void newColours(Tick& k);
  void hourlyReport(Tick& k);
  void rememberHour(Tick& k);
  static const std::array<void (PeriodTracker::*)(Tick&), 19> kSteps;

  Timetable timetable_;
  LessonFlags flags_;
  common::IniFile subjects_{common::pathFromUtf8(kSubjectsFile)};
  BarSettings settings_;

  DailyLessons daily_;
  int weekday_ = 9;
  Status newstatus_ = Status::Lesson;
  Status oldstatus_ = Status::AfterReload;
  int period_ = 0;
  int oldt_ = 1;
  bool blink_ = true;
  int blinkCounter_ = 0;
  int errors_ = 0;
  std::string classnow_;
  std::string boardMessage_{kNoBoardMessage};
  HintText hint_{"今日课程", ""};
};

// One line of JSON for `--print-status`:
// {"status":1,"period":3,"bartext":"23","barshown":true,"board":"…","classnow":"数学"}
// barShownBefore is the bar's visibility before the tick (the bar is shown after `init`).
// A failed tick gives null status, period and bar text and an "error" member. `extra` adds
// text members at the end, in their order (e.g. "share").
std::string statusJson(const TickResult& result, const PeriodTracker& tracker,
                       bool barShownBefore = true,
                       const std::vector<std::pair<std::string, std::string>>& extra = {});

// JSON string literal (quotes included) of UTF-8 text.
std::string jsonString(std::string_view text);

}  // namespace timetable
