// The class settings window (TForm8) and the batch-add dialog (TForm19) driven as a teacher
// would: the files are read back as bytes (GBK, CR LF).
#include "rollcall/ui/class_settings_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "common/random.h"
#include "ui_test_support.h"

namespace {

using rollcall::TForm19;
using rollcall::TForm8;
using namespace rollcall_ui_test;

// Fixture for both dialogs. A test first writes class.ini into the data folder, then opens the
// window over it, clicks or calls the slots, and compares the raw bytes of the file. Window and
// fixture share the prompts object, so answers set after open() still reach the window.
class ClassSettingsWindowTest : public ::testing::Test {
 protected:
  // A fixed seed, so whatever the window takes from the random source is the same on each run.
  ClassSettingsWindowTest() : data(std::make_unique<common::Random>(7)) {}
  // Call this after class.ini is written. Without the file the window behaves as on a first start
  // and creates classes itself.
  std::unique_ptr<TForm8> open(const std::string& barClass = "1703") {
    return std::make_unique<TForm8>(data.file("class.ini"), barClass, *data.random, prompts);
  }
  std::string classIni() const { return data.bytes("class.ini"); }

  DataFolder data;
  ScriptedPrompts prompts;
};

// No class.ini exists here. C001 and the bar's class 1703 are both created with the same two
// students, but one message covers both, and the bar's class is the one selected.
TEST_F(ClassSettingsWindowTest, FirstStartCreatesC001AndTheBarsClass) {
  auto w = open("1703");
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0], "你还没有创建任何班级，已为你自动创建班级 C001。");
  EXPECT_EQ(classIni(), gbkLines({"[C001]", "张三=1", "李四=1", "[1703]", "张三=1", "李四=1"}));
  ASSERT_EQ(child<QListWidget>(*w, "classList")->count(), 2);
  EXPECT_EQ(child<QListWidget>(*w, "classList")->currentItem()->text(), "1703");
  EXPECT_EQ(child<QLabel>(*w, "currentClassLabel")->text(), "1703班");
  EXPECT_EQ(child<QLabel>(*w, "headingLabel")->text(), "1703班学生名单(2)");
  EXPECT_EQ(child<QLineEdit>(*w, "nameEdit")->text(), "张三");
  ASSERT_EQ(w->rows().size(), 2u);
  EXPECT_TRUE(w->rows()[0].buttons[0]->isChecked());
}

TEST_F(ClassSettingsWindowTest, TeacherCreatesAClassAddsRatesDeletesAndExports) {
  data.write("class.ini", {"[1703]", "张三=1"});
  auto w = open();
  // The answer has to be in place before the click, because the input box is answered while the
  // click is being handled.
  prompts.inputs = {QString("初二3")};
  QTest::mouseClick(child<QPushButton>(*w, "createButton"), Qt::LeftButton);
  EXPECT_EQ(
      prompts.lastMessage(),
      "班级初二3 "
      "添加成功！已自动为你添加了一名学生。每班至少有一名学生，否则下次启动时，班级会自动删除！");
  // The new class already holds one student, so the heading starts at 1 and not at 0.
  EXPECT_EQ(child<QLabel>(*w, "headingLabel")->text(), "初二3班学生名单(1)");

  // Enter in the name field adds the student.
  child<QLineEdit>(*w, "nameEdit")->setText("Tom");
  // The real key press, not a call to addStudentClick(), so the connection from the field to the
  // slot is tested too.
  QTest::keyClick(child<QLineEdit>(*w, "nameEdit"), Qt::Key_Return);
  EXPECT_EQ(child<QLabel>(*w, "headingLabel")->text(), "初二3班学生名单(2)");
  EXPECT_TRUE(child<QLineEdit>(*w, "nameEdit")->text().isEmpty());

  // The second row's "差" writes 3 and turns the row light red.
  ASSERT_EQ(w->rows().size(), 2u);
  // Button index 2 stands for rating 3: the file gets the index plus one, here Tom=3.
  QTest::mouseClick(w->rows()[1].buttons[2], Qt::LeftButton);
  // Adding Tom had emptied the field, so the name can only have come back through the rating
  // click.
  EXPECT_EQ(child<QLineEdit>(*w, "nameEdit")->text(), "Tom");
  EXPECT_TRUE(w->rows()[1].strip->styleSheet().contains("rgb(255,128,128)"));
  EXPECT_EQ(classIni(), gbkLines({"[1703]", "张三=1", "[初二3]", "张三=1", "Tom=3"}));

  // A click on a row's name puts it into the name field. Delete 张三: the heading uses the
  // word of this one operation.
  QTest::mouseClick(w->rows()[0].name, Qt::LeftButton);
  EXPECT_EQ(child<QLineEdit>(*w, "nameEdit")->text(), "张三");
  QTest::mouseClick(child<QPushButton>(*w, "deleteStudentButton"), Qt::LeftButton);
  EXPECT_EQ(child<QLabel>(*w, "headingLabel")->text(), "初二3班级学生名单(1)");
  EXPECT_FALSE(w->rows()[0].strip->isVisible());
  EXPECT_EQ(classIni(), gbkLines({"[1703]", "张三=1", "[初二3]", "Tom=3"}));

  prompts.saveAs = QString::fromStdString((data.dir / "out.txt").string());
  QTest::mouseClick(child<QPushButton>(*w, "exportButton"), Qt::LeftButton);
  EXPECT_EQ(prompts.proposed, "初二3.txt");
  // The export holds the bare names, one to a line, without their ratings.
  EXPECT_EQ(data.bytes("out.txt"), gbkLines({"Tom"}));
  EXPECT_TRUE(prompts.lastMessage().endsWith(" 保存成功！\r学生人数：1"));
}

TEST_F(ClassSettingsWindowTest, RefusalsShowTheirMessageAndLeaveTheFileAlone) {
  data.write("class.ini", {"[C001]", "Tom=1"});
  auto w = open("C001");
  // Taken after the window is open, so that a change made while opening would not be blamed on a
  // refusal.
  const std::string before = classIni();
  struct Case {
    const char* what;
    std::function<void()> act;
    QString message;
  } cases[] = {
      {"class exists in another case",
       [&] {
         prompts.inputs = {QString("c001")};
         w->createClassClick();
       },
       "班级已存在，请输入新的班级名！"},
      {"class name the file cannot hold",
       [&] {
         prompts.inputs = {QString("a=b")};
         w->createClassClick();
       },
       "班级已存在，请输入新的班级名！"},
      {"empty student name",
       [&] {
         child<QLineEdit>(*w, "nameEdit")->clear();
         w->addStudentClick();
       },
       "请先输入学生姓名！"},
      {"same student in another case",
       [&] {
         child<QLineEdit>(*w, "nameEdit")->setText("TOM");
         w->addStudentClick();
       },
       "学生姓名已存在，请输入新的学生姓名！"},
      {"delete a student who is not there",
       [&] {
         child<QLineEdit>(*w, "nameEdit")->setText("无名");
         w->deleteStudentClick();
       },
       "没有你要删除的学生，请先点击学生姓名！"},
  };
  for (auto& c : cases) {
    // The first two cases expect the same text. Without this, the second could pass on the message
    // left by the first.
    prompts.messages.clear();
    c.act();
    EXPECT_EQ(prompts.lastMessage(), c.message) << c.what;
    EXPECT_EQ(classIni(), before) << c.what;
  }
  // A cancelled input box does nothing at all.
  prompts.messages.clear();
  // An empty optional plays the user cancelling the input box, as opposed to confirming an empty
  // text.
  prompts.inputs = {std::nullopt};
  w->createClassClick();
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ClassSettingsWindowTest, DeletingTheOnlyClassLeavesNoClassAndRefusesAdds) {
  data.write("class.ini", {"[C001]", "张三=1"});
  auto w = open("C001");
  // Answers the confirmation question with yes; the deletion would not go ahead otherwise.
  prompts.answerYes = true;
  w->deleteClassClick();
  EXPECT_EQ(child<QListWidget>(*w, "classList")->count(), 0);
  EXPECT_EQ(prompts.lastMessage(), "请在班级列表中选择你要删除的班级，然后再点 删除班级 按钮。");
  EXPECT_EQ(classIni(), "");
  child<QLineEdit>(*w, "nameEdit")->setText("李四");
  w->addStudentClick();
  EXPECT_EQ(prompts.lastMessage(), "当前没有班级，请先创建新班级或在班级列表中选择一个班级。");
  w->exportClick();
  EXPECT_EQ(prompts.lastMessage(), "当前没有班级，请先创建新班级或在班级列表中选择一个班级。");
  EXPECT_EQ(classIni(), "");
}

// Seven names are found: 张三, 李四, 王五, 赵六, "钱\t七", "\t孙八" and 李四 again. The blank line is not
// counted. 张三 is in the class already, the second 李四 repeats the first, and "\t孙八" counts as
// repeated, so 7 − 3 = 4 are added and the class grows from 1 to 5.
TEST_F(ClassSettingsWindowTest, BatchAddFromPastedTextCountsRepeatsAndBlankLines) {
  data.write("class.ini", {"[1703]", "张三=1"});
  auto w = open();
  // The prompts object passes the dialog to this function in place of a modal loop, so it has to
  // be set before batchAddClick().
  prompts.onExec = [](QDialog& d) {
    auto& batch = static_cast<TForm19&>(d);
    child<QPlainTextEdit>(batch, "Memo1")->setPlainText(
        QString::fromUtf8("\xEF\xBB\xBF张三，李四;王五 赵六\n\n钱\t七\n\t孙八\n李四"));
    QTest::mouseClick(child<QPushButton>(batch, "okButton"), Qt::LeftButton);
  };
  w->batchAddClick();
  EXPECT_EQ(prompts.lastMessage(),
            "列表中共有7个学生姓名，其中有3个是重复姓名，本次实际添加4个学生姓名。");
  EXPECT_EQ(child<QLabel>(*w, "headingLabel")->text(), "1703班学生名单(5)");
  EXPECT_EQ(w->rows().size(), 5u);
  // A tab inside a name stays part of it; one at the edge would not survive the file and
  // counts as repeated.
  EXPECT_EQ(classIni(), gbkLines({"[1703]", "张三=1", "李四=1", "王五=1", "赵六=1", "钱\t七=1"}));
}

TEST_F(ClassSettingsWindowTest, BatchDialogOkWithoutTextStaysOpenAndCancelAddsNothing) {
  data.write("class.ini", {"[1703]", "张三=1"});
  auto w = open();
  const std::string before = classIni();
  bool stayedOpen = false;
  prompts.onExec = [&](QDialog& d) {
    auto& batch = static_cast<TForm19&>(d);
    // isVisible() is true just for a shown widget, so the dialog must be shown for the check below
    // to mean anything.
    d.show();
    QTest::mouseClick(child<QPushButton>(batch, "okButton"), Qt::LeftButton);
    // Result 0 is also the value of a dialog nobody has finished; it is the visibility that tells
    // that OK did not close it.
    stayedOpen = d.isVisible() && d.result() == 0;
    // Text is entered before the cancel to show that cancelling drops it.
    child<QPlainTextEdit>(batch, "Memo1")->setPlainText("李四");
    QTest::mouseClick(child<QPushButton>(batch, "cancelButton"), Qt::LeftButton);
  };
  w->batchAddClick();
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(classIni(), before);
}

TEST_F(ClassSettingsWindowTest, BatchImportRefusesABinaryFileAndKeepsTheText) {
  data.write("class.ini", {"[1703]", "张三=1"});
  // The length is given because the literal starts with a zero byte, where a plain C string would
  // end. The 8 takes in the terminating zero as well.
  testing_util::writeBytes(data.file("names.txt"), std::string("\x00\x01\x02PK\x03\x04", 8));
  TForm19 batch(prompts);
  child<QPlainTextEdit>(batch, "Memo1")->setPlainText("李四");
  prompts.open = QString::fromStdString(data.file("names.txt").string());
  batch.importClick();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_TRUE(prompts.messages[0].startsWith("提示：暂时只支持文本文件格式（txt文件）"));
  EXPECT_EQ(child<QPlainTextEdit>(batch, "Memo1")->toPlainText(), "李四");

  // "粘贴" inserts the clipboard's text at the caret.
  QApplication::clipboard()->setText("赵六");
  // setPlainText() leaves the caret at the start, so without this move the pasted name would come
  // before 李四.
  child<QPlainTextEdit>(batch, "Memo1")->moveCursor(QTextCursor::End);
  batch.pasteClick();
  EXPECT_EQ(child<QPlainTextEdit>(batch, "Memo1")->toPlainText(), "李四赵六");

  // A GBK file replaces the text area's contents line by line.
  data.write("names.txt", {"王五 赵六", "钱七"});
  // The file dialog still answers with the same path; just the file's contents have changed. The
  // blank in the first line stays, since names are not split during the import.
  batch.importClick();
  EXPECT_EQ(child<QPlainTextEdit>(batch, "Memo1")->toPlainText(), "王五 赵六\n钱七");
}

}  // namespace
