/*
 * The letter is the outer loop, so the lowest matching letter wins even when the list is unsorted.
 */
#include "common/removable_disk.h"

namespace common {

std::string findRemovableDiskRoot(const std::vector<DriveInfo>& drives) {
  for (char letter = 'B'; letter <= 'Z'; ++letter) {
    for (const DriveInfo& d : drives) {
      if (d.letter == letter && d.type == DriveType::Removable && d.ready) return d.root;
    }
  }
  return {};
}

}  // namespace common
