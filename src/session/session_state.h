#pragma once
// The state that the windows of the program share: the main settings as the program uses them
// now, the subject of the current lesson, and where the roll-call panel and the pointer toolbar
// are. Owned by main; windows receive it (or one of the narrow views below) and are told of
// every change through `changed`.
#include <QObject>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "common/io_result.h"
#include "common/main_settings.h"
#include "session/clock.h"

namespace session {

enum class Change {
  Settings,      // the main settings were replaced (the settings dialog, a reload)
  Classnow,      // the subject of the current or next lesson
  RollCallOpen,  // the roll-call panel was opened or closed
  DockPlaces,    // form7top, form9left or form9top
  PointerActive, // the pointer's canvas came over the screen or went
};

class SessionState : public QObject {
  Q_OBJECT
 public:
  explicit SessionState(common::MainSettings settings = {}) : settings_(std::move(settings)) {}

  const common::MainSettings& settings() const { return settings_; }
  void setSettings(const common::MainSettings& s);

  // lessontimer.ini, where the settings are kept. Every window changes the file through
  // `change` below, so the state always knows what is on disk. Until it is set (tests of one
  // window), nothing is written.
  void setSettingsFile(std::filesystem::path file) { file_ = std::move(file); }
  const std::filesystem::path& settingsFile() const { return file_; }

  // Takes the values of `keys` from `s` into the settings in use, tells every window, and
  // writes just those keys to the settings file in one replacement (the file's other keys and
  // sections stay as they are). The new values are in use even when the write fails; the
  // result then says why, in words for the teacher.
  common::IoResult change(const common::MainSettings& s, std::span<const std::string_view> keys);

  // Section "autotime" of the settings file: the seasonal timetable of each month. Writes the
  // twelve keys in one replacement and tells every window (the timetable in use may change).
  common::SeasonMap seasonMap() const;
  common::IoResult changeSeasonMap(const common::SeasonMap& map);

  // The subject of the lesson in progress or the next one, set by the period tracker.
  const std::string& classnow() const { return classnow_; }
  void setClassnow(const std::string& subject);

  // `fform7`: the roll-call panel is open (the bar's "课堂点名" carries its check mark).
  bool rollCallOpen() const { return rollCallOpen_; }
  void setRollCallOpen(bool open);

  // The pointer's frozen screen covers the screen: the program's other floating windows step
  // aside until it ends (session/ui/step_aside.h). Only the pointer sets it.
  bool pointerActive() const { return pointerActive_; }
  void setPointerActive(bool active);

  // Where the bar opens the roll-call panel, and where the pointer toolbar was last; saved
  // with the bar's other settings at exit.
  void setForm7Top(int top);
  void setForm9Place(int left, int top);

 signals:
  void changed(session::Change what);

 private:
  common::MainSettings settings_;
  std::filesystem::path file_;
  std::string classnow_;
  bool rollCallOpen_ = false;
  bool pointerActive_ = false;
};

// The clock follows the bell offset of the settings in use, now and after every change of them
// (the settings dialog, a reload). The clock must outlive the state.
void keepClockOnSchoolBell(Clock& clock, SessionState& state);

}  // namespace session
