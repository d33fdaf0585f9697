// The school's deploy.ini beside the program and the teacher's own lessontimer.ini: which
// settings are in use after a start, and that the school's file is only ever read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/deployment.h"
#include "common/ini_file.h"
#include "common/main_settings.h"
#include "../common/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Deployment, TheSchoolsValueWinsWhereItGivesOne) {
  using V = std::optional<std::string>;
  struct Case {
    const char* what;
    V school, teacher, inUse;
  };
  const Case cases[] = {
      {"nothing anywhere: the program's default", {}, {}, {}},
      {"the school says nothing", {}, "一中", "一中"},
      {"the school left it empty", "", "一中", "一中"},
      {"the school gave only blanks", "  ", "一中", "一中"},
      {"the school's value over the teacher's", "星河中学", "一中", "星河中学"},
      {"the school's value where the teacher has none", "星河中学", {}, "星河中学"},
      {"the teacher cleared it, the school did not", "星河中学", "", "星河中学"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::settingInUse(c.school, c.teacher), c.inUse) << c.what;
  }
}

// A start with deploy.ini beside the program: what the program then works with.
TEST(Deployment, SettingsInUseAfterAStart) {
  const std::string teachersOwn =
      "[info]\r\nusername=林晓岚\r\nschoolname=一中\r\nschoolshare=D:\\我的时间表\r\n";
  // "星河中学" and "晴川中学" in GBK, as Notepad saves on a Chinese Windows.
  const std::string gbkName = "\xC7\xE7\xB4\xA8\xD6\xD0\xD1\xA7";  // 晴川中学
  struct Case {
    const char* what;
    std::optional<std::string> deploy;   // deploy.ini's bytes; none: no such file
    std::optional<std::string> teacher;  // lessontimer.ini's bytes; none: no such file
    std::string share, name;             // in use afterwards
    std::string note;                    // a part of the one note expected; empty: no note
  };
  const Case cases[] = {
      {"no deploy.ini: the teacher's own", {}, teachersOwn, "D:\\我的时间表", "一中", ""},
      {"an empty deploy.ini fixes nothing", "", teachersOwn, "D:\\我的时间表", "一中", ""},
      {"the school's share and name win",
       "[info]\r\nschoolshare=\\\\srv\\教务\\时间表\r\nschoolname=星河中学\r\n", teachersOwn,
       "\\\\srv\\教务\\时间表", "星河中学", ""},
      {"a key left empty stays the teacher's", "[info]\r\nschoolshare=\r\nschoolname=星河中学\r\n",
       teachersOwn, "D:\\我的时间表", "星河中学", ""},
      {"keys in any case, blanks trimmed", "[INFO]\r\n SchoolShare = \\\\srv\\s \r\n", teachersOwn,
       "\\\\srv\\s", "一中", ""},
      {"a GBK deploy.ini", "[info]\r\nschoolname=" + gbkName + "\r\n", teachersOwn,
       "D:\\我的时间表", "晴川中学", ""},
      {"a UTF-8 deploy.ini with a byte-order mark", "\xEF\xBB\xBF[info]\nschoolname=晴川中学\n",
       teachersOwn, "D:\\我的时间表", "晴川中学", ""},
      {"a new teacher: lessontimer.ini made with the school's values",
       "[info]\r\nschoolshare=\\\\srv\\s\r\n", {}, "\\\\srv\\s", "星河中学", ""},
      {"other keys are not the school's to fix",
       "[info]\r\nusername=管理员\r\nschoolname=星河中学\r\n", teachersOwn, "D:\\我的时间表",
       "星河中学", "username"},
      {"another section is not read", "[school]\r\nschoolshare=\\\\evil\\x\r\n", teachersOwn,
       "D:\\我的时间表", "一中", ""},
      {"a control character", "[info]\r\nschoolname=星河\x01中学\r\n", teachersOwn,
       "D:\\我的时间表", "一中", "控制字符"},
      {"a value longer than any path", "[info]\r\nschoolshare=\\\\" + std::string(600, 'x') + "\r\n",
       teachersOwn, "D:\\我的时间表", "一中", "太长"},
      {"text that decodes in no known way", "[info]\r\nschoolname=\xFF\xFF\xFF\r\n", teachersOwn,
       "D:\\我的时间表", "一中", "无法识别"},
      {"binary garbage", std::string("\x00\x01\x02[info\x00]=\xff", 11), teachersOwn,
       "D:\\我的时间表", "一中", ""},
  };
  for (const Case& c : cases) {
    testing_util::TempDir program, data;
    const fs::path deployIni = program.path() / "deploy.ini";
    const fs::path mainIni = data.path() / "lessontimer.ini";
    if (c.deploy) writeBytes(deployIni, *c.deploy);
    if (c.teacher) writeBytes(mainIni, *c.teacher);

    const std::vector<std::string> notes = app::applyDeployment(deployIni, data.path());
    const common::MainSettings s = common::loadMainSettings(common::IniFile(mainIni));
    EXPECT_EQ(s.schoolshare, c.share) << c.what;
    EXPECT_EQ(s.schoolname, c.name) << c.what;
    std::string said;
    for (const std::string& n : notes) said += n + "\n";
    if (c.note.empty()) {
      EXPECT_EQ(said, "") << c.what;
    } else {
      EXPECT_NE(said.find(c.note), std::string::npos) << c.what << ": " << said;
    }
    // The school's file is read, never written; the teacher's other settings stay.
    if (c.deploy) {
      EXPECT_EQ(readBytes(deployIni), *c.deploy) << c.what;
    } else {
      EXPECT_FALSE(fs::exists(deployIni)) << c.what;
    }
    if (c.teacher) {
      EXPECT_EQ(s.username, "林晓岚") << c.what;
    }
    // A second start finds nothing to change and writes nothing.
    const std::string after = readBytes(mainIni);
    const app::Deployment again = app::readDeployment(common::IniFile(deployIni));
    EXPECT_TRUE(app::deploymentChanges(again, common::IniFile(mainIni)).empty()) << c.what;
    app::applyDeployment(deployIni, data.path());
    EXPECT_EQ(readBytes(mainIni), after) << c.what;
  }
}

TEST(Deployment, UnreadableFilesAreSaidAndNothingIsLost) {
  // deploy.ini that cannot be read (here a folder of that name): nothing is fixed.
  {
    testing_util::TempDir program, data;
    fs::create_directories(program.path() / "deploy.ini");
    const std::string own = "[info]\r\nschoolname=一中\r\n";
    writeBytes(data.path() / "lessontimer.ini", own);
    const std::vector<std::string> notes =
        app::applyDeployment(program.path() / "deploy.ini", data.path());
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.front().find("无法读取学校的设置"), std::string::npos) << notes.front();
    EXPECT_EQ(readBytes(data.path() / "lessontimer.ini"), own);
  }
  // The teacher's lessontimer.ini that cannot be read: it is not written over.
  {
    testing_util::TempDir program, data;
    writeBytes(program.path() / "deploy.ini", "[info]\r\nschoolname=星河中学\r\n");
    fs::create_directories(data.path() / "lessontimer.ini" / "inside");
    const std::vector<std::string> notes =
        app::applyDeployment(program.path() / "deploy.ini", data.path());
    ASSERT_FALSE(notes.empty());
    EXPECT_NE(notes.front().find("无法把学校的设置"), std::string::npos) << notes.front();
    EXPECT_TRUE(fs::is_directory(data.path() / "lessontimer.ini" / "inside"));
  }
}

}  // namespace
