/*
 * Turns a command line into words in one pass from left to right: each branch takes one blank,
 * escape, quoted run or plain character and moves i past it. Only a blank outside quotes or the
 * end of the text finishes a word, so touching pieces join: a'b c'"d" becomes the one word ab cd.
 * commandLineWords asks the caller's file check first and falls back on this splitter.
 */
#include "platform/shell_words.h"

namespace platform {

std::optional<std::vector<std::string>> splitShellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;  // a word has begun (even an empty one, from '' or "")
  size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < line.size()) {
    const char c = line[i];
    if (isBlank(c)) {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has unspecified content, so it is emptied before the next word.
      word.clear();
      inWord = false;
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= line.size()) return std::nullopt;
      if (line[i + 1] != '\n') {  // backslash + line break joins the lines
        word.push_back(line[i + 1]);
        inWord = true;
      }
      i += 2;
    } else if (c == '\'') {
      const size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word.append(line.substr(i + 1, close - i - 1));
      inWord = true;
      i = close + 1;
    } else if (c == '"') {
      ++i;
      inWord = true;
      for (;;) {
        if (i >= line.size()) return std::nullopt;
        const char d = line[i];
        if (d == '"') {
          ++i;
          break;
        }
        // Before other characters the backslash itself is kept, and the character after it is read
        // in the next round.
        if (d == '\\' && i + 1 < line.size()) {
          const char n = line[i + 1];
          if (n == '$' || n == '`' || n == '"' || n == '\\') {
            word.push_back(n);
            i += 2;
            continue;
          }
          if (n == '\n') {
            i += 2;
            continue;
          }
        }
        word.push_back(d);
        ++i;
      }
    } else {
      word.push_back(c);
      inWord = true;
      ++i;
    }
  }
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<std::vector<std::string>> commandLineWords(
    std::string_view line, const std::function<bool(const std::string&)>& isFile) {
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::vector<std::string>{};
  const std::string whole(line.substr(b, line.find_last_not_of(" \t") - b + 1));
  // An empty isFile skips this check; calling it would throw.
  if (isFile && isFile(whole)) return std::vector<std::string>{whole};
  return splitShellWords(line);
}

}  // namespace platform
