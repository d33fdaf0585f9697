#pragma once
// What every window of the program is given: the data folder, the OS layer, the clock and the
// program's one random generator. Owned by main and outliving every window.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/path_utf8.h"
#include "common/random.h"
#include "platform/platform.h"
#include "session/clock.h"

namespace session {

struct Context {
  std::filesystem::path dataDir;
  platform::Platform& platform;
  Clock& clock;
  common::RandomSource& random;

  // A file of the data folder; every path the program uses is built here, never from the
  // process's current folder.
  std::filesystem::path file(std::string_view name) const {
    return dataDir / common::pathFromUtf8(name);
  }
  std::string fileUtf8(std::string_view name) const { return common::pathToUtf8(file(name)); }
};

}  // namespace session
