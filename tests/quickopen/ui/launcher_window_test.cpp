/*
 * Drives the launcher window through its menus, buttons, mouse events and search field, and reads
 * the outcome from the fake platform's call list, the scripted prompts and the settings file on
 * disk. A typical test fills the courseware tree first and then calls start(), which writes the
 * settings, builds the window and waits for the scan, because the subject menus are built from
 * what the scan found. Stick lookups and folder checks answer later through the event loop, so
 * those tests wait for a recorded call or message before they compare anything.
 */
#include "quickopen/ui/launcher_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "quickopen/courseware_scan.h"
#include "session/ui/screen_geometry.h"
#include "ui_support.h"

namespace {

using namespace quickopen;
using namespace quickopen_ui_test;

// Waiting runs the event loop, which lets the scan's result reach the window. A timeout after 10
// seconds is a fatal failure here, but it only leaves this helper; the calling test goes on.
void waitForScan(TForm201& launcher) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher.scanning(); }, 10000));
}

// The event goes straight to the widget and is handled before this returns, so the next line can
// check the effect. Callers give global points because the window moves during a drag; the local
// point is worked out afresh for each event. As in Qt's own events, a move names no button but
// holds one down, and a release names its button but holds none.
void mouse(QWidget* target, QEvent::Type type, QPoint global, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF local = target->mapFromGlobal(global);
  QMouseEvent e(type, local, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// The scene is declared before the launcher so that it is destroyed after it: the window works on
// the scene's context, state, prompts and session.
struct LauncherTest : ::testing::Test {
  Scene s;
  std::unique_ptr<TForm201> launcher;
  // Lookups may still be running when a test ends; they have to finish while the launcher and the
  // scene exist. The launcher is null if start() was never called.
  ~LauncherTest() override {
    if (launcher) settleDisks(*launcher);
  }

  // extraIni lands after the [subject] lines, so it must open with its own section header or its
  // keys would become subjects. Both folders are entered whether or not they exist on disk; a test
  // creates the ones it wants.
  void start(const std::string& extraIni = {}) {
    s.writeSettings("[subject]\r\n语文=" + s.courseware.path("语文") + "\r\n数学=" +
                    s.courseware.path("数学") + "\r\n" + extraIni);
    launcher = std::make_unique<TForm201>(s.ctx, s.state, s.prompts, s.session);
    waitForScan(*launcher);
  }
  // The submenu is filled only when it is about to show, so it has to be fetched through here
  // before its entries are looked up. An unknown name gives null.
  QMenu* subjectMenu(const QString& name) { return openSubmenu(actionNamed(launcher->popupMenu(), name)); }
};

// The ampersand is doubled in the expected text because Qt takes a single one in an action's text
// as a shortcut mark. Menu order and numbering are separate: 数学 stands on top, yet its file has
// number 1.
TEST_F(LauncherTest, MenuListsTheSubjectsFoldersWithTheirFilesAndTheFixedCommands) {
  s.courseware.add("语文/R&D.pptx");
  s.courseware.add("数学/a.ppt");
  s.courseware.add("数学/b.docx");
  start();
  EXPECT_EQ(texts(launcher->popupMenu()),
            (QStringList{"数学", "语文", "U盘中课件列表", "打开课件秒开文件夹", "设置", "刷新",
                         "使用说明", "退出", "常用软件", "打开课件文件夹", "最近打开过的文件夹",
                         "最近打开过的文件"}));
  // 语文 comes first in the file, so its file takes running number 0.
  EXPECT_EQ(texts(subjectMenu("语文")), QStringList{"(0) R&&D.pptx"});
  // b.docx lies in the same folder but gets no entry under the default settings.
  EXPECT_EQ(texts(subjectMenu("数学")), QStringList{"(1) a.ppt"});
}

// The blanks and the "-rf" in the name would show up as extra arguments or an option if the path
// ever went through a command line. The recent list is read back from the settings file, so it
// must already be stored when trigger() returns.
TEST_F(LauncherTest, AChosenFileOpensAsOneArgumentAndIsRemembered) {
  s.courseware.add("数学/第 1 课 -rf.ppt");
  start();
  actionNamed(subjectMenu("数学"), "(0) 第 1 课 -rf.ppt")->trigger();
  const std::string path = s.courseware.path("数学/第 1 课 -rf.ppt");
  EXPECT_EQ(s.openings(), std::vector<std::string>{"openPath " + path});
  EXPECT_TRUE(launcher->slideShowTimer().isActive());
  EXPECT_EQ(loadRecent(common::IniFile(settingsFile(s.ctx))).files, std::vector<std::string>{path});
  EXPECT_EQ(texts(openSubmenu(actionNamed(launcher->popupMenu(), "最近打开过的文件"))),
            QStringList{QString::fromStdString(path)});
}

// Three things must meet for the configured program to be used: a presentation, a program under
// pptopensoft, and a current subject that stands in subjectlist.txt. The scene starts with 数学 as
// the current subject.
TEST_F(LauncherTest, AListedSubjectsPresentationGoesToThePresentationProgramUnderItsOwnName) {
  s.courseware.add("数学/a b.pptx");
  testing_util::writeBytes(s.data.dir / "subjectlist.txt", common::toLegacy("数学\r\n"));
  start("[info]\r\npptopensoft=/opt/wps/wpp\r\n");
  const std::string path = s.courseware.path("数学/a b.pptx");
  // Twice: the teacher's file keeps its name, so the same entry opens it again.
  for (int i = 0; i < 2; ++i) actionNamed(subjectMenu("数学"), "(0) a b.pptx")->trigger();
  EXPECT_EQ(s.openings(), std::vector<std::string>(2, "startProgram /opt/wps/wpp [" + path + "]"));
  EXPECT_TRUE(std::filesystem::exists(s.courseware.dir / "数学/a b.pptx"));
  EXPECT_FALSE(std::filesystem::exists(s.courseware.dir / "数学/ab.pptx"));
  // Opened twice, remembered once: a repeated path does not add a second entry.
  EXPECT_EQ(loadRecent(common::IniFile(settingsFile(s.ctx))).files, std::vector<std::string>{path});
  EXPECT_TRUE(s.prompts.messages.empty());

  // The choice follows the current lesson, not the folder: c d.pptx lies under 数学, but with 语文
  // current it goes to openPath.
  s.state.setClassnow("语文");  // not listed: the file opens with its own program
  s.courseware.add("数学/c d.pptx");
  launcher->openFileEntry(s.courseware.path("数学/c d.pptx"));
  EXPECT_EQ(s.openings().back(), "openPath " + s.courseware.path("数学/c d.pptx"));
}

// kept.pptx is opened first so that the recent list has one entry; the check at the end then shows
// that the failed opening neither added a path nor dropped the old one.
TEST_F(LauncherTest, AFileGoneSinceTheScanIsSaidSoWithoutWaitingAndNotRemembered) {
  s.courseware.add("数学/a b.pptx");
  s.courseware.add("数学/kept.pptx");
  start();
  launcher->openFileEntry(s.courseware.path("数学/kept.pptx"));
  std::filesystem::remove(s.courseware.dir / "数学/a b.pptx");
  // The count already includes the opening of kept.pptx, so it is compared before and after
  // instead of with zero.
  const size_t before = s.openings().size();
  actionNamed(subjectMenu("数学"), "(0) a b.pptx")->trigger();
  EXPECT_EQ(s.openings().size(), before);  // nothing handed to a program
  EXPECT_EQ(s.prompts.notices, std::vector<QString>{"打开文件遇到错误，可能是文件不存在。"});
  EXPECT_EQ(loadRecent(common::IniFile(settingsFile(s.ctx))).files,
            std::vector<std::string>{s.courseware.path("数学/kept.pptx")});
}

// The front window qualifies by its title, in any letter case and with or without the extension,
// or by belonging to the process that was started. In the last case both process numbers are 0,
// meaning unknown, and these equal zeros must not count as a match.
TEST_F(LauncherTest, TheSlideShowKeyReachesOnlyThePresentationsOwnWindow) {
  s.courseware.add("数学/Lesson 3.ppt");
  start();
  // One millisecond instead of the normal delay, so that six rounds do not slow the test down.
  launcher->slideShowTimer().setInterval(1);
  const struct {
    const char* what;
    std::uint64_t startedProcess, frontProcess;
    const char* frontTitle;
    bool sent;
  } cases[] = {
      {"its title names the file", 0, 77, "Lesson 3.ppt - WPS 演示", true},
      {"its title names it without the extension", 0, 77, "LESSON 3 - PowerPoint", true},
      {"a window of the process that opened it", 41, 41, "WPS Office", true},
      {"another program's window", 41, 77, "新建文本文档.txt - 记事本", false},
      {"another presentation", 0, 77, "Lesson 2.ppt - WPS 演示", false},
      {"the desktop, no process known", 0, 0, "", false},
  };
  for (const auto& c : cases) {
    s.fake.startedProcess = c.startedProcess;
    s.fake.frontProcess = c.frontProcess;
    s.fake.frontTitle = c.frontTitle;
    launcher->openFileEntry(s.courseware.path("数学/Lesson 3.ppt"));
    // The timer stops once the decision is made. Before that the last recorded call would still be
    // openPath, and the comparison below would look at the wrong one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !launcher->slideShowTimer().isActive(); })) << c.what;
    EXPECT_EQ(s.openings().back(), std::string(c.sent ? "sendKeyToWindowOf 0 Lesson 3" : "keyNotSent 0 Lesson 3"))
        << c.what;
  }
}

TEST_F(LauncherTest, WithoutAStoredPlaceItFirstAppearsClearOfTheBarAndKeepsItsPlaceAfter) {
  const session::Box screen = session::primaryFreeBox();
  // A bar right where the launcher would go first: the right edge at three fifths of the height.
  QWidget bar(nullptr, Qt::FramelessWindowHint);
  session::keepFirstPlacesClear(&bar);
  // With a free box of height 1000 starting at 0, the bar covers 580 to 679 and so lies across the
  // first place at 600.
  bar.setGeometry(screen.left + screen.width - 300, screen.top + screen.height * 3 / 5 - 20, 300, 100);
  bar.show();
  start();
  launcher->showAtStart();
  const QRect placed = launcher->frameGeometry();
  EXPECT_FALSE(placed.intersects(bar.frameGeometry()));
  // QRect::right() is left + width - 1, hence the 1 added to get the true edge.
  EXPECT_EQ(placed.right() + 1, screen.left + screen.width - session::kFirstPlaceMargin);
  EXPECT_GT(placed.top(), bar.frameGeometry().bottom());  // further down the same edge
  // Moved by the teacher, hidden and shown again: it stays where it was put.
  launcher->move(100, 120);
  launcher->hide();
  launcher->showAtStart();
  EXPECT_EQ(launcher->pos(), QPoint(100, 120));
}

TEST_F(LauncherTest, DraggingSnapsToTheEdgeAndAShortClickPopsTheMenu) {
  start();
  launcher->show();
  launcher->move(500, 500);
  QPushButton* one = child<QPushButton>(*launcher, "SpeedButton1");
  // The window is at 500,500, so this press takes hold of it 10 pixels from its left side. Moving
  // to 35 therefore puts the window at 35 - 10 = 25; the snap to 0 comes only with the release.
  mouse(one, QEvent::MouseButtonPress, {510, 505});
  mouse(one, QEvent::MouseMove, {35, 505});
  EXPECT_EQ(launcher->x(), 25);
  mouse(one, QEvent::MouseButtonRelease, {35, 505});
  EXPECT_EQ(launcher->x(), 0);  // within 30 pixels of the left edge
  EXPECT_FALSE(launcher->popupMenu()->isVisible());

  mouse(one, QEvent::MouseButtonPress, {10, 505}, Qt::RightButton);  // any button drags
  // 19 pixels away from the press on both axes still counts as a click, while the long drag above
  // popped no menu.
  mouse(one, QEvent::MouseButtonRelease, {29, 524}, Qt::RightButton);
  EXPECT_TRUE(launcher->popupMenu()->isVisible());
  launcher->popupMenu()->close();
}

// After the first click the open menu lies under the pointer and receives the second press, which
// could hit an entry by accident. The press one pixel from the first click must close the menu and
// look for the stick; none is plugged in, so the request to insert one is the proof.
TEST_F(LauncherTest, TheSecondClickOfADoubleClickOpensTheStickInsteadOfAMenuEntry) {
  start();
  launcher->show();
  mouse(child<QPushButton>(*launcher, "SpeedButton1"), QEvent::MouseButtonPress, {600, 600});
  mouse(child<QPushButton>(*launcher, "SpeedButton1"), QEvent::MouseButtonRelease, {600, 600});
  ASSERT_TRUE(launcher->popupMenu()->isVisible());
  mouse(launcher->popupMenu(), QEvent::MouseButtonPress, {601, 600});
  EXPECT_FALSE(launcher->popupMenu()->isVisible());
  settleDisks(*launcher);
  EXPECT_TRUE(s.prompts.lastMessage().startsWith("请插入U盘！\r功能说明"));
  EXPECT_TRUE(s.openings().empty());
}

TEST_F(LauncherTest, TheStickButtonOpensTheOnlyPresentationOrOffersSeveral) {
  start();
  // Plugged in after start(): the click itself has to look for the drive.
  s.plugStick();
  s.stick.add("课件秒开/one.pptx");
  const QPoint at = child<QPushButton>(*launcher, "SpeedButton2")->mapToGlobal(QPoint(5, 5));
  mouse(child<QPushButton>(*launcher, "SpeedButton2"), QEvent::MouseButtonRelease, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.openings().empty(); }));
  EXPECT_EQ(s.openings(), std::vector<std::string>{"openPath " + s.stick.path("课件秒开/one.pptx")});
  EXPECT_TRUE(launcher->slideShowTimer().isActive());

  s.stick.add("课件秒开/a b.pptx");
  testing_util::writeBytes(s.data.dir / "subjectlist.txt", common::toLegacy("数学\r\n"));
  common::IniFile kejian(settingsFile(s.ctx));
  ASSERT_TRUE(kejian.writeString("info", "pptopensoft", "/opt/wps/wpp").ok);
  // The settings file and the subject list were changed behind the launcher's back; init() makes
  // it take them up, and that starts a scan to wait for.
  launcher->init();
  waitForScan(*launcher);
  mouse(child<QPushButton>(*launcher, "SpeedButton2"), QEvent::MouseButtonRelease, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return launcher->presentationMenu()->isVisible(); }));
  QStringList names = texts(launcher->presentationMenu());
  // The order in which a folder lists its files is not fixed, so the names are sorted before
  // comparing.
  names.sort();
  EXPECT_EQ(names, (QStringList{"a b.pptx", "one.pptx"}));
  actionNamed(launcher->presentationMenu(), "a b.pptx")->trigger();
  // Under its own name, blanks and all: the teacher's file on the stick is not renamed.
  EXPECT_EQ(s.openings().back(),
            "startProgram /opt/wps/wpp [" + s.stick.path("课件秒开/a b.pptx") + "]");
  EXPECT_TRUE(std::filesystem::exists(s.stick.dir / "课件秒开/a b.pptx"));
  EXPECT_FALSE(std::filesystem::exists(s.stick.dir / "课件秒开/ab.pptx"));
}

// The message claims that the folder has been made, so the note inside must exist as soon as the
// message is recorded; no further wait is allowed between the two.
TEST_F(LauncherTest, AStickWithoutItsFolderGetsItBeforeBeingToldSo) {
  start();
  s.plugStick();
  child<QPushButton>(*launcher, "SpeedButton2")->setFocus();
  mouse(child<QPushButton>(*launcher, "SpeedButton2"), QEvent::MouseButtonRelease,
        child<QPushButton>(*launcher, "SpeedButton2")->mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.prompts.messages.empty(); }));
  EXPECT_EQ(s.prompts.lastMessage(),
            "U盘中没有 课件秒开 文件夹，已为你创建课件秒开文件夹，请将课件复制到此文件夹中。");
  EXPECT_TRUE(std::filesystem::exists(s.stick.dir / "课件秒开/使用说明.txt"));
  EXPECT_TRUE(s.openings().empty());
}

// 三角形 is san jiao xing, so "sjx" finds it; 函数 is han shu and must drop out. Filtering happens
// within setText(), so nothing has to be waited for.
TEST_F(LauncherTest, TypingFindsFilesByPinyinInitials) {
  s.courseware.add("数学/三角形.pptx");
  s.courseware.add("数学/函数.pptx");
  start();
  launcher->searchField()->setText("sjx");
  QAction* found = actionNamed(launcher->popupMenu(), "(0) 三角形.pptx");
  // Either file may be scanned first, so both running numbers are accepted.
  if (!found) found = actionNamed(launcher->popupMenu(), "(1) 三角形.pptx");
  ASSERT_NE(found, nullptr) << texts(launcher->popupMenu()).join("|").toStdString();
  EXPECT_FALSE(texts(launcher->popupMenu()).join("|").contains("函数"));
  found->trigger();
  EXPECT_EQ(s.openings(), std::vector<std::string>{"openPath " + s.courseware.path("数学/三角形.pptx")});
  launcher->searchField()->setText("没有这个");
  EXPECT_NE(actionNamed(launcher->popupMenu(), "没有找到"), nullptr);
  launcher->searchField()->clear();
  EXPECT_EQ(actionNamed(launcher->popupMenu(), "没有找到"), nullptr);
}

// The stored text is passed on whole, with its option, as one command line. The failure message
// quotes that command line, not the name shown in the menu.
TEST_F(LauncherTest, ProgramsStartAsStoredCommandLinesAndFailuresAreSaid) {
  s.courseware.add("数学/");
  start("[software]\r\n画图=gimp --new-instance\r\n");
  QMenu* programs = openSubmenu(actionNamed(launcher->popupMenu(), "常用软件"));
  actionNamed(programs, "画图")->trigger();
  EXPECT_EQ(s.openings(), std::vector<std::string>{"startCommandLine gimp --new-instance"});
  s.fake.failCommandLine = true;
  actionNamed(programs, "画图")->trigger();
  EXPECT_EQ(s.prompts.lastMessage(), "打开程序gimp --new-instance失败");
}

// The trailing slash adds a folder without files. Such a folder becomes an entry that can be
// triggered itself, where a filled one would open a submenu.
TEST_F(LauncherTest, AFolderWithoutEntriesOpensInTheFileManager) {
  s.courseware.add("数学/空/");
  start();
  actionNamed(subjectMenu("数学"), "空")->trigger();
  // The folder is checked off the window thread, then opened.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.openings().empty(); }, 10000));
  EXPECT_EQ(s.openings(), std::vector<std::string>{"openPath " + s.courseware.path("数学/空")});
  EXPECT_EQ(s.session.recent().folders.front(), s.courseware.path("数学/空"));
  // A configured subject whose folder is missing keeps its entry but cannot be chosen.
  QAction* missing = actionNamed(openSubmenu(actionNamed(launcher->popupMenu(), "打开课件文件夹")), "语文");
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->isEnabled());  // 语文's folder does not exist
}

TEST_F(LauncherTest, TooManyFoldersAreSaidOnceTheScanHasFinished) {
  for (int i = 0; i < 1000; ++i) s.courseware.add("数学/" + std::to_string(i) + "/");
  start();
  // Converted with an explicit length, so the text need not end in a zero byte.
  const QString tooMany =
      QString::fromUtf8(kTooManyFolders.data(), static_cast<int>(kTooManyFolders.size()));
  // A notice that waits for nobody, and once a run: a rescan that meets the limit again is quiet.
  EXPECT_EQ(s.prompts.notices, std::vector<QString>{tooMany});
  EXPECT_TRUE(s.session.tooManyFiles());
  actionNamed(launcher->popupMenu(), "刷新")->trigger();
  waitForScan(*launcher);
  EXPECT_TRUE(s.session.tooManyFiles());
  EXPECT_EQ(s.prompts.notices, std::vector<QString>{tooMany});
}

// Quitting hides the window and emits quitted; what follows is left to whoever listens. The
// position is read back from the file to show that it was written, not just kept in memory.
TEST_F(LauncherTest, QuitStoresThePositionAndHides) {
  start();
  bool quitted = false;
  QObject::connect(launcher.get(), &TForm201::quitted, [&] { quitted = true; });
  launcher->show();
  launcher->move(123, 45);
  actionNamed(launcher->popupMenu(), "退出")->trigger();
  EXPECT_FALSE(launcher->isVisible());
  EXPECT_TRUE(quitted);
  const Settings stored = loadSettings(common::IniFile(settingsFile(s.ctx)));
  EXPECT_EQ(stored.left, 123);
  EXPECT_EQ(stored.top, 45);
}

}  // namespace
