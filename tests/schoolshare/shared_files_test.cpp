// The check a shared file must pass before a classroom takes it.
#include "schoolshare/shared_files.h"

#include <gtest/gtest.h>

#include "common/text_codec.h"
#include "share_support.h"

namespace {

using schoolshare::SharedKind;

std::string replaceLine(std::string bytes, const std::string& from, const std::string& to) {
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

TEST(SharedFiles, TheFilesAndTheirOrder) {
  EXPECT_EQ(schoolshare::sharedFileNames(),
            (std::vector<std::string>{"春季时间表", "夏季时间表", "秋季时间表", "冬季时间表",
                                      "autotime.ini", "subject.txt"}));
  EXPECT_EQ(schoolshare::findSharedFile("autotime.ini")->kind, SharedKind::SeasonMap);
  EXPECT_EQ(schoolshare::findSharedFile("lessontimer.ini"), nullptr);
}

TEST(SharedFiles, TimetablesAreHeldToTheEditorsRules) {
  const std::string good = share_test::timetableBytes();
  struct Case {
    const char* what;
    std::string bytes;
    const char* reasonPart;  // empty: taken
  };
  const Case cases[] = {
      {"the editor's file (GBK, CR LF)", good, ""},
      {"UTF-8 with a byte-order mark, LF only",
       "\xEF\xBB\xBF" + common::fromLegacy(replaceLine(good, "\r\n", "\n")), ""},
      {"a tenth line is not read", good + "备注\r\n", ""},
      {"unused periods at the end", replaceLine(replaceLine(good, "15:50-16:35", "00:00-00:00"),
                                                "14:55-15:40", "00:00-00:00"), ""},
      {"a short file", common::toLegacy("时间\r\n07:10-07:55\r\n"), "只有2行"},
      {"an empty file", "", "文件是空的"},
      {"one digit for the hour", replaceLine(good, "09:00-09:45", "9:00-09:45"), "第3节"},
      {"minute 60", replaceLine(good, "09:00-09:45", "09:60-10:45"), "分钟不能大于59"},
      {"periods out of order", replaceLine(good, "10:55-11:40", "10:30-11:40"), "第5节"},
      {"a blank at the end of a line", replaceLine(good, "08:05-08:50", "08:05-08:50 "), "第2节"},
      {"not a text file", std::string("\x00\x01\x02\x03", 4) + good, "不是文本文件"},
  };
  for (const Case& c : cases) {
    const std::string reason = schoolshare::checkSharedBytes(SharedKind::Timetable, c.bytes);
    if (*c.reasonPart) {
      EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.what << " → " << reason;
    } else {
      EXPECT_EQ(reason, "") << c.what;
    }
  }
}

TEST(SharedFiles, TheMonthMapNeedsEveryMonthWithASeason) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* reasonPart;
  };
  const Case cases[] = {
      {"every month", share_test::seasonMapBytes(4, {{7, 2}}), ""},
      {"section name in another letter case, blanks and comments",
       "; 学校统一\r\n[AutoTime]\r\n 1 = 2 \r\n2=2\r\n3=2\r\n4=1\r\n5=2\r\n6=2\r\n7=2\r\n8=2\r\n"
       "9=3\r\n10=3\r\n11=4\r\n12=4\r\n",
       ""},
      {"a month missing", replaceLine(share_test::seasonMapBytes(1), "7=1\r\n", ""), "缺少7月"},
      {"season 5", replaceLine(share_test::seasonMapBytes(1), "3=1", "3=5"), "3月的值“5”"},
      {"season as a word", replaceLine(share_test::seasonMapBytes(1), "3=1", "3=夏"), "3月"},
      {"another section", "[info]\r\n1=1\r\n", "缺少1月"},
      {"the first key of a name counts", replaceLine(share_test::seasonMapBytes(2), "12=2\r\n",
                                                     "12=9\r\n12=2\r\n"), "12月的值“9”"},
  };
  for (const Case& c : cases) {
    const std::string reason = schoolshare::checkSharedBytes(SharedKind::SeasonMap, c.bytes);
    if (*c.reasonPart) {
      EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.what << " → " << reason;
      EXPECT_FALSE(schoolshare::parseSeasonMap(c.bytes)) << c.what;
    } else {
      EXPECT_EQ(reason, "") << c.what;
      EXPECT_TRUE(schoolshare::parseSeasonMap(c.bytes)) << c.what;
    }
  }
  const auto map = schoolshare::parseSeasonMap(share_test::seasonMapBytes(4, {{7, 2}}));
  ASSERT_TRUE(map);
  EXPECT_EQ((*map)[6], 2);
  EXPECT_EQ((*map)[0], 4);
}

TEST(SharedFiles, TheSubjectList) {
  struct Case {
    const char* what;
    std::string text;
    const char* reasonPart;
  };
  std::string many;
  for (int i = 0; i < 201; ++i) many += "科目" + std::to_string(i) + "\r\n";
  const Case cases[] = {
      {"a usual list", "语文\r\n数学\r\n英语\r\n", ""},
      {"blank lines only", "\r\n  \r\n", "空的"},
      {"a name too long", "语文\r\n" + std::string(21 * 3, 'a') + "\r\n", "太长"},
      {"too many", many, "太多"},
  };
  for (const Case& c : cases) {
    const std::string reason =
        schoolshare::checkSharedBytes(SharedKind::SubjectList, common::toLegacy(c.text));
    if (*c.reasonPart) {
      EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.what << " → " << reason;
    } else {
      EXPECT_EQ(reason, "") << c.what;
    }
  }
}

}  // namespace
