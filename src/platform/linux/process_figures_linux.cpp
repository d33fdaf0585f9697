/*
 * Fills in the process's resident memory and its number of open descriptors from /proc/self,
 * leaving a figure at its default when it cannot be read.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/process_figures.h"

namespace platform {

ProcessFigures processFigures() {
  ProcessFigures f;
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      // The kernel counts in units of 1024 bytes: 2048 becomes 2097152.
      std::uint64_t kb = 0;
      if (status >> kb) f.residentBytes = kb * 1024;
      break;
    }
  }
  std::error_code ec;
  int n = 0;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end;
       it.increment(ec)) {
    ++n;
  }
  // The listing's own descriptor was open while it counted.
  if (!ec && n > 0) f.openHandles = n - 1;
  return f;
}

}  // namespace platform
