/*
 * Compares the file time on the removable disk with the program's own to choose an outcome, and
 * gives the message text for it.
 */
#include "app/update_rule.h"

#include <limits>

namespace app {

UpdateDecision decideUpdate(const std::string& diskRoot, std::optional<std::int64_t> diskFileTime,
                            std::optional<std::int64_t> ownFileTime, bool updaterExists) {
  if (diskRoot.empty()) return UpdateDecision::NoDisk;
  // A quarter of the minimum leaves room for t - 1 in dos; two missing files compare equal, giving
  // UpToDate.
  constexpr std::int64_t oldest = std::numeric_limits<std::int64_t>::min() / 4;
  // Halves rounding down, also below zero: 100 and 101 both give 50, -1 gives -1.
  auto dos = [](std::int64_t t) { return t >= 0 ? t / 2 : (t - 1) / 2; };
  const std::int64_t disk = dos(diskFileTime.value_or(oldest));
  const std::int64_t own = dos(ownFileTime.value_or(oldest));
  if (disk > own) return updaterExists ? UpdateDecision::StartUpdater : UpdateDecision::NoUpdater;
  return UpdateDecision::UpToDate;
}

std::string updateMessage(UpdateDecision decision) {
  switch (decision) {
    case UpdateDecision::NoDisk: return "  没有找到升级文件！";
    case UpdateDecision::NoUpdater: return "没有找到升级文件！";
    case UpdateDecision::UpToDate: return "2 已是最新版本，无须升级！";
    case UpdateDecision::StartUpdater: return {};
  }
  return {};
}

}  // namespace app
