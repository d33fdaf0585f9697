#pragma once
// The removable disk the teacher plugged in: drive letters B to Z are tried in order and the
// first removable drive that holds a medium is taken. An empty card-reader slot is skipped.
#include <string>
#include <vector>

namespace common {

enum class DriveType { Unknown, NoRootDir, Removable, Fixed, Remote, CdRom, RamDisk };

struct DriveInfo {
  char letter = 0;       // 'A' … 'Z'
  DriveType type = DriveType::Unknown;
  bool ready = false;    // a medium is present and readable
  std::string root;      // UTF-8; "E:\" on Windows, the mount point elsewhere
};

// Returns the root of the chosen drive, or an empty string when there is none.
std::string findRemovableDiskRoot(const std::vector<DriveInfo>& drives);

}  // namespace common
