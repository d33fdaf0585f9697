#pragma once
// What this process holds at the moment, as the system counts it: resident memory and open
// handles (file descriptors on Linux, kernel handles on Windows). For the long-run benchmark,
// which looks for growth from one school day to the next.
#include <cstdint>

namespace platform {

struct ProcessFigures {
  std::uint64_t residentBytes = 0;  // 0 when the system did not say
  int openHandles = -1;             // -1 when the system did not say
};

ProcessFigures processFigures();

}  // namespace platform
