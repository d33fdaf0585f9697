#pragma once
// Windows passes a program one command-line string, which the program's C runtime (or
// CommandLineToArgvW) splits back into arguments. These functions build that string so that
// every argument arrives as exactly one argument, whatever it holds: blanks, Chinese
// characters, double quotes, trailing backslashes. Plain C++ on UTF-8 text (the quoting only
// looks at ASCII bytes, which never occur inside a multi-byte UTF-8 character), so the rules
// are tested on every system.
#include <string>
#include <vector>

namespace platform::win {

// One argument, quoted only when it needs it (blank, tab, line break, double quote, or empty).
std::string quoteArgument(const std::string& argument);

// The program is always quoted: it is split by a different rule (up to the next double quote,
// backslashes taken literally), and an unquoted "C:\Program Files\x.exe" would start "C:\Program".
std::string buildCommandLine(const std::string& program, const std::vector<std::string>& arguments);

// The forced shutdown: the system's own shutdown.exe by full path (never one found through the
// current folder or PATH), forced, no delay.
struct ProgramCall {
  std::string program;
  std::vector<std::string> arguments;
};
ProgramCall shutdownCall(const std::string& systemFolder);

}  // namespace platform::win
