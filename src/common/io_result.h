#pragma once
// Outcome of a file operation: ok, or a Chinese message the window can show as it is.
#include <string>
#include <utility>

namespace common {

struct IoResult {
  bool ok = true;
  std::string error;  // UTF-8, empty when ok

  static IoResult success() { return {}; }
  static IoResult failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace common
