#include "timetable/period_tracker.h"

#include <cstdio>

#include "common/data_files.h"

namespace timetable {

// Ends a tick where it happened; run() has filled the result up to that point.
struct PeriodTracker::Failure {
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
  if (hint == hint_) return;
  hint_ = std::move(hint);
  r.hint = hint_;
}

TickResult PeriodTracker::tick(const common::DateTime& now, const TickInputs& inputs) {
  TickResult r;
  int step = 0;
  try {
    run(now, inputs, r, step);
  } catch (const Failure& f) {
    r.failed = true;
    r.failedStep = step;
    r.error = f.message;
    ++errors_;
    if (errors_ > 3) {
      r.quit = true;
      r.quitMessage = kFatalTickMessage;
    }
  }
  return r;
}

void PeriodTracker::run(const common::DateTime& now, const TickInputs& in, TickResult& r,
                        int& step) {
  const BarSettings& s = settings_;
  // The windows' state as this tick's own decisions change it: a docked opening before a
  // lesson leaves the panel and the toolbar open and docked when the end of the previous
  // lesson is handled further down in the same tick.
  bool fform7 = in.fform7;
  bool rollcallDocked = in.rollcallDocked;
  bool pointerChecked = in.pointerChecked;
  bool pointerDocked = in.pointerDocked;

  auto setText = [&](std::string text) { r.barText = std::move(text); };
  auto setBoard = [&](std::string text) {
    boardMessage_ = text;
    r.boardMessage = std::move(text);
  };
  auto setClassnow = [&](const std::string& subject) {
    classnow_ = subject;
    r.classnow = subject;
  };
  auto visibleUnlessHide = [&] {
    r.barVisibility = s.fhide ? BarVisibility::Hide : BarVisibility::Show;
  };

  step = 1;
  r.slideBoardUp = true;

  step = 2;
  if (s.fautopoweroff && now.hour == s.poweroffhour && now.minute == s.poweroffminute) {
    r.openShutdownCountdown = true;
  }

  step = 3;
  const int w = now.weekday;
  if (w != weekday_) {
    rebuildDailyLessons(daily_, flags_, subjects_, w);
    r.lessonstr = daily_.lessonstr;
    setHint(r, {todayHintHeading(s.classname), daily_.todayList});
    weekday_ = w;
  }

  const int t = now.hour * 60 + now.minute;

  step = 4;
  if (t > minutes(daily_.lastLessonPeriod, true)) {
    setHint(r, {tomorrowHintHeading(w), daily_.tomorrowList});
  }

  step = 5;
  Status status = Status::Undecided;
  int sp = 0;
  for (int p = 1; p <= kPeriods && status == Status::Undecided; ++p) {
    const int start = minutes(p, false);
    const int end = minutes(p, true);
    // The next period's start is read in every pass too, so a broken line fails the tick as
    // soon as the search comes near it.
    if (p < kPeriods) (void)minutes(p + 1, false);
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
    throw Failure{"时间表各节的时间前后不接，找不到现在（" + hourMinute(now.hour, now.minute) +
                  "）所在的节次"};
  }
  newstatus_ = status;
  period_ = sp;
  r.status = status;
  r.period = sp;

  step = 6;
  const bool lessonInS = flags_.lesson(w, sp);
  const std::string& subject = daily_.subject(sp);
  if (lessonInS && minutes(sp, false) <= t && t <= minutes(sp, true)) {
    status = Status::Lesson;
    newstatus_ = status;
    r.status = status;
    const int left = minutes(sp, true) - t;
    setText(num(left));
    r.barVisibility = BarVisibility::Show;
    setClassnow(subject);
    setBoard("现在是第" + num(sp) + "节课，距下课还有" + num(left) + "分钟.    。");
  }

  step = 7;
  if (status != Status::Lesson && !blink_) {
    setText(clockText(s, now.hour, now.minute));
    visibleUnlessHide();
  }

  step = 8;
  if (lessonInS && status == Status::Break && minutes(sp, false) - t <= 10) {
    const int until = minutes(sp, false) - t;
    setText("－＞" + subject + num(until));
    r.barVisibility = BarVisibility::Show;
    r.barShownDespiteHide = true;
    if (s.dianmin == 1 && !fform7 && until < 6) {
      r.openRollCallDocked = true;
      fform7 = true;
      rollcallDocked = true;
    }
    if (s.jiaobian == 1 && !pointerChecked && until < 6) {
      r.openPointerDocked = true;
      pointerChecked = true;
      pointerDocked = true;
    }
  }

  step = 9;
  if (blink_) {
    if (status == Status::Free && !lessonInS) {
      setText("第" + num(sp) + "节课上课");
    } else if (status == Status::Break && !lessonInS) {
      setText("第" + num(sp - 1) + "节课下课");
    } else if (status == Status::AfterLast) {
      setText("第8节课下课");
    }
  }

  step = 10;
  if (status == Status::Free && !lessonInS) {
    setBoard("现在是第" + num(sp) + "节课，距下课还有" + num(minutes(sp, true) - t) +
             "分钟.    。");
    visibleUnlessHide();
  }

  step = 11;
  if (status == Status::Break && !lessonInS) {
    visibleUnlessHide();
    setBoard("现在是" + num(sp - 1) + "节课下课，距下节课还有" + num(minutes(sp, false) - t) +
             "分钟.   。");
  }

  const auto popUpBoard = [&] {
    r.boardPopUp = true;
    if (s.fsound) {
      ++r.bellStarts;
      r.bellFile = s.soundfile;
    }
  };

  step = 12;
  if (status == Status::Break && lessonInS) {
    if (!s.fhide) r.barVisibility = BarVisibility::Show;
    const int until = minutes(sp, false) - t;
    setBoard("请准备上课，距第" + num(sp) + "节上课仅" + num(until) + "分钟.下一节课：" + subject);
    setText("－＞" + subject + ":" + num(until));
    setClassnow(subject);
    if (in.fhint && s.fhintwindow && status != oldstatus_) popUpBoard();
  }

  step = 13;
  if (status != oldstatus_ && s.fhintwindow && status != Status::Lesson &&
      oldstatus_ != Status::Lesson) {
    popUpBoard();
  }

  step = 14;
  if (status == Status::Lesson && oldstatus_ != Status::Lesson) {
    r.lessonStarted = true;
    if (s.dianmin == 1 && !fform7) {
      r.openRollCallDocked = true;
      r.rollCallOpacity80 = true;
      fform7 = true;
      rollcallDocked = true;
    }
    if (s.jiaobian == 1 && !pointerChecked) {
      r.openPointerDocked = true;
      pointerChecked = true;
      pointerDocked = true;
    }
  }

  step = 15;
  if (status != Status::Lesson && oldstatus_ == Status::Lesson) {
    r.lessonEnded = true;
    r.leaveTopmost = !s.fontop;
    if (fform7 && rollcallDocked) {
      r.closeRollCall = s.dianmin == 1;
      r.clearRollCallFlag = true;
    }
    if (pointerChecked && pointerDocked && s.jiaobian == 1) r.closePointer = true;
  }

  step = 16;
  if (status != oldstatus_) blinkCounter_ = 0;
  ++blinkCounter_;
  blink_ = blinkCounter_ > 7 ? false : !blink_;

  step = 17;
  if (status != oldstatus_) {
    r.newColourScheme = s.fautocolor;
    oldstatus_ = status;
  }

  step = 18;
  if (now.minute == 0 && now.hour != oldt_ && status != Status::Lesson && s.freporttime) {
    r.reportSounds = hourlyReportSounds(now.hour);
  }

  step = 19;
  oldt_ = now.hour;
}

bool PeriodTracker::reshowCheck(const common::DateTime& now) const {
  const int t = now.hour * 60 + now.minute;
  try {
    for (int p = 1; p <= kPeriods; ++p) {
      if (!flags_.lesson(now.weekday, p)) continue;
      const int start = minutes(p, false);
      const int end = minutes(p, true);
      if (start < t && t < end && end - t < 8) return true;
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
  const bool decided = !r.failed;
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
  for (const auto& [name, value] : extra) out += "," + jsonString(name) + ":" + jsonString(value);
  return out + "}";
}

}  // namespace timetable
