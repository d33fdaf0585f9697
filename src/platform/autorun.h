#pragma once
// Starting with the system: the autorun entry holds the executable's full path in double quotes.
// At start-up the entry is written only when it is missing; an entry that is already there is
// left as it is (the teacher, or a school's deployment tool, may have set it on purpose).
#include <string>

#include "platform/roles.h"

namespace platform {

// The entry's data for an executable: its full path in double quotes.
std::string autorunCommand(const std::string& executablePath);

struct AutorunOutcome {
  bool written = false;  // the entry was missing and has been written now
  IoResult result;       // failure when the entry could not be read back after writing
};

// Writes entry `name` with `command` only when no entry of that name exists.
AutorunOutcome ensureAutorun(Autorun& autorun, const std::string& name,
                             const std::string& command);

}  // namespace platform
