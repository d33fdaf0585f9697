#pragma once
// Which window a key meant for a document just opened may go to: a window of the process that
// opened it, or one whose title holds the document's name. Whatever else is in front (a dialog
// of another program, a browser, the desktop) never gets it. Plain strings, so every backend
// and the fake decide alike.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct KeyTarget {
  std::uint64_t process = 0;  // the process that opened the document; 0 when not known
  std::string titlePart;      // held by the title of a window showing it; empty for none
};

// The part of a window title that names the document at `path` (either kind of slash): the
// file name without its last extension, as presentation programs show it ("a b.pptx" → "a b").
std::string titlePartOf(std::string_view path);

// The window of `windowProcess` (0: not known) titled `windowTitle` (UTF-8) is a target: it
// belongs to the target's process, or its title holds the title part (letter case of A–Z
// ignored).
bool isKeyTarget(const KeyTarget& target, std::uint64_t windowProcess, std::string_view windowTitle);

}  // namespace platform
