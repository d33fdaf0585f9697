/*
 * Runs two tables of cases: one cuts a document's name out of its path, the other decides whether
 * a window, given by process and title, belongs to that document.
 */
#include "platform/key_target.h"

#include <gtest/gtest.h>

namespace {

using platform::isKeyTarget;
using platform::KeyTarget;
using platform::titlePartOf;

// Only the last dot of the last path part counts: "E:/x.y/notes.final.dps" loses ".dps" but keeps
// ".final", and the dot in the folder name plays no role.
TEST(KeyTarget, TheTitlePartIsTheFileNameWithoutItsExtension) {
  const struct {
    const char* path;
    const char* part;
  } cases[] = {
      {"D:\\课件\\第 1 课 分数.pptx", "第 1 课 分数"},
      {"/media/u/课件秒开/a b.ppt", "a b"},
      {"E:/x.y/notes.final.dps", "notes.final"},
      {"plain", "plain"},
      {"/home/t/.hidden", ".hidden"},  // a leading dot starts the name, not an extension
      {"/home/t/", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(titlePartOf(c.path), c.part) << c.path;
}

TEST(KeyTarget, OnlyTheOpeningProcessOrATitleNamingTheDocumentIsATarget) {
  const KeyTarget byBoth{4242, "第 1 课 分数"};
  const KeyTarget byTitle{0, "Lesson 3"};
  // Process 0 stands for unknown: a plain comparison would find 0 equal to 0, yet the last row
  // expects no match.
  const KeyTarget nothingKnown{0, ""};
  const struct {
    const char* what;
    const KeyTarget& target;
    std::uint64_t process;
    const char* title;
    bool expected;
  } cases[] = {
      {"a window of the opening process", byBoth, 4242, "WPS Office", true},
      {"its title holds the name", byBoth, 17, "第 1 课 分数.pptx - WPS 演示", true},
      {"another program in front", byBoth, 17, "无标题 - 记事本", false},
      {"letter case of the title", byTitle, 17, "LESSON 3 - PowerPoint", true},
      {"a similar but different name", byTitle, 17, "Lesson 2 - PowerPoint", false},
      {"an unknown process matches no window of unknown process", byTitle, 0, "", false},
      {"nothing known about the document", nothingKnown, 0, "任何窗口", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isKeyTarget(c.target, c.process, c.title), c.expected) << c.what;
  }
}

}  // namespace
