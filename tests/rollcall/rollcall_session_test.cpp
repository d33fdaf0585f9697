// The roll call's state driven without windows: a draw reaches the record, the counts and (through
// the writer) the files; "本轮不重复" keeps one round per class; the draw limits and the switch go
// to lessontimer.ini only through the settings link, and only when they are valid.
#include "rollcall/rollcall_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "common/ini_file.h"
#include "common/main_settings.h"
#include "common/text_codec.h"
#include "test_support.h"

namespace {

using rollcall::LimitChange;
using rollcall::RollCallChange;
using rollcall::RollCallSession;
using rollcall_test::ScriptedRandom;
using Names = std::vector<std::string>;

std::string gbkLines(const Names& lines) {
  std::string out;
  for (const std::string& l : lines) out += common::toLegacy(l) + "\r\n";
  return out;
}

class RollCallSessionTest : public ::testing::Test {
 protected:
  RollCallSessionTest() {
    rollcall_test::writeBytes(dir / "class.ini",
                              gbkLines({"[1703]", "张三=1", "李四=1", "王五=2", "[1704]", "甲=1",
                                        "乙=1"}));
    settings = common::loadMainSettings(common::IniFile(mainIni()));
  }
  std::filesystem::path mainIni() const { return dir / "lessontimer.ini"; }
  // The settings link as the program's settings state gives it: the values are in use at once,
  // and just the named keys are written to lessontimer.ini.
  rollcall::MainSettingsLink link() {
    return {[this]() -> const common::MainSettings& { return settings; },
            [this](const common::MainSettings& s, std::span<const std::string_view> keys) {
              for (const std::string_view key : keys) {
                common::kMainSettingsTable.row(key).copy(s, settings);
              }
              common::IniFile ini(mainIni());
              return common::saveMainSettings(ini, settings, keys);
            }};
  }
  RollCallSession& open() {
    session.reset();
    session = std::make_unique<RollCallSession>(
        rollcall::RollCallFiles{dir / "class.ini", dir.path(), dir / "dianmingtongji.ini",
                                dir / "dianminglun.ini"},
        random, link());
    session->listen([this](const RollCallChange& c) { heard.push_back(c); });
    return *session;
  }
  std::string onDisk(const std::string& name) {
    session->writer().flush();
    return rollcall_test::readBytes(dir / name);
  }
  // One name draw, stopped by a click.
  std::string drawOne(int index) {
    random = ScriptedRandom({index});
    const rollcall::Draw& d = session->tick();
    EXPECT_FALSE(d.emptyPool);
    const std::string name = d.entries.empty() ? "" : d.entries.front();
    session->stop(moment);
    return name;
  }

  rollcall_test::Scratch dir;
  common::MainSettings settings;
  ScriptedRandom random;
  rollcall::DrawMoment moment{"数学", "2026/12/15"};
  std::vector<RollCallChange> heard;
  std::unique_ptr<RollCallSession> session;
};

TEST_F(RollCallSessionTest, ADrawUpdatesRecordAndCountsAtOnceAndTheFilesOnceTheDiskIsFree) {
  RollCallSession& s = open();
  s.chooseClass("1703");
  EXPECT_EQ(s.pool().names, (Names{"张三", "李四", "王五"}));
  {
    rollcall_test::WriterHold slowDisk(s.writer(), dir / "x");
    heard.clear();
    EXPECT_EQ(drawOne(1), "李四");
    // The record and the ranking know the draw before any file does.
    ASSERT_EQ(s.record().size(), 2u);
    EXPECT_EQ(s.record().row(1).name, "李四");
    EXPECT_EQ(s.record().row(1).subject, "数学");
    EXPECT_EQ(s.record().row(1).rating, "好");
    ASSERT_FALSE(s.counts().ranking().empty());
    EXPECT_EQ(s.counts().ranking().front().name, "李四");
    EXPECT_EQ(s.counts().ranking().front().count, 1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].recordFrom, std::optional<std::size_t>(1));
    EXPECT_TRUE(heard[0].appended);
    EXPECT_FALSE(std::filesystem::exists(dir / "dianming1.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "dianmingtongji.ini"));
  }
  EXPECT_EQ(onDisk("dianming1.txt"), gbkLines({"", "李四"}));
  EXPECT_EQ(onDisk("dianming2.txt"), gbkLines({"", "数学"}));
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"", "好"}));
  EXPECT_EQ(onDisk("dianming4.txt"), gbkLines({"", "2026/12/15"}));
  EXPECT_EQ(onDisk("dianmingtongji.ini"), gbkLines({"[dianming]", "李四=1"}));

  // The rating of a single drawn name goes to the record row of the draw and to class.ini.
  ASSERT_TRUE(s.offersRating());
  heard.clear();
  EXPECT_TRUE(s.rate(rollcall::Rating::Poor).recordChanged);
  EXPECT_EQ(s.record().row(1).rating, "差");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].recordFrom, std::optional<std::size_t>(1));
  EXPECT_FALSE(heard[0].appended);
  EXPECT_EQ(onDisk("dianming3.txt"), gbkLines({"", "差"}));
  EXPECT_EQ(common::IniFile(dir / "class.ini").readString("1703", "李四", ""), "3");

  // A number draw is neither recorded nor counted.
  s.setMode(rollcall::DrawMode::Number);
  heard.clear();
  drawOne(4);
  EXPECT_EQ(s.record().size(), 2u);
  EXPECT_TRUE(heard.empty());
}

TEST_F(RollCallSessionTest, FairRoundsAreKeptPerClassAcrossAClassSwitchAndARestart) {
  RollCallSession& s = open();
  s.chooseClass("1703");
  heard.clear();
  ASSERT_TRUE(s.setFairRound(true).ok);
  EXPECT_EQ(common::IniFile(mainIni()).readString("info", "fairround", ""), "1");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].round);

  // The random source takes the first candidate every time: only the round moves on.
  EXPECT_EQ(drawOne(0), "张三");
  s.chooseClass("1704");
  EXPECT_EQ(s.roundProgress().drawn, 0u);
  EXPECT_EQ(drawOne(0), "甲");
  EXPECT_EQ(drawOne(0), "乙");
  EXPECT_EQ(s.roundProgress().drawn, 2u);
  EXPECT_TRUE(s.roundProgress().complete());

  s.chooseClass("1703");
  EXPECT_EQ(s.roundProgress().drawn, 1u);
  EXPECT_EQ(s.roundProgress().total, 3u);
  EXPECT_EQ(drawOne(0), "李四");

  // The next run of the program goes on with the same rounds.
  onDisk("dianminglun.ini");
  RollCallSession& again = open();
  EXPECT_TRUE(again.fairRound());
  again.chooseClass("1703");
  EXPECT_EQ(again.roundProgress().drawn, 2u);
  EXPECT_EQ(drawOne(0), "王五");
  ASSERT_TRUE(again.roundStarted());
  ASSERT_TRUE(again.newRound().ok);
  EXPECT_FALSE(again.roundStarted());
  EXPECT_EQ(drawOne(0), "张三");

  // Switched off: the whole class again.
  ASSERT_TRUE(again.setFairRound(false).ok);
  EXPECT_EQ(common::IniFile(mainIni()).readString("info", "fairround", ""), "0");
  EXPECT_EQ(drawOne(0), "张三");
}

TEST_F(RollCallSessionTest, ADrawLimitIsWrittenOnlyWhenItIsAWholeNumberInRange) {
  rollcall_test::writeBytes(mainIni(), "[info]\r\nother=1\r\n");
  settings = common::loadMainSettings(common::IniFile(mainIni()));
  RollCallSession& s = open();
  using R = LimitChange::Result;
  struct Case {
    rollcall::DrawLimit limit;
    const char* text;
    R result;
    const char* message;
  };
  const Case refused[] = {
      {rollcall::DrawLimit::Rows, "0", R::OutOfRange, "请输入 1 到 99 之间的整数！"},
      {rollcall::DrawLimit::Rows, "-3", R::OutOfRange, "请输入 1 到 99 之间的整数！"},
      {rollcall::DrawLimit::Columns, "abc", R::OutOfRange, "请输入 1 到 99 之间的整数！"},
      {rollcall::DrawLimit::Columns, "", R::OutOfRange, "请输入 1 到 99 之间的整数！"},
      {rollcall::DrawLimit::HighestNumber, "七十", R::OutOfRange, "请输入 1 到 99999 之间的整数！"},
      {rollcall::DrawLimit::HighestNumber, "100000", R::OutOfRange,
       "请输入 1 到 99999 之间的整数！"},
  };
  const std::string before = rollcall_test::readBytes(mainIni());
  heard.clear();
  for (const Case& c : refused) {
    const LimitChange change = s.setDrawLimit(c.limit, c.text);
    EXPECT_EQ(change.result, c.result) << c.text;
    EXPECT_EQ(change.message, c.message) << c.text;
  }
  EXPECT_EQ(rollcall_test::readBytes(mainIni()), before);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(s.limits().rows, 8);
  EXPECT_EQ(s.limits().columns, 8);
  EXPECT_EQ(s.limits().highestNumber, 70);

  EXPECT_EQ(s.setDrawLimit(rollcall::DrawLimit::Columns, " 11").result, R::Taken);
  EXPECT_EQ(s.setDrawLimit(rollcall::DrawLimit::HighestNumber, "55").result, R::Taken);
  EXPECT_EQ(s.setDrawLimit(rollcall::DrawLimit::HighestNumber, "55").result, R::Unchanged);
  const common::IniFile ini(mainIni());
  EXPECT_EQ(ini.readString("info", "nlieshu", ""), "11");
  EXPECT_EQ(ini.readString("info", "nstudent", ""), "55");
  EXPECT_EQ(ini.readString("info", "other", ""), "1");
  EXPECT_EQ(s.drawOptions().columns, 11);
  EXPECT_EQ(s.drawOptions().highestNumber, 55);

  // The file cannot be replaced: the teacher is told, the value is used for this run.
  std::filesystem::remove(mainIni());
  std::filesystem::create_directories(mainIni());
  const LimitChange failed = s.setDrawLimit(rollcall::DrawLimit::Rows, "6");
  EXPECT_EQ(failed.result, R::NotWritten);
  EXPECT_FALSE(failed.message.empty());
  EXPECT_EQ(s.drawOptions().rows, 6);
}

}  // namespace
