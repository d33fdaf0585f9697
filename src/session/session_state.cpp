/*
 * Holds the settings and the live state that windows share, and emits changed() with the kind of
 * change so that listeners can pick what concerns them. The small setters ignore a value that is
 * already set, which avoids needless signals. Without a settings file, changes to the settings
 * stay in memory.
 */
#include "session/session_state.h"

#include "common/ini_file.h"

namespace session {

void SessionState::setSettings(const common::MainSettings& s) {
  settings_ = s;
  emit changed(Change::Settings);
}

// Copies only the named keys from s, so other settings keep their current values even if s is
// older. Memory is updated and announced before the save, so a failed write still leaves the new
// values in use.
common::IoResult SessionState::change(const common::MainSettings& s,
                                      std::span<const std::string_view> keys) {
  common::MainSettings next = settings_;
  for (const std::string_view key : keys) common::kMainSettingsTable.row(key).copy(s, next);
  setSettings(next);
  if (file_.empty()) return {};
  common::IniFile ini(file_);
  return common::saveMainSettings(ini, next, keys);
}

// Without a file every month gets season 1.
common::SeasonMap SessionState::seasonMap() const {
  if (file_.empty()) {
    common::SeasonMap spring;
    spring.fill(1);
    return spring;
  }
  return common::readSeasonMap(common::IniFile(file_));
}

common::IoResult SessionState::changeSeasonMap(const common::SeasonMap& map) {
  if (file_.empty()) return {};
  common::IniFile ini(file_);
  common::IoResult r = common::writeSeasonMap(ini, map);
  // The map is not held in memory, so listeners are told only after a successful write, when
  // reading the file gives the new map.
  if (r) emit changed(Change::Settings);
  return r;
}

void SessionState::setClassnow(const std::string& subject) {
  if (subject == classnow_) return;
  classnow_ = subject;
  emit changed(Change::Classnow);
}

void SessionState::setRollCallOpen(bool open) {
  if (open == rollCallOpen_) return;
  rollCallOpen_ = open;
  emit changed(Change::RollCallOpen);
}

void SessionState::setPointerActive(bool active) {
  if (active == pointerActive_) return;
  pointerActive_ = active;
  emit changed(Change::PointerActive);
}

// Changes the place in memory only and signals DockPlaces, so listeners that wait for Settings,
// such as the clock's below, do not run.
void SessionState::setForm7Top(int top) {
  if (top == settings_.form7top) return;
  settings_.form7top = top;
  emit changed(Change::DockPlaces);
}

void SessionState::setForm9Place(int left, int top) {
  if (left == settings_.form9left && top == settings_.form9top) return;
  settings_.form9left = left;
  settings_.form9top = top;
  emit changed(Change::DockPlaces);
}

// Sets the offset at once, then again on each Settings change. The connection holds references, so
// the clock must outlive the state's signals.
void keepClockOnSchoolBell(Clock& clock, SessionState& state) {
  clock.setBellOffset(state.settings().belloffset);
  QObject::connect(&state, &SessionState::changed, &state, [&clock, &state](Change what) {
    if (what == Change::Settings) clock.setBellOffset(state.settings().belloffset);
  });
}

}  // namespace session
