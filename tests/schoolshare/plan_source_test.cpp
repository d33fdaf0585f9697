// Which timetable the bar counts with: the classroom's own, the school's copy, or the teacher's
// own choice.
#include "schoolshare/plan_source.h"

#include <gtest/gtest.h>

#include "../common/temp_dir.h"
#include "common/path_utf8.h"
#include "share_support.h"
#include "timetable/timetable_file.h"

namespace {

using schoolshare::PlanSourceKind;
using testing_util::TempDir;
using testing_util::writeBytes;

struct PlanSourceRig {
  TempDir dir;
  std::filesystem::path copies = schoolshare::copyFolderOf(dir.path());
  PlanSourceRig() { std::filesystem::create_directories(copies); }
  void ini(const std::string& info, const std::string& autotime = "") {
    writeBytes(dir / "lessontimer.ini",
               common::toLegacy("[info]\r\n" + info + "[autotime]\r\n" + autotime));
  }
  void copy(const std::string& name, const std::string& bytes) {
    writeBytes(copies / common::pathFromUtf8(name), bytes);
  }
  schoolshare::PlanSource choose(int month) {
    return schoolshare::choosePlanSource(common::IniFile(dir / "lessontimer.ini"), dir.path(),
                                         month, "春季时间表");
  }
};

TEST(PlanSource, WithoutASchoolShareTheProgramsOwnChoiceAndCopiesAreIgnored) {
  PlanSourceRig rig;
  rig.copy("秋季时间表", share_test::timetableBytes());
  rig.copy("autotime.ini", share_test::seasonMapBytes(3));
  const struct {
    std::string info, autotime;
    int month;
    std::string expected;
  } cases[] = {
      {"", "", 7, "春季时间表"},
      {"", "7=2\r\n", 7, "夏季时间表"},
      {"", "7=9\r\n", 7, "春季时间表"},  // outside 1..4: the name in use stays
      {"autotimetable=0\r\ntimetable=考试时间表\r\n", "7=2\r\n", 7, "考试时间表"},
  };
  for (const auto& c : cases) {
    rig.ini(c.info, c.autotime);
    const auto source = rig.choose(c.month);
    const common::IniFile ini(rig.dir / "lessontimer.ini");
    EXPECT_EQ(source.timetable, timetable::chooseTimetableName(ini, c.month, "春季时间表"));
    EXPECT_EQ(source.timetable, c.expected);
    EXPECT_EQ(source.kind, PlanSourceKind::Own);
    EXPECT_EQ(source.folder, rig.dir.path());
  }
}

TEST(PlanSource, TheSchoolsMapAndCopyWinWhileTheChoiceIsAutomatic) {
  PlanSourceRig rig;
  rig.ini("schoolshare=smb://server/share/时间表\r\n", "7=1\r\n");
  rig.copy("autotime.ini", share_test::seasonMapBytes(4, {{7, 2}}));
  rig.copy("夏季时间表", share_test::timetableBytes());
  auto source = rig.choose(7);
  EXPECT_EQ(source.kind, PlanSourceKind::School);
  EXPECT_EQ(source.timetable, "夏季时间表");
  EXPECT_EQ(source.folder, rig.copies);
  EXPECT_NE(source.describe().find("学校共享时间表“夏季时间表”"), std::string::npos);

  // December is winter on the school's map, but no good copy of winter came yet.
  source = rig.choose(12);
  EXPECT_EQ(source.kind, PlanSourceKind::SchoolMissing);
  EXPECT_EQ(source.timetable, "冬季时间表");
  EXPECT_EQ(source.folder, rig.dir.path());
  EXPECT_NE(source.describe().find("还没有从学校共享文件夹取得"), std::string::npos);
}

TEST(PlanSource, WithoutTheSchoolsMapTheClassroomsOwnMap) {
  PlanSourceRig rig;
  rig.ini("schoolshare=smb://server/share/时间表\r\n", "7=3\r\n");
  rig.copy("秋季时间表", share_test::timetableBytes());
  rig.copy("autotime.ini", "[autotime]\r\n7=2\r\n");  // incomplete: never kept, not believed
  const auto source = rig.choose(7);
  EXPECT_EQ(source.kind, PlanSourceKind::School);
  EXPECT_EQ(source.timetable, "秋季时间表");
}

TEST(PlanSource, ATimetableChosenByHandWins) {
  PlanSourceRig rig;
  rig.ini("schoolshare=smb://server/share/时间表\r\nautotimetable=0\r\ntimetable=考试时间表\r\n");
  rig.copy("autotime.ini", share_test::seasonMapBytes(2));
  rig.copy("夏季时间表", share_test::timetableBytes());
  const auto source = rig.choose(7);
  EXPECT_EQ(source.kind, PlanSourceKind::TeacherChoice);
  EXPECT_EQ(source.timetable, "考试时间表");
  EXPECT_EQ(source.folder, rig.dir.path());
  EXPECT_NE(source.describe().find("教师自选"), std::string::npos);
}

TEST(PlanSource, TheDialogsLines) {
  schoolshare::PlanSource school{PlanSourceKind::School, "春季时间表", {}};
  schoolshare::FetchOutcome down = schoolshare::unreachableOutcome("服务器没有应答（超时）");
  std::string text = schoolshare::describeShareState(school, true, false, &down);
  EXPECT_NE(text.find("学校共享时间表“春季时间表”"), std::string::npos) << text;
  EXPECT_NE(text.find("服务器没有应答"), std::string::npos) << text;
  EXPECT_NE(text.find("继续使用上次取得的学校时间表"), std::string::npos) << text;
  EXPECT_NE(schoolshare::describeShareState(school, true, true, nullptr).find("正在连接"),
            std::string::npos);
  schoolshare::PlanSource own{PlanSourceKind::Own, "春季时间表", {}};
  EXPECT_EQ(schoolshare::describeShareState(own, false, false, &down), "正在使用本机时间表“春季时间表”");
}

TEST(PlanSource, TheSchoolsSubjectsJoinTheClassroomsOwn) {
  PlanSourceRig rig;
  const std::vector<std::string> own = {"语文", "数学", "班会"};
  rig.copy("subject.txt", common::toLegacy("语文\r\n数学\r\n心理健康\r\n 信息科技 \r\n"));
  rig.ini("");
  EXPECT_EQ(schoolshare::withSchoolSubjects(rig.dir.path(), own), own);
  rig.ini("schoolshare=smb://server/share/时间表\r\n");
  EXPECT_EQ(schoolshare::withSchoolSubjects(rig.dir.path(), own),
            (std::vector<std::string>{"语文", "数学", "班会", "心理健康", "信息科技"}));
  rig.copy("subject.txt", "\r\n");
  EXPECT_EQ(schoolshare::withSchoolSubjects(rig.dir.path(), own), own);
}

}  // namespace
