/*
 * Turns the argument list into an AppOptions and checks date and time text. parseOptions walks the
 * arguments from left to right, and the first wrong value or unknown option fills the error and
 * ends the walk, so nothing after it is read. The moment after --now is checked by parseMoment but
 * kept as text, so whoever needs its numbers parses it again.
 */
#include "app/app_options.h"

#include <cstdio>

#include "common/ini_file.h"

namespace app {
namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12, as it indexes the table; parseMoment tests the month before it calls this.
int daysIn(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<ParsedMoment> parseMoment(const std::string& text) {
  ParsedMoment m{};
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d%n", &m.year, &m.month, &m.day, &m.hour,
                  &m.minute, &used) != 5) {
    return std::nullopt;
  }
  m.second = 0;
  // "2024-03-05 08:05" has 16 characters and used is 16, so the seconds stay 0. With ":30" added,
  // the second scan starts at 16, more becomes 3, and 19 must again be the whole length.
  if (static_cast<size_t>(used) != text.size()) {
    int more = 0;
    if (std::sscanf(text.c_str() + used, ":%2d%n", &m.second, &more) != 1 ||
        static_cast<size_t>(used + more) != text.size()) {
      return std::nullopt;
    }
  }
  if (m.year < 1900 || m.year > 9999 || m.month < 1 || m.month > 12 || m.day < 1 ||
      m.day > daysIn(m.year, m.month) || m.hour < 0 || m.hour > 23 || m.minute < 0 ||
      m.minute > 59 || m.second < 0 || m.second > 59) {
    return std::nullopt;
  }
  return m;
}

std::string usageText() {
  return "用法: classbell [--data-dir 目录] [--now \"YYYY-MM-DD HH:MM\"] [--print-status] "
         "[--pointer]\n"
         "  --data-dir 目录   数据文件夹（默认：程序所在的文件夹）\n"
         "  --now 时间        把时钟拨到这一刻（检查时间表用）\n"
         "  --print-status    不打开窗口，输出这一刻的课程状态（JSON）后结束\n"
         "  --pointer         启动后立即打开电子教鞭\n"
         "  --help            显示本说明\n";
}

AppOptions parseOptions(const std::vector<std::string>& args) {
  AppOptions o;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option; a value that starts with
    // a dash is taken as it stands.
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        o.error = std::string("选项 ") + name + " 后面缺少值";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--pointer") {
      o.startPointer = true;
    } else if (a == "--data-dir") {
      if (auto v = value("--data-dir")) o.dataDir = *v;
    } else if (a == "--now") {
      if (auto v = value("--now")) {
        if (!parseMoment(*v)) {
          o.error = "时间格式应为 \"YYYY-MM-DD HH:MM\"：" + *v;
        } else {
          o.now = *v;
        }
      }
    } else if (a == "--simulate-days") {
      // Not in the usage text: for the reliability benchmark and its test.
      if (auto v = value("--simulate-days")) {
        const std::optional<int> days = common::parseIniInteger(*v);
        if (!days || *days < 1 || *days > 366) {
          o.error = "--simulate-days 应为 1 到 366 之间的天数：" + *v;
        } else {
          o.simulateDays = *days;
        }
      }
    } else if (a == "--print-status") {
      o.printStatus = true;
    } else if (a == "--help" || a == "-h" || a == "/?") {
      o.help = true;
    } else if (a.rfind("-", 0) == 0 && a.rfind("-platform", 0) != 0 && a.rfind("-style", 0) != 0) {
      // Only words with a leading dash are refused. Qt's own -platform and -style pass without
      // effect here, and so do their values, as in "-platform offscreen".
      o.error = "不认识的选项：" + a;
    }
    if (!o.error.empty()) break;
  }
  return o;
}

}  // namespace app
