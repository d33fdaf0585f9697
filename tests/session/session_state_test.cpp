// The state the windows share tells them of each change once, and only of real changes.
#include "session/session_state.h"

#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
