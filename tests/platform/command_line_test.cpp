#include "platform/win/command_line.h"

#include <gtest/gtest.h>

namespace {

using platform::win::buildCommandLine;
using platform::win::quoteArgument;
using platform::win::shutdownCall;

// Each case: the argument and the text that the C runtime's splitting rules turn back into
// exactly that one argument.
TEST(CommandLine, QuotesEachArgumentSoThatItStaysOne) {
  const struct {
    const char* arg;
    const char* quoted;
  } cases[] = {
      {"plain", "plain"},
      {"", "\"\""},
      {"C:\\课件\\第一课.pptx", "C:\\课件\\第一课.pptx"},  // backslashes alone are literal
      {"E:\\课件秒开\\第 1 课.ppt", "\"E:\\课件秒开\\第 1 课.ppt\""},
      {"tab\there", "\"tab\there\""},
      {"line\nbreak", "\"line\nbreak\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"C:\\a folder\\", "\"C:\\a folder\\\\\""},     // trailing backslash doubled before the quote
      {"x\\\\\"y", "\"x\\\\\\\\\\\"y\""},             // two backslashes then a quote: 4 + 1
      {"-s -f", "\"-s -f\""},                         // looks like switches, stays one argument
      {"/p C:\\x.ppt", "\"/p C:\\x.ppt\""},
      {"a.ppt\" /evil \"b", "\"a.ppt\\\" /evil \\\"b\""},  // a name cannot close the quote
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quoteArgument(c.arg), c.quoted) << "argument: " << c.arg;
  }
}

TEST(CommandLine, ProgramAlwaysQuotedArgumentsSeparatedByOneBlank) {
  EXPECT_EQ(buildCommandLine("C:\\Program Files\\WPS\\wpp.exe", {"E:\\课件秒开\\第 1 课.ppt"}),
            "\"C:\\Program Files\\WPS\\wpp.exe\" \"E:\\课件秒开\\第 1 课.ppt\"");
  EXPECT_EQ(buildCommandLine("Explorer.exe", {}), "\"Explorer.exe\"");
  EXPECT_EQ(buildCommandLine("a.exe", {"", "b"}), "\"a.exe\" \"\" b");
}

TEST(CommandLine, ShutdownUsesTheSystemProgramByFullPath) {
  for (const std::string folder : {"C:\\Windows\\system32", "C:\\Windows\\system32\\"}) {
    const auto call = shutdownCall(folder);
    EXPECT_EQ(call.program, "C:\\Windows\\system32\\shutdown.exe");
    EXPECT_EQ(call.arguments, (std::vector<std::string>{"-f", "-s", "-t", "0"}));
  }
}

}  // namespace
