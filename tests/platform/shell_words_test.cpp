/*
 * Checks how a command line is cut into words by shell quoting rules, without any expansion:
 * variables, wildcards and operators come through as plain text. commandLineWords adds a first
 * step, asking a caller-supplied test whether the whole line names a file, before it falls back to
 * splitting.
 */
#include "platform/shell_words.h"

#include <gtest/gtest.h>

namespace {

using platform::commandLineWords;
using platform::splitShellWords;
using Words = std::vector<std::string>;

TEST(ShellWords, SplitsByTheShellsQuotingRules) {
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"gimp", {"gimp"}},
      {"  gimp   --new-instance\t", {"gimp", "--new-instance"}},
      {"libreoffice --impress '/home/t/第 1 课.pptx'",
       {"libreoffice", "--impress", "/home/t/第 1 课.pptx"}},
      {"\"/opt/My App/run\" -x", {"/opt/My App/run", "-x"}},
      {"a\\ b c", {"a b", "c"}},                               // escaped blank
      {"'it''s' x", {"its", "x"}},                              // quotes join one word
      {"\"say \\\"hi\\\" \\$HOME \\n\"", {"say \"hi\" $HOME \\n"}},  // only $ ` " \ escaped
      {"'a\\b'", {"a\\b"}},                                     // single quotes: all literal
      {"'' x \"\"", {"", "x", ""}},                             // empty words stay
      {"$HOME/bin/x *.ppt ~ a;b | c > d", {"$HOME/bin/x", "*.ppt", "~", "a;b", "|", "c", ">", "d"}},
      {"a\\\nb", {"ab"}},                                       // backslash-newline joins
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    const auto words = splitShellWords(c.line);
    ASSERT_TRUE(words.has_value()) << c.line;
    EXPECT_EQ(*words, c.words) << c.line;
  }
}

TEST(ShellWords, RefusesUnterminatedQuotesAndATrailingBackslash) {
  // In the third line the backslash escapes the second quote, so the word is still open at the
  // end.
  for (const char* line : {"'open", "x \"open", "x \"a\\\"", "end\\"}) {
    EXPECT_FALSE(splitShellWords(line).has_value()) << line;
  }
}

TEST(ShellWords, AWholeLineNamingAFileIsOneProgramEvenWithBlanks) {
  const auto isFile = [](const std::string& p) { return p == "/opt/My App/run"; };
  EXPECT_EQ(commandLineWords("/opt/My App/run", isFile), Words{"/opt/My App/run"});
  EXPECT_EQ(commandLineWords("  /opt/My App/run ", isFile), Words{"/opt/My App/run"});
  // With -x added the whole line names no file, so it is split at each unquoted blank, even inside
  // the path.
  EXPECT_EQ(commandLineWords("/opt/My App/run -x", isFile), (Words{"/opt/My", "App/run", "-x"}));
  EXPECT_EQ(commandLineWords("", isFile), Words{});
}

}  // namespace
