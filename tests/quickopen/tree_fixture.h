#pragma once
// Courseware trees for the quick-open tests: folders and empty files made from a list of
// relative paths (a trailing "/" makes a folder), in a fresh temporary folder.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"

namespace quickopen_test {

using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

inline std::filesystem::path u8path(const std::string& s) { return common::pathFromUtf8(s); }

struct Tree {
  TempDir dir;
  explicit Tree(std::initializer_list<std::string> entries = {}) {
    for (const std::string& e : entries) add(e);
  }
  void add(const std::string& relative) {
    const std::filesystem::path p = dir.path() / u8path(relative);
    if (!relative.empty() && relative.back() == '/') {
      std::filesystem::create_directories(p);
    } else {
      std::filesystem::create_directories(p.parent_path());
      writeBytes(p, "x");
    }
  }
  std::string path(const std::string& relative = {}) const {
    std::filesystem::path p = relative.empty() ? dir.path() : dir.path() / u8path(relative);
    return common::pathToUtf8(p.make_preferred());  // as the file system lists it
  }
};

}  // namespace quickopen_test
