// The state the windows share tells them of each change once, and only of real changes.
#include "session/session_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/ini_file.h"
#include "../common/temp_dir.h"

namespace {

TEST(SessionState, ReportsEachRealChangeOnce) {
  session::SessionState state;
  std::vector<session::Change> seen;
  QObject::connect(&state, &session::SessionState::changed,
                   [&seen](session::Change c) { seen.push_back(c); });
  state.setClassnow("数学");
  state.setClassnow("数学");
  state.setRollCallOpen(true);
  state.setRollCallOpen(true);
  state.setForm7Top(state.settings().form7top);  // unchanged
  state.setForm7Top(200);
  state.setForm9Place(10, 20);
  common::MainSettings s = state.settings();
  s.classname = "1801";
  state.setSettings(s);
  using C = session::Change;
  EXPECT_EQ(seen, (std::vector<C>{C::Classnow, C::RollCallOpen, C::DockPlaces, C::DockPlaces,
                                  C::Settings}));
  EXPECT_EQ(state.settings().form7top, 200);
  EXPECT_EQ(state.settings().form9left, 10);
  EXPECT_EQ(state.settings().form9top, 20);
  EXPECT_EQ(state.settings().classname, "1801");
  EXPECT_EQ(state.classnow(), "数学");
}

// A change takes only the named keys, writes only them, and leaves the file's other keys and
// sections alone; the values are in use even when the file cannot be written.
TEST(SessionState, ChangeWritesOnlyTheNamedKeys) {
  testing_util::TempDir dir;
  const auto file = dir.path() / "lessontimer.ini";
  {
    common::IniFile ini(file);
    ASSERT_TRUE(ini.writeMany({{"info", "fontsize", "30"},
                               {"info", "fhide", "0"},
                               {"autotime", "1", "2"}}));
  }
  session::SessionState state;
  state.setSettingsFile(file);
  int changes = 0;
  QObject::connect(&state, &session::SessionState::changed,
                   [&changes](session::Change c) { changes += c == session::Change::Settings; });
  common::MainSettings s = state.settings();
  s.fhide = true;
  s.fontsize = 99;  // not among the keys: neither taken nor written
  constexpr std::string_view keys[] = {"fhide"};
  EXPECT_TRUE(state.change(s, keys));
  EXPECT_TRUE(state.settings().fhide);
  EXPECT_NE(state.settings().fontsize, 99);
  EXPECT_EQ(changes, 1);
  const common::IniFile ini(file);
  EXPECT_EQ(ini.readString("info", "fhide", ""), "1");
  EXPECT_EQ(ini.readString("info", "fontsize", ""), "30");
  EXPECT_EQ(ini.readString("autotime", "1", ""), "2");
}

TEST(SessionState, ChangeKeepsTheValueWhenTheFileCannotBeWritten) {
  testing_util::TempDir dir;
  session::SessionState state;
  state.setSettingsFile(dir.path() / "no such folder" / "lessontimer.ini");
  common::MainSettings s = state.settings();
  s.fairround = !s.fairround;
  constexpr std::string_view keys[] = {"fairround"};
  const common::IoResult r = state.change(s, keys);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(state.settings().fairround, s.fairround);
}

// The month map of the seasonal timetables is read from and written to section "autotime";
// the section "info" stays as it was, and every window hears of the change.
TEST(SessionState, SeasonMapChangesSectionAutotimeOnly) {
  testing_util::TempDir dir;
  const auto file = dir.path() / "lessontimer.ini";
  {
    common::IniFile ini(file);
    ASSERT_TRUE(ini.writeMany({{"info", "fontsize", "30"}, {"autotime", "1", "4"},
                               {"autotime", "2", "9"}}));
  }
  session::SessionState state;
  state.setSettingsFile(file);
  common::SeasonMap map = state.seasonMap();
  EXPECT_EQ(map[0], 4);
  EXPECT_EQ(map[1], 1);  // out of range reads spring
  EXPECT_EQ(map[6], 1);  // missing
  int changes = 0;
  QObject::connect(&state, &session::SessionState::changed,
                   [&changes](session::Change c) { changes += c == session::Change::Settings; });
  map[6] = 2;
  ASSERT_TRUE(state.changeSeasonMap(map));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(state.seasonMap(), map);
  const common::IniFile ini(file);
  EXPECT_EQ(ini.readString("autotime", "7", ""), "2");
  EXPECT_EQ(ini.readString("autotime", "2", ""), "1");
  EXPECT_EQ(ini.readString("info", "fontsize", ""), "30");
}

TEST(SessionState, SeasonMapThatCannotBeWrittenSaysWhyAndTellsNoWindow) {
  testing_util::TempDir dir;
  session::SessionState state;
  state.setSettingsFile(dir.path() / "no such folder" / "lessontimer.ini");
  int changes = 0;
  QObject::connect(&state, &session::SessionState::changed, [&changes](session::Change) { ++changes; });
  common::SeasonMap map;
  map.fill(3);
  const common::IoResult r = state.changeSeasonMap(map);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(changes, 0);
}

}  // namespace
