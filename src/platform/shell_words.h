#pragma once
// A stored command line ("常用软件") split into a program and its arguments the way a POSIX
// shell splits words, without running a shell: blanks separate words; single quotes keep
// everything literally; double quotes keep everything except that a backslash escapes $ ` " itself
// and a line break; outside quotes a backslash escapes the next character. Nothing else is
// interpreted: no variables, wildcards, "~", redirections or command separators.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Nothing for an unterminated quote or a backslash at the very end.
std::optional<std::vector<std::string>> splitShellWords(std::string_view line);

// The words to start: a line that as a whole names an existing file (a program path with
// blanks, as a file chooser stores it) is that program alone; otherwise the split words.
std::optional<std::vector<std::string>> commandLineWords(
    std::string_view line, const std::function<bool(const std::string&)>& isFile);

}  // namespace platform
