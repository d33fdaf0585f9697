// The class settings window's rules over class.ini (TForm8 and the batch-add dialog).
#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "common/text_codec.h"
#include "rollcall/roster.h"
#include "test_support.h"
#include "../common/legacy_gap.h"

namespace {

using rollcall::ClassSettings;
using rollcall::Rating;
using rollcall_test::readBytes;
using rollcall_test::Scratch;
using Names = std::vector<std::string>;
using KV = std::vector<std::pair<std::string, std::string>>;

// Each test starts with an empty folder: class.ini appears only when useFixture copies it or the
// window's open creates it. The members depend on each other in the order they are declared, the
// folder first, then the file, then the window.
class RosterTest : public ::testing::Test {
 protected:
  std::filesystem::path iniPath() const { return dir / "class.ini"; }
  // Call this before window.open: copy_file throws when the target exists, and open creates
  // class.ini if it is missing.
  void useFixture() {
    std::filesystem::copy_file(rollcall_test::fixture("class_hostile_gbk.ini"), iniPath());
  }
  Scratch dir;
  common::IniFile ini{dir / "class.ini"};
  ClassSettings window{ini};
};

TEST_F(RosterTest, FirstStartCreatesC001AndTheBarsClass) {
  EXPECT_EQ(window.open("1703"), rollcall::kAutoCreatedMessage);
  const KV sample = {{"张三", "1"}, {"李四", "1"}};
  // The file keeps the order of creation, C001 first, while the window's list is sorted and puts
  // digits before letters.
  EXPECT_EQ(ini.sections(), (Names{"C001", "1703"}));
  EXPECT_EQ(ini.values("C001"), sample);
  EXPECT_EQ(ini.values("1703"), sample);
  EXPECT_EQ(window.classes(), (Names{"1703", "C001"}));
  EXPECT_EQ(window.currentClass(), "1703");
  EXPECT_EQ(window.currentClassLabel(), "1703班");
  EXPECT_EQ(window.students(), (Names{"张三", "李四"}));
  // Opening puts the first student into the name field.
  EXPECT_EQ(window.nameField(), "张三");
  EXPECT_EQ(window.heading(), "1703班学生名单(2)");
  // A file the program creates is in the legacy code page, lines ending in CR LF.
  EXPECT_NE(readBytes(iniPath()).find(common::toLegacy("[C001]\r\n张三=1\r\n")), std::string::npos);

  // The next opening finds both and says nothing.
  ClassSettings again(ini);
  EXPECT_EQ(again.open("1703"), "");
  EXPECT_EQ(ini.sections().size(), 2u);
}

TEST_F(RosterTest, HostileGbkFileIsReadAsStoredAndLeftUntouched) {
  useFixture();
  const std::string before = readBytes(iniPath());
  EXPECT_EQ(window.open("1703"), "");
  // Opening writes only to create a missing class. Both 1703 and C001 (stored as c001) are there,
  // so even the unusable ratings stay byte for byte.
  EXPECT_EQ(readBytes(iniPath()), before);
  // Class list sorted, Latin case ignored; the section with blanks is listed trimmed.
  EXPECT_EQ(window.classes(), (Names{"1703", "c001", "高一 3班", "空班"}));
  // "ZHAO" repeats "zhao" in another case: the first one counts.
  EXPECT_EQ(window.students(),
            (Names{"张三", "李四", "王五", "zhao", "空值", "零分", "四分", "负一", "文字"}));
  // 零分, 四分 and 负一 show as 0, but 空值, 文字 and a name that is not listed show as 1. A shown 1
  // therefore does not mean that the student can be drawn: the pool leaves out 空值 and 文字. ZHAO
  // gets the rating of the first spelling, zhao.
  const std::pair<const char*, int> shown[] = {{"张三", 1}, {"李四", 2}, {"王五", 3},
                                               {"zhao", 1}, {"ZHAO", 1}, {"空值", 1},
                                               {"零分", 0}, {"四分", 0}, {"负一", 0},
                                               {"文字", 1}, {"无此人", 1}};
  for (const auto& [name, rating] : shown) EXPECT_EQ(window.shownRating(name), rating) << name;

  window.selectClass("空班");
  // The heading adds 班 to whatever the class is called, so a name that already ends in 班 shows it
  // twice.
  EXPECT_EQ(window.heading(), "空班班学生名单(0)");
  EXPECT_TRUE(window.students().empty());
  // The trimmed name from the list is enough to find the section that is stored with blanks.
  window.selectClass("高一 3班");
  EXPECT_EQ(window.students(), (Names{"Tom"}));
}

TEST_F(RosterTest, BarClassMatchesSectionWithoutRegardToCase) {
  useFixture();
  EXPECT_EQ(window.open("C001"), "");
  // The current class takes the file's spelling, not the caller's, and no second section is added:
  // the fixture's four remain.
  EXPECT_EQ(window.currentClass(), "c001");
  EXPECT_EQ(ini.sections().size(), 4u);
}

TEST_F(RosterTest, CreateClassRefusesRepeatsAndUnstorableNames) {
  useFixture();
  window.open("1703");
  const std::string before = readBytes(iniPath());
  // An empty name is refused without a message, unlike the names below.
  EXPECT_FALSE(window.createClass("").done);
  EXPECT_EQ(window.createClass("").message, "");
  // Names the file cannot store get the same message as names already taken. C001 counts as taken
  // because of c001.
  for (const char* refused : {"C001", "1703", "a=b", " 1班", "1班 ", "[x]", ";x", "甲\n乙"}) {
    const auto out = window.createClass(refused);
    EXPECT_FALSE(out.done) << refused;
    EXPECT_EQ(out.message, rollcall::kClassExistsMessage) << refused;
  }
  EXPECT_EQ(readBytes(iniPath()), before);

  const auto made = window.createClass("1801");
  EXPECT_TRUE(made.done);
  EXPECT_EQ(made.message,
            "班级1801 添加成功！已自动为你添加了一名学生。每班至少有一名学生，否则下次启动时，班级会自动删除！");
  EXPECT_EQ(ini.values("1801"), (KV{{"张三", "1"}}));
  // The new class becomes the current one at once, but the name field is left empty, although
  // opening the window would fill it with the first student.
  EXPECT_EQ(window.currentClass(), "1801");
  EXPECT_EQ(window.students(), (Names{"张三"}));
  EXPECT_EQ(window.heading(), "1801班学生名单(1)");
  EXPECT_EQ(window.nameField(), "");
}

TEST_F(RosterTest, AddAndDeleteStudent) {
  window.open("1703");
  struct Case {
    const char* name;
    bool added;
    std::string_view message;
  };
  // The cases build on each other and must stay in this order: TOM is refused only because Tom was
  // added just before. Names that cannot be stored get the message for an existing student.
  const Case cases[] = {
      {"", false, rollcall::kEnterNameMessage},
      {"张三", false, rollcall::kStudentExistsMessage},
      {"Tom", true, ""},
      {"TOM", false, rollcall::kStudentExistsMessage},  // the file would merge the two
      {" 王五", false, rollcall::kStudentExistsMessage},
      {"王=五", false, rollcall::kStudentExistsMessage},
      {"王五", true, ""},
  };
  for (const Case& c : cases) {
    window.setNameField(c.name);
    const auto out = window.addStudent();
    EXPECT_EQ(out.done, c.added) << c.name;
    EXPECT_EQ(out.message, c.message) << c.name;
  }
  EXPECT_EQ(window.students(), (Names{"张三", "李四", "Tom", "王五"}));
  EXPECT_EQ(ini.values("1703"), (KV{{"张三", "1"}, {"李四", "1"}, {"Tom", "1"}, {"王五", "1"}}));
  EXPECT_EQ(window.heading(), "1703班学生名单(4)");

  window.setNameField("赵六");
  EXPECT_EQ(window.deleteStudent().message, rollcall::kNoSuchStudentMessage);
  // Deleting ignores Latin case as adding does, so "tom" removes the stored Tom.
  window.setNameField("tom");
  EXPECT_TRUE(window.deleteStudent().done);
  // After a deletion the heading reads 班级学生名单, elsewhere 班学生名单.
  EXPECT_EQ(window.heading(), "1703班级学生名单(3)");
  EXPECT_FALSE(ini.valueExists("1703", "Tom"));
  EXPECT_EQ(window.students(), (Names{"张三", "李四", "王五"}));
}

// A hand-edited class.ini that lists a student twice: after "删除学生" he is gone from the
// file as from the list, and does not come back at the next opening.
TEST_F(RosterTest, DeletingAStudentListedTwiceRemovesHimFromTheFile) {
  // The list shows only the first spelling, Tom. If deleting took out just that key, TOM=3 would
  // bring him back with a poor rating.
  rollcall_test::writeBytes(iniPath(), "[1703]\r\nTom=1\r\nAmy=2\r\nTOM=3\r\n");
  window.open("1703");
  EXPECT_EQ(window.students(), (Names{"Tom", "Amy"}));
  window.setNameField("Tom");
  ASSERT_TRUE(window.deleteStudent().done);
  EXPECT_EQ(window.students(), (Names{"Amy"}));
  EXPECT_EQ(ini.keys("1703"), (Names{"Amy"}));
  // A new window has to build its list from the file, so this checks what was stored and not what
  // the first window remembers.
  ClassSettings reopened{ini};
  reopened.open("1703");
  EXPECT_EQ(reopened.students(), (Names{"Amy"}));
}

TEST_F(RosterTest, SetRatingWritesTheValueAndFillsTheNameField) {
  window.open("1703");
  // The rating goes to the student named in the call, whatever the name field held before; the
  // field then follows.
  EXPECT_TRUE(window.setRating("李四", Rating::Poor).done);
  EXPECT_EQ(ini.readString("1703", "李四", ""), "3");
  EXPECT_EQ(window.nameField(), "李四");
  EXPECT_EQ(window.shownRating("李四"), 3);
  EXPECT_EQ(ini.keys("1703"), (Names{"张三", "李四"}));  // order kept
}

TEST_F(RosterTest, DeletingClasses) {
  window.open("1703");
  window.selectClass("C001");
  // The argument is the user's confirmation; with false nothing is deleted.
  EXPECT_FALSE(window.deleteCurrentClass(false).done);
  EXPECT_TRUE(ini.sectionExists("C001"));

  auto out = window.deleteCurrentClass(true);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.message, "");
  EXPECT_FALSE(ini.sectionExists("C001"));
  // With a class left over, it becomes the current one.
  EXPECT_EQ(window.currentClass(), "1703");

  // Deleting the only class leaves no current class; adding, batch adding and exporting are
  // refused instead of writing into a class that no longer exists.
  out = window.deleteCurrentClass(true);
  EXPECT_TRUE(out.done);
  // The deletion succeeded and still carries a message, so a caller must look at done and not take
  // any text for a failure.
  EXPECT_EQ(out.message, rollcall::kChooseClassToDeleteMessage);
  EXPECT_TRUE(window.classes().empty());
  EXPECT_FALSE(window.hasCurrentClass());
  EXPECT_EQ(window.deleteCurrentClass(true).message, rollcall::kChooseClassToDeleteMessage);
  // The name is filled in so that the missing class, not an empty field, is what gets refused.
  window.setNameField("张三");
  EXPECT_EQ(window.addStudent().message, rollcall::kNoCurrentClassMessage);
  EXPECT_EQ(window.batchAdd({"甲", "乙"}).message, rollcall::kNoCurrentClassMessage);
  EXPECT_EQ(window.exportStudents(dir / "x.txt").message, rollcall::kNoCurrentClassMessage);
  EXPECT_TRUE(ini.sections().empty());
  // The refusal comes before the target is opened, so no empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));

  // The bar's class comes back at the next opening, with the two sample students.
  ClassSettings next(ini);
  EXPECT_EQ(next.open("1703"), rollcall::kAutoCreatedMessage);
  EXPECT_EQ(ini.values("1703"), (KV{{"张三", "1"}, {"李四", "1"}}));
}

TEST_F(RosterTest, BatchAddCountsRepeatsAndBlanks) {
  window.open("1703");
  const auto out = window.batchAdd({"王五", "张三", "王五", "", " ", "  ", "wang", "WANG", "赵=六",
                                    "钱七\t孙八", "\t周九"});
  // Added are the first 王五, wang and 钱七\t孙八. The other eight all count as repeats: 张三, the second
  // 王五, WANG, the three empty or blank entries, and 赵=六 and \t周九, which the file cannot store.
  // Added and repeated together give the 11 of the message.
  EXPECT_EQ(out.added, 3);
  EXPECT_EQ(out.repeated, 8);
  EXPECT_EQ(out.message,
            "列表中共有11个学生姓名，其中有8个是重复姓名，本次实际添加3个学生姓名。");
  EXPECT_EQ(window.students(), (Names{"张三", "李四", "王五", "wang", "钱七\t孙八"}));
  // The new students stand in the file in the same order as in the list, after those already
  // there.
  EXPECT_EQ(ini.keys("1703"), window.students());
  EXPECT_EQ(window.heading(), "1703班学生名单(5)");

  const auto none = window.batchAdd({"张三", "李四"});
  EXPECT_EQ(none.added, 0);
  EXPECT_EQ(none.message, "列表中共有2个学生姓名，其中有2个是重复姓名，本次实际添加0个学生姓名。");
  EXPECT_EQ(window.batchAdd({}).message, "");  // the dialog was cancelled: silence
}

// A name that class.ini's legacy code page cannot hold would be stored as question marks: it is
// refused like a name the file cannot hold for other reasons, and the rest of a batch is added.
TEST_F(RosterTest, NamesTheFileCannotHoldAreRefused) {
  const std::string lacking = testing_util::characterTheLegacyCodePageLacks();
  // Where the system's legacy code page is UTF-8, for example, no character is lacking and there
  // is nothing to refuse.
  if (lacking.empty()) GTEST_SKIP() << "this system's legacy code page holds every character";
  window.open("1703");
  const std::string before = readBytes(iniPath());
  window.setNameField("王" + lacking);
  const rollcall::Outcome added = window.addStudent();
  EXPECT_FALSE(added.done);
  EXPECT_EQ(added.message, rollcall::kNameNotHeldMessage);
  const rollcall::Outcome created = window.createClass("初一" + lacking);
  EXPECT_FALSE(created.done);
  EXPECT_EQ(created.message, rollcall::kNameNotHeldMessage);
  // Neither refusal may touch the file: no new key and no new section.
  EXPECT_EQ(readBytes(iniPath()), before);
  const auto out = window.batchAdd({"王五", "赵" + lacking});
  EXPECT_EQ(out.added, 1);
  // In a batch the name that cannot be held is counted as a repeat and gets no message of its own.
  EXPECT_EQ(out.repeated, 1);
  EXPECT_EQ(window.students(), (Names{"张三", "李四", "王五"}));
  EXPECT_EQ(ini.keys("1703"), window.students());
  EXPECT_EQ(window.classes(), (Names{"1703", "C001"}));
}

TEST_F(RosterTest, TenThousandLinesFillTheClassToItsLimitInOneWrite) {
  window.open("1703");
  Names names;
  for (int i = 0; i < 10000; ++i) names.push_back("学生" + std::to_string(i));
  const auto out = window.batchAdd(names);
  // The class starts with its two sample students, so 498 places are left up to the limit of 500,
  // and 10000 - 498 = 9502 names are turned away. The surplus is counted apart from the repeats.
  EXPECT_EQ(out.added, 498);
  EXPECT_EQ(out.overLimit, 9502);
  // The part about the limit follows the usual sentence after a lone CR, which is the line break
  // inside these messages.
  EXPECT_NE(out.message.find("本次实际添加498个学生姓名。\r每班最多500名学生，另有9502个"),
            std::string::npos);
  EXPECT_EQ(ini.keys("1703").size(), 500u);
  window.setNameField("再来一个");
  // A single add obeys the same limit as the batch, so the heading stays at 500.
  EXPECT_EQ(window.addStudent().message, rollcall::kClassFullMessage);
  EXPECT_EQ(window.heading(), "1703班学生名单(500)");
}

TEST_F(RosterTest, ExportWritesGbkLinesAndReports) {
  window.open("1703");
  EXPECT_EQ(window.proposedExportFileName(), "1703.txt");
  // A file name outside ASCII checks that the path reaches the message as UTF-8.
  const auto path = dir / "名单.txt";
  const auto out = window.exportStudents(path);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.message, "文件：" + common::pathToUtf8(path) + " 保存成功！\r学生人数：2");
  // Only the names are exported, without ratings, and the last line ends in CR LF too.
  EXPECT_EQ(readBytes(path), common::toLegacy("张三\r\n李四\r\n"));

  // Export does not create missing folders; it reports the failure.
  const auto failed = window.exportStudents(dir / "no_such_folder" / "x.txt");
  EXPECT_FALSE(failed.done);
  EXPECT_FALSE(failed.message.empty());
}

TEST(RosterWriteFailure, AWriteThatFailsChangesNothingShown) {
  Scratch dir;
  rollcall_test::writeBytes(dir / "class.ini", common::toLegacy("[1703]\r\n张三=1\r\n"));
  common::IniFile ini(dir / "class.ini");
  ClassSettings window(ini);
  // The class has to be loaded while the file is still readable, so that the window has a list to
  // keep.
  window.open("1703");
  // The folder becomes unwritable: a file stands where the temporary file's folder must be.
  std::filesystem::remove(dir / "class.ini");
  // A folder now has the name class.ini, so no file can be written in its place.
  std::filesystem::create_directory(dir / "class.ini");
  window.setNameField("李四");
  const auto out = window.addStudent();
  EXPECT_FALSE(out.done);
  EXPECT_FALSE(out.message.empty());
  // The list may change only after the write has succeeded; otherwise the window would show 李四,
  // whom the file does not have.
  EXPECT_EQ(window.students(), (Names{"张三"}));
  const auto batch = window.batchAdd({"王五"});
  // A batch that cannot be written reports none added, even though 王五 was a valid new name.
  EXPECT_EQ(batch.added, 0);
  EXPECT_EQ(window.students(), (Names{"张三"}));
}

TEST(RowColour, TableRanges) {
  // The seed is fixed, so a failure comes back with the same colours at the next run.
  common::Random random(7);
  for (int i = 0; i < 300; ++i) {
    // Rows run 1, 2, 3, 4 and start again, 75 rounds in all, so odd and even rows get the same
    // number of random colours.
    const int row = 1 + i % 4;
    const bool odd = row % 2 == 1;
    const auto built = rollcall::rowColour(rollcall::RowEvent::BuiltForClass, row, Rating::Good, random);
    // For a good rating only odd rows get a colour of their own when the list is built or a
    // student is added; even rows keep the default.
    EXPECT_EQ(built.useDefault, !odd);
    if (odd) {
      EXPECT_GE(common::colorRed(built.colour), 230);
      EXPECT_LE(common::colorRed(built.colour), 254);
      EXPECT_GE(common::colorBlue(built.colour), 210);
      EXPECT_LE(common::colorBlue(built.colour), 245);
    }
    const auto added = rollcall::rowColour(rollcall::RowEvent::Added, row, Rating::Good, random);
    EXPECT_EQ(added.useDefault, !odd);
    if (odd) {
      EXPECT_LE(common::colorGreen(added.colour), 224);
      EXPECT_LE(common::colorBlue(added.colour), 235);
      EXPECT_GE(common::colorBlue(added.colour), 200);
    }
    const auto chosen = rollcall::rowColour(rollcall::RowEvent::RatingChosen, row, Rating::Good, random);
    // Choosing a rating by hand colours even rows too. The lower bound differs, 225 for odd and
    // 230 for even rows, and holds for all three channels.
    EXPECT_FALSE(chosen.useDefault);
    for (int channel : {common::colorRed(chosen.colour), common::colorGreen(chosen.colour),
                        common::colorBlue(chosen.colour)}) {
      EXPECT_GE(channel, odd ? 225 : 230);
      EXPECT_LE(channel, 254);
    }
  }
  // Medium and poor have fixed colours that do not depend on the random source. Row 2 is even and
  // would keep the default for a good rating in a newly built list, but the medium colour takes
  // precedence.
  for (auto event : {rollcall::RowEvent::BuiltForClass, rollcall::RowEvent::RatingChosen}) {
    EXPECT_EQ(rollcall::rowColour(event, 2, Rating::Medium, random).colour, common::makeColor(255, 255, 0));
    EXPECT_EQ(rollcall::rowColour(event, 1, Rating::Poor, random).colour, common::makeColor(255, 128, 128));
  }
}

}  // namespace
