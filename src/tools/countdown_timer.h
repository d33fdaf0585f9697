#pragma once
// The classroom countdown timer's rules: the remaining seconds counted down once a second, the
// minute steps, pause and blink, the text of the time label, the font steps and the colours.
// A timer nobody has opened stands still at its full time: it counts (and rings) only from its
// first opening, or from a teacher's own step, pause or resume.
// With "超时计时" chosen, the timer goes on after zero and counts the overtime up in red while
// the bell rings again each second until a click (or a minute) stops it.
#include <functional>
#include <string>

#include "common/color.h"
#include "common/random.h"

namespace tools {

inline constexpr int kTimerStartSeconds = 300;
// The label has room for three digits of minutes; steps never go beyond them.
inline constexpr int kTimerMaxMinutes = 999;
// A bell that repeats through the overtime stops by itself after this many seconds.
inline constexpr int kOvertimeBellSeconds = 60;
inline constexpr char kTimeUpText[] = "时间到！";

// "m:ss" (two-digit seconds); "m" alone when seconds are hidden and a minute or more is left.
std::string timerText(int seconds, bool showSeconds);

// "∧" / "︽": the time rounded to whole minutes (halves to even), `minutes` more, and one
// second so that the next tick shows whole minutes. A negative time counts as 0; the result
// stays within kTimerMaxMinutes.
int addMinutes(int timeremain, int minutes);
// "∨" / "︾": whole minutes left less `minutes`, and one second; 0 when that is negative.
int subtractMinutes(int timeremain, int minutes);

// "▲" and "▼": ×1.2 and ×0.833, rounded (halves to even); each offered only inside its limit.
int growFont(int size);
int shrinkFont(int size);
inline bool canGrowFont(int size) { return size < 240; }
inline bool canShrinkFont(int size) { return size > 10; }
// Full screen: from 21 points up, the first size whose label is taller than a third of the
// screen. `labelHeight` measures the label at a size; sizes stop at a safe maximum.
int fullScreenFontSize(const std::function<int(int size)>& labelHeight, int screenHeight);

// A press and release on the label or the window that count as a click (pause or resume).
inline bool isTimerClick(int dx, int dy) {
  return dx > -5 && dx < 5 && dy > -6 && dy < 6;
}

struct TimerColours {
  common::Color text;
  common::Color back;
};
// Double-click on the label: text and label background, each channel drawn from 0 to 255.
TimerColours randomLabelColours(common::RandomSource& random);
// "改变颜色": a random text colour and the window in its complement (256 − channel, mod 256).
TimerColours randomContrastColours(common::RandomSource& random);

class CountdownTimer {
 public:
  enum class Ink { Normal, Grey, Overtime };

  int timeremain() const { return timeremain_; }
  // The window is shown: the first opening starts the count from the full time ("5:00");
  // later openings find the timer as it was left. True when this opening started the count.
  bool open();
  bool started() const { return started_; }
  // The count timer and the blink timer; the blink timer runs exactly while the count does not.
  bool counting() const { return counting_; }
  bool blinking() const { return blinking_; }
  const std::string& text() const { return text_; }
  Ink ink() const;

  bool showSeconds() const { return showSeconds_; }
  void setShowSeconds(bool on) { showSeconds_ = on; }
  bool countsOvertime() const { return countOvertime_; }
  void setCountOvertime(bool on);
  // The overtime bell is ringing: a click stops it.
  bool ringing() const { return ringing_; }
  int overtime() const { return overtime_; }

  // One tick of the count timer (once a second while counting; nothing while it is not).
  // True when the bell rings now.
  bool tick();
  void blinkTick() { grey_ = !grey_; }
  void addMinutes(int minutes);
  void subtractMinutes(int minutes) { timeremain_ = tools::subtractMinutes(timeremain_, minutes); }
  void togglePause();
  // "关闭" and "×": both timers stop.
  void stop();
  // A click while the overtime bell rings stops it; false when it was not ringing.
  bool stopBell();

 private:
  void startCounting();

  int timeremain_ = kTimerStartSeconds;
  bool started_ = false;  // opened, or stepped, paused or resumed by a teacher
  bool counting_ = false;
  bool blinking_ = false;
  bool grey_ = false;
  bool showSeconds_ = true;
  bool countOvertime_ = false;
  bool expired_ = false;  // "时间到！" was reached and no minutes were added since
  bool ringing_ = false;
  int overtime_ = 0;
  std::string text_ = timerText(kTimerStartSeconds, true);
};

}  // namespace tools
