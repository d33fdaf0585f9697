#pragma once
// The setting `schoolshare`: the folder on the school's file server that holds the timetables
// every classroom uses. Empty means none: each classroom keeps its own timetables.
#include <string>
#include <string_view>

namespace schoolshare {

enum class AddressForm {
  None,   // empty
  Smb,    // smb://server[:port]/share/folder
  Unc,    // \\server\share\folder
  Path,   // a folder path: where the desktop mounted the share (or any folder)
};

// The form of a stored address. `problem` is empty for a usable one, else a Chinese sentence
// telling the teacher what to type instead.
struct ShareAddress {
  AddressForm form = AddressForm::None;
  std::string text;  // trimmed
  std::string problem;
  bool usable() const { return form != AddressForm::None && problem.empty(); }
};

// Blanks around the address are dropped. Refused: line breaks and control characters, an
// smb:// or UNC address without a server or share, a port that is not 1 to 65535, a user name
// or password inside the address (the program logs in as the session's user or as a guest and
// keeps no password in its settings), a path that is not absolute, an address over 400 bytes.
ShareAddress parseShareAddress(std::string_view text);

}  // namespace schoolshare
