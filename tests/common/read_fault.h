#pragma once
// Makes reads of chosen files fail for the life of the object, as a file locked by another
// program, or on a failing USB stick, would.
#include <filesystem>
#include <set>
#include <string>

#include "common/atomic_file.h"

namespace testing_util {

class ScopedReadFault {
 public:
  explicit ScopedReadFault(std::set<std::filesystem::path> paths,
                           std::string message = "另一个程序正在使用此文件，进程无法访问。")
      : paths_(std::move(paths)), message_(std::move(message)) {
    common::setReadFaultForTests([this](const std::filesystem::path& p) -> std::optional<std::string> {
      if (paths_.count(p)) return message_;
      return std::nullopt;
    });
  }
  ~ScopedReadFault() { common::setReadFaultForTests({}); }
  ScopedReadFault(const ScopedReadFault&) = delete;
  ScopedReadFault& operator=(const ScopedReadFault&) = delete;

 private:
  std::set<std::filesystem::path> paths_;
  std::string message_;
};

}  // namespace testing_util
