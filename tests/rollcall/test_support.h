#pragma once
// Helpers for the roll-call tests: a scratch folder per test, raw file access, and a random
// source that plays back a script so that a test can say which index a draw takes.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "common/path_utf8.h"
#include "common/random.h"

namespace rollcall_test {

class Scratch {
 public:
  Scratch() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("jt_rollcall_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& utf8Name) const {
    return path_ / common::pathFromUtf8(utf8Name);
  }

 private:
  std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

inline std::string readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(JT_TEST_DATA_DIR) / "rollcall" / name;
}

// Returns the scripted values in turn (each taken modulo n); when the script runs out, 0.
class ScriptedRandom final : public common::RandomSource {
 public:
  explicit ScriptedRandom(std::deque<int> script = {}) : script_(std::move(script)) {}
  int below(int n) override {
    lastN = n;
    if (n <= 0 || script_.empty()) return 0;
    const int v = script_.front();
    script_.pop_front();
    return v % n;
  }
  void reseedFromClock() override { ++reseeds; }
  int lastN = 0;
  int reseeds = 0;

 private:
  std::deque<int> script_;
};

}  // namespace rollcall_test
