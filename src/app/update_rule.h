#pragma once
// "升级": a newer classbell.exe in the root of the removable disk is installed by update.exe.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class UpdateDecision { NoDisk, StartUpdater, NoUpdater, UpToDate };

// Times are seconds since 1970; a missing file counts as the oldest time. Times are compared
// at the two-second precision of DOS file times, so a copy on a FAT stick is not "newer" only
// because FAT rounds.
UpdateDecision decideUpdate(const std::string& diskRoot, std::optional<std::int64_t> diskFileTime,
                            std::optional<std::int64_t> ownFileTime, bool updaterExists);

// The message for each outcome (empty for StartUpdater).
std::string updateMessage(UpdateDecision decision);

}  // namespace app
