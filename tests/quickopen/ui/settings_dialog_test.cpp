/*
 * Works the settings dialog through its named controls and checks that the settings file, the
 * shared session and the launcher behind the dialog all follow. SetUp() builds the launcher first,
 * since the dialog needs it and changes its opacity before anything is confirmed. Dialogs that ask
 * for a name are answered from a queue by a hook in the scripted prompts. The stick tests wait on
 * the event loop, because the folder is made in the background and reported later.
 */
#include "quickopen/ui/settings_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include "../../common/blocking_folder_access.h"
#include "quickopen/ui/launcher_window.h"
#include "ui_support.h"

namespace {

using namespace quickopen;
using namespace quickopen_ui_test;

// The launcher is declared after the scene so that it goes first on destruction; the destructor
// lets running disk lookups end while both still exist.
struct SettingsDialogTest : ::testing::Test {
  Scene s;
  std::unique_ptr<TForm201> launcher;
  ~SettingsDialogTest() override {
    if (launcher) settleDisks(*launcher);
  }
  std::vector<QString> names;  // answers of the name dialogs, in turn

  // The two folders exist on disk but no settings are written, so the tests begin with no stored
  // subject. Waiting for the first scan keeps it from being mistaken for the one that confirming
  // starts. If the wait fails, googletest skips the test body.
  void SetUp() override {
    s.courseware.add("语文/");
    s.courseware.add("数学/");
    launcher = std::make_unique<TForm201>(s.ctx, s.state, s.prompts, s.session);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->scanning(); }));
    s.prompts.onExec = [this](QDialog& d) {
      auto* named = qobject_cast<NameDialog*>(&d);
      // Other dialogs, and name dialogs beyond the queued answers, are left alone.
      if (!named || names.empty()) return;
      const QString answer = names.front();
      names.erase(names.begin());
      // A null QString stands for Cancel. An empty but non-null one would be typed in and
      // confirmed.
      if (answer.isNull()) {
        child<QPushButton>(*named, "cancelButton")->click();
      } else {
        child<QLineEdit>(*named, "Edit1")->setText(answer);
        child<QPushButton>(*named, "okButton")->click();
      }
    };
  }
  // Reads the file anew at each call, so it shows what has been saved rather than what the dialog
  // holds.
  std::vector<NamedPath> stored(std::string_view section) {
    return readNamedPaths(common::IniFile(settingsFile(s.ctx)), section);
  }
};

TEST_F(SettingsDialogTest, AFolderGetsAShortNameThatMustBeNewAndStorable) {
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  QString proposed;
  s.prompts.folder = QString::fromStdString(s.courseware.path("语文"));
  // The old hook is copied into the capture before the new one replaces it, so inner() reaches the
  // fixture's answers and not itself. The proposal must be read first, because inner() types over
  // it.
  s.prompts.onExec = [&, inner = s.prompts.onExec](QDialog& d) {
    if (auto* named = qobject_cast<NameDialog*>(&d))
      proposed = child<QLineEdit>(*named, "Edit1")->text();
    inner(d);
  };
  // Four clicks, three messages: the first answer is stored, the second is taken, "a=b" cannot be
  // a key because the equals sign ends the key in an ini line, and the null answer cancels
  // silently. The last two refusals that speak share one text.
  names = {"语文", "语文", "a=b", QString()};
  for (int i = 0; i < 4; ++i) child<QPushButton>(dialog, "addFolderButton")->click();
  EXPECT_EQ(proposed, "语文");  // the folder's last component is offered
  EXPECT_EQ(s.prompts.messages,
            (std::vector<QString>{"添加文件夹成功!", "该文件夹别名已存在，请重新修改后再保存",
                                  "该文件夹别名已存在，请重新修改后再保存"}));
  EXPECT_EQ(stored(kSubjectSection), (std::vector<NamedPath>{{"语文", s.courseware.path("语文")}}));
  ASSERT_EQ(child<QListWidget>(dialog, "folderList")->count(), 1);

  child<QListWidget>(dialog, "folderList")->setCurrentRow(0);
  // Answering no must leave the entry stored; only the second click, answered yes, removes it from
  // both the file and the list.
  s.prompts.answerYes = false;
  child<QPushButton>(dialog, "deleteFolderButton")->click();
  EXPECT_EQ(stored(kSubjectSection).size(), 1u);
  s.prompts.answerYes = true;
  child<QPushButton>(dialog, "deleteFolderButton")->click();
  EXPECT_EQ(s.prompts.questions.back(), "|你确定要删除吗？语文");
  EXPECT_TRUE(stored(kSubjectSection).empty());
  EXPECT_EQ(child<QListWidget>(dialog, "folderList")->count(), 0);
}

TEST_F(SettingsDialogTest, AProgramIsAddedUnderANewNameOnly) {
#ifdef _WIN32
  const std::string program = "bin/paint.exe";
#else
  const std::string program = "bin/paint";
#endif
  s.courseware.add(program);
  // Without an .exe ending, the execute permission is what can mark this file as a program;
  // notes.txt is not given it.
  std::filesystem::permissions(s.courseware.dir / program, std::filesystem::perms::owner_all);
  s.courseware.add("bin/notes.txt");
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  s.prompts.open = QString::fromStdString(s.courseware.path(program));
  names = {"画图", "画图"};
  child<QPushButton>(dialog, "addSoftwareButton")->click();
  child<QPushButton>(dialog, "addSoftwareButton")->click();  // taken: refused without a word
  s.prompts.open = QString::fromStdString(s.courseware.path("bin/notes.txt"));
  names = {"笔记"};
  child<QPushButton>(dialog, "addSoftwareButton")->click();  // not a program
  EXPECT_EQ(stored(kSoftwareSection),
            (std::vector<NamedPath>{{"画图", s.courseware.path(program)}}));
  // Unlike the folders, programs are refused and added without any message, so the stored section
  // is the only evidence.
  EXPECT_TRUE(s.prompts.messages.empty());
  EXPECT_EQ(s.session.software().size(), 1u);
}

// The boxes show one character, but the file gets the full subject names, in box order, in the
// legacy encoding with CRLF line ends.
TEST_F(SettingsDialogTest, ConfirmWritesTheOptionsAndTheTickedSubjectsAndRebuildsTheMenus) {
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  child<QCheckBox>(dialog, "subjectBox1")->setChecked(true);  // 数
  child<QCheckBox>(dialog, "subjectBox3")->setChecked(true);  // 理
  child<QCheckBox>(dialog, "tiebianBox")->setChecked(false);
  child<QCheckBox>(dialog, "everyBox")->setChecked(true);
  child<QLineEdit>(dialog, "pptOpenSoft")->setText("/opt/wps/wpp");
  child<QSlider>(dialog, "toumingSlider")->setValue(150);
  // 150 / 255 is about 0.588. The tolerance is there because a window system may round the
  // opacity. OK has not been clicked yet, so this is the preview.
  EXPECT_NEAR(launcher->windowOpacity(), 150 / 255.0, 0.01);  // previewed at once
  child<QPushButton>(dialog, "okButton")->click();
  EXPECT_EQ(testing_util::readBytes(s.data.dir / "subjectlist.txt"), common::toLegacy("数学\r\n物理\r\n"));
  const Settings stored = loadSettings(common::IniFile(settingsFile(s.ctx)));
  EXPECT_FALSE(stored.tiebian);
  EXPECT_TRUE(stored.everytype);
  EXPECT_EQ(stored.toumingvalue, 150);
  EXPECT_EQ(stored.pptopensoft, "/opt/wps/wpp");
  EXPECT_EQ(s.session.subjectList(), (std::vector<std::string>{"数学", "物理"}));
  // Confirming starts a scan and returns without waiting for it. The wait at the end of the test
  // lets it finish.
  EXPECT_TRUE(launcher->scanning());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  TForm202 again(s.ctx, s.prompts, s.session, *launcher);  // shows what was saved
  EXPECT_TRUE(child<QCheckBox>(again, "subjectBox1")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(again, "subjectBox0")->isChecked());
  EXPECT_FALSE(child<QCheckBox>(again, "tiebianBox")->isChecked());
  EXPECT_EQ(child<QSlider>(again, "toumingSlider")->value(), 150);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->scanning(); }));
}

TEST_F(SettingsDialogTest, UntickingTranslucencyDisablesTheSlider) {
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  child<QCheckBox>(dialog, "toumingBox")->setChecked(false);
  EXPECT_FALSE(child<QSlider>(dialog, "toumingSlider")->isEnabled());
  // Full opacity returns at once, without OK being clicked.
  EXPECT_DOUBLE_EQ(launcher->windowOpacity(), 1.0);
}

TEST_F(SettingsDialogTest, TheStickFolderIsCreatedOnceThenReported) {
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  const auto clickAndWait = [&] {
    // Messages pile up over the three clicks, so the wait is for one more than before; waiting for
    // a non-empty list would end at once from the second click on.
    const size_t before = s.prompts.messages.size();
    child<QPushButton>(dialog, "createFolderButton")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.prompts.messages.size() > before; }, 10000));
  };
  clickAndWait();
  // The dialog stays open while the stick arrives, so each click has to look for the drive again.
  s.plugStick();
  clickAndWait();
  clickAndWait();
  EXPECT_EQ(s.prompts.messages, (std::vector<QString>{"请插入U盘", "已在你的U盘中创建课件秒开文件夹",
                                                      "文件夹已存在。"}));
  EXPECT_TRUE(std::filesystem::exists(s.stick.dir / "课件秒开/使用说明.txt"));
}

// A stick that stops answering while its folder is made: nothing is said before the folder is
// there; the dialog goes on meanwhile; without an answer in time it says so, never "created".
TEST_F(SettingsDialogTest, TheStickFolderIsReportedOnlyWhenItIsMade) {
  // Held by the test as well as the session, so that the test can stop and release the folder work
  // while it is under way.
  auto access = std::make_shared<testing_util::BlockingFolderAccess>();
  s.session.setFolderAccess(access);
  s.plugStick();
  {
    TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
    // Must come before the click, or the folder could be made before anything blocks it.
    access->hold();
    child<QPushButton>(dialog, "createFolderButton")
        ->click();  // the disk is looked up first, then the folder made
    // Makes sure that the work has reached the blocked access. Otherwise the silence checked below
    // would prove nothing, as the work might not have begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return access->calls() > 0; }, 10000));
    QTest::qWait(100);
    EXPECT_TRUE(s.prompts.messages.empty());  // not a word before the folder is made
    child<QCheckBox>(dialog, "toumingBox")->setChecked(false);  // the dialog still answers
    EXPECT_FALSE(child<QSlider>(dialog, "toumingSlider")->isEnabled());
    access->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.prompts.messages.empty(); }, 10000));
    EXPECT_EQ(s.prompts.messages.back(), "已在你的U盘中创建课件秒开文件夹");
  }
  // With the folder left in place, the next round would start from an existing one instead of a
  // missing one.
  std::filesystem::remove_all(s.stick.dir / "课件秒开");
  s.prompts.messages.clear();
  TForm202 dialog(s.ctx, s.prompts, s.session, *launcher);
  // Short enough to run out while the access is held; it applies to this dialog alone.
  dialog.setStickTimeLimit(std::chrono::milliseconds(150));
  access->hold();
  child<QPushButton>(dialog, "createFolderButton")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.prompts.messages.empty(); }, 10000));
  EXPECT_EQ(s.prompts.messages.back(), "U盘没有应答，课件秒开文件夹可能没有创建成功，请稍后再试。");
  // Lets the blocked work end, then leaves 300 ms of event loop in which a late answer could still
  // show up.
  access->release();
  QTest::qWait(300);
  EXPECT_EQ(s.prompts.messages.size(), 1u);  // the late answer is not said
}

}  // namespace
