/*
 * Reads the current process's working set size and open handle count from Windows; a query that
 * fails leaves its field as ProcessFigures initialises it.
 */
#include <windows.h>
#include <psapi.h>

#include "platform/process_figures.h"

namespace platform {

ProcessFigures processFigures() {
  ProcessFigures f;
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) {
    f.residentBytes = counters.WorkingSetSize;
  }
  DWORD handles = 0;
  if (GetProcessHandleCount(GetCurrentProcess(), &handles)) f.openHandles = int(handles);
  return f;
}

}  // namespace platform
