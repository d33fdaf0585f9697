#pragma once
// Helpers for the roll-call tests: a scratch folder per test, raw file access, and a random
// source that plays back a script so that a test can say which index a draw takes.
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "common/random.h"
#include "rollcall/background_writer.h"
#include "../common/scripted_random.h"

namespace rollcall_test {

// A scratch folder per test and raw file access, shared with the other test suites.
using Scratch = testing_util::TempDir;
using testing_util::readBytes;
using testing_util::writeBytes;

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(JT_TEST_DATA_DIR) / "rollcall" / name;
}

using ScriptedRandom = testing_util::ScriptedRandom;

// Holds a background writer inside a job until released, as a slow USB stick would: what is
// handed to the writer meanwhile waits behind it.
class WriterHold {
 public:
  WriterHold(rollcall::BackgroundWriter& writer, const std::filesystem::path& key)
      : state_(std::make_shared<State>()) {
    writer.submit(key, [state = state_] {
      std::unique_lock lock(state->mutex);
      state->entered = true;
      state->changed.notify_all();
      state->changed.wait(lock, [&] { return state->released; });
      return common::IoResult::success();
    });
    std::unique_lock lock(state_->mutex);
    state_->changed.wait(lock, [this] { return state_->entered; });
  }
  ~WriterHold() { release(); }
  WriterHold(const WriterHold&) = delete;
  WriterHold& operator=(const WriterHold&) = delete;
  void release() {
    const std::lock_guard lock(state_->mutex);
    state_->released = true;
    state_->changed.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
  };
  std::shared_ptr<State> state_;
};

}  // namespace rollcall_test
