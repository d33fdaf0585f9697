#include "platform/win/command_line.h"

namespace platform::win {

std::string quoteArgument(const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) {
    return argument;
  }
  // Backslashes are literal unless they come before a double quote; there each one must be
  // doubled, and the quote itself escaped. The closing quote counts too, so trailing
  // backslashes are doubled as well.
  std::string out = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, '\\');
  out.push_back('"');
  return out;
}

std::string buildCommandLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string line = "\"" + program + "\"";
  for (const auto& a : arguments) {
    line.push_back(' ');
    line += quoteArgument(a);
  }
  return line;
}

ProgramCall shutdownCall(const std::string& systemFolder) {
  std::string program = systemFolder;
  if (!program.empty() && program.back() != '\\' && program.back() != '/') program.push_back('\\');
  program += "shutdown.exe";
  return {program, {"-f", "-s", "-t", "0"}};
}

}  // namespace platform::win
