#pragma once
// Command-line options: --data-dir DIR, --now "YYYY-MM-DD HH:MM", --print-status, --pointer,
// --help.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  std::string dataDir;                 // empty: the executable's folder
  std::optional<std::string> now;      // "YYYY-MM-DD HH:MM"
  bool printStatus = false;
  bool startPointer = false;           // open the pointer toolbar and start drawing at once
  bool help = false;                   // --help, -h, /?: print the usage and end
  // Hidden --simulate-days N: run N school days on a simulated clock (from the first school
  // morning at or after --now, or now), print what the process holds at the end of each day,
  // and end.
  int simulateDays = 0;
  std::string error;                   // a message when the command line is wrong
};

AppOptions parseOptions(const std::vector<std::string>& args);
// The usage text --help prints (UTF-8, several lines).
std::string usageText();

// "YYYY-MM-DD HH:MM" (or with ":SS"); false when it is not a real date and time.
struct ParsedMoment {
  int year, month, day, hour, minute, second;
};
std::optional<ParsedMoment> parseMoment(const std::string& text);

}  // namespace app
