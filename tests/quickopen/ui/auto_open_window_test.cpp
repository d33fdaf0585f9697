/*
 * A window reads a plugged-in stick on a worker, lists its presentations, and may open one and
 * start its slide show. The tests run it against `Scene`, which supplies the stick, the settings
 * and a log of the openings that would have reached the system. Later tests go through
 * `QuickOpenWindows`, which creates and closes these windows as disks come and go. Results arrive
 * through the event loop, so a test has to wait or settle before it checks anything.
 */
#include "quickopen/ui/auto_open_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPointer>

#include "quickopen/quickopen_settings.h"
#include "quickopen/ui/launcher_window.h"
#include "quickopen/ui/quickopen_windows.h"
#include "session/session_state.h"
#include "ui_support.h"

namespace {

using namespace quickopen;
using namespace quickopen_ui_test;

struct AutoOpenTest : ::testing::Test {
  Scene s;
  // The window can close and delete itself as soon as its disk is read. The `QPointer` then turns
  // null, and the wait accepts that as an end as well as `loaded()`. A caller must check the
  // pointer before using it.
  QPointer<TForm20> open() {
    s.plugStick();
    QPointer<TForm20> w = new TForm20(s.ctx, s.state, s.prompts, s.stick.path());
    w->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w || w->loaded(); }));
    return w;
  }
};

TEST_F(AutoOpenTest, TheOnlyPresentationOpensAndTheSlideShowStartsBeforeTheWindowCloses) {
  s.writeSettings("[info]\r\npptopensoft=\r\n");  // the program the system associates
  s.stick.add("课件秒开/第一课.pptx");
  // A presentation in the root gets listed too, but does not count against the single one in the
  // stick's folder: that one is still opened by itself.
  s.stick.add("root.ppt");
  QPointer<TForm20> w = open();
  ASSERT_TRUE(w);
  EXPECT_EQ(s.openings(), std::vector<std::string>{"openPath " + s.stick.path("课件秒开/第一课.pptx")});
  EXPECT_TRUE(child<QFrame>(*w, "Panel1")->isVisibleTo(w) &&
              child<QFrame>(*w, "Panel2")->isVisibleTo(w));
  EXPECT_TRUE(w->slideShowTimer().isActive());
  // The slide show key is meant for another program's window, so the test first takes the focus
  // from its own windows and then puts the file's name in the front title.
  QApplication::setActiveWindow(nullptr);  // the presentation program came to the front
  s.fake.frontTitle = "第一课.pptx - WPS 演示";
  // The shortened interval just spares the test the real waiting time between two looks at the
  // front window.
  w->slideShowTimer().setInterval(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
  // The window in front is matched by the file's name without its extension, as "第一课" shows.
  EXPECT_EQ(s.openings().back(), "sendKeyToWindowOf 0 第一课");
}

TEST_F(AutoOpenTest, PresentationsInTheRootOnlyGetTheFolderCreatedAndFillTheWindow) {
  s.stick.add("a.pptx");
  s.stick.add("b.ppt");
  QPointer<TForm20> w = open();
  ASSERT_TRUE(w);
  // The folder was not on the stick; reading the disk creates it together with a text file of
  // instructions.
  EXPECT_TRUE(std::filesystem::exists(s.stick.dir / "课件秒开/使用说明.txt"));
  EXPECT_FALSE(child<QFrame>(*w, "Panel1")->isVisibleTo(w));
  EXPECT_TRUE(child<QFrame>(*w, "Panel2")->isVisibleTo(w));
  EXPECT_EQ(child<QListWidget>(*w, "ListBox2")->count(), 2);
  EXPECT_GT(child<QFrame>(*w, "Panel2")->height(),
            w->height() / 2);  // the one panel takes the whole space
  EXPECT_TRUE(s.openings().empty());
  child<QListWidget>(*w, "ListBox2")->setCurrentRow(0);
  // `setCurrentRow` selects a row but does not emit `itemClicked`, so the click is emitted by
  // hand.
  emit child<QListWidget>(*w, "ListBox2")->itemClicked(child<QListWidget>(*w, "ListBox2")->item(0));
  EXPECT_EQ(s.openings().size(), 1u);
  EXPECT_TRUE(w->slideShowTimer().isActive());
  w->close();
}

// The square brackets in the log enclose the argument list. Blanks, quotes or a dash in the name
// must not split the path or turn part of it into an option.
TEST_F(AutoOpenTest, PresentationProgramGetsThePathAsOneArgument) {
  s.writeSettings("[info]\r\npptopensoft=/opt/wps/wpp\r\n");
  // Quotes, where the system allows them in a name; spaces, "&" and a dash everywhere.
#ifdef _WIN32
  const std::string name = "课件秒开/a & b -x.ppt";
#else
  const std::string name = "课件秒开/a \"b\" & -x.ppt";
#endif
  s.stick.add(name);
  QPointer<TForm20> w = open();
  EXPECT_EQ(s.openings(),
            std::vector<std::string>{"startProgram /opt/wps/wpp [" + s.stick.path(name) + "]"});
  if (w) w->close();
}

TEST_F(AutoOpenTest, ADiskWithoutPresentationsClosesTheWindowAtOnce) {
  QPointer<TForm20> w = open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
  // The folder is created even when there is nothing to show, ready for the next time.
  EXPECT_TRUE(std::filesystem::exists(s.stick.dir / "课件秒开"));
}

TEST_F(AutoOpenTest, AWindowClosedBeforeItsDiskWasReadIgnoresTheLateResult) {
  s.stick.add("课件秒开/a.ppt");
  s.plugStick();
  // The window is deleted before the event loop can deliver the worker's result. The stick holds a
  // single presentation, so a result handled by mistake would show up as an opening.
  delete new TForm20(s.ctx, s.state, s.prompts, s.stick.path());
  QTest::qWait(200);  // the worker's result arrives for a window that is gone
  EXPECT_TRUE(s.openings().empty());
}

TEST_F(AutoOpenTest, TheBoxesWriteTheirSettings) {
  // Two files keep the window open: a single one would be opened by itself and the window would
  // close after it.
  s.stick.add("课件秒开/a.ppt");
  s.stick.add("课件秒开/b.ppt");
  QPointer<TForm20> w = open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(child<QCheckBox>(*w, "CheckBox2")->isChecked());
  child<QCheckBox>(*w, "CheckBox2")->setChecked(false);
  EXPECT_FALSE(loadSettings(common::IniFile(settingsFile(s.ctx))).fonefileautoopen);
  // "do not open again" turns the bar's `fkejian` off, in the state and in lessontimer.ini,
  // whose other lines stay.
  const auto mainSettings = s.data.dir.path() / "lessontimer.ini";
  testing_util::writeBytes(mainSettings, "[info]\r\nclassname=1705\r\nfkejian=1\r\n");
  // The state must know the file before the box is ticked, because the tick writes `fkejian` there
  // at once.
  s.state.setSettingsFile(mainSettings);
  // The box says "do not open again", so ticking it stores the opposite value: checked becomes
  // `fkejian` = 0.
  child<QCheckBox>(*w, "CheckBox1")->setChecked(true);
  EXPECT_FALSE(s.state.settings().fkejian);
  const common::IniFile written(mainSettings);
  EXPECT_EQ(written.readString("info", "fkejian", ""), "0");
  EXPECT_EQ(written.readString("info", "classname", ""), "1705");
  w->close();
}

TEST_F(AutoOpenTest, OneWindowPerArrivalEachClosedWhenItsDiskGoes) {
  s.stick.add("课件秒开/a.ppt");
  s.stick.add("课件秒开/b.ppt");
  QuickOpenWindows windows(s.ctx, s.state, s.prompts);
  const auto setFkejian = [&](bool on) {
    common::MainSettings settings = s.state.settings();
    settings.fkejian = on;
    s.state.setSettings(settings);
  };
  // An event only starts a question to the drives. The helper waits for the answer and then runs
  // pending events, so that windows due to open or close have done so before the next check.
  const auto event = [&](platform::DiskEvent e) {
    windows.diskEvent(e);
    settleDisks(windows.launcher());  // the drives are asked off the window thread
    QApplication::processEvents();
  };
  event(platform::DiskEvent::Arrived);  // no disk yet
  EXPECT_TRUE(windows.autoOpenWindows().empty());
  s.plugStick();
  event(platform::DiskEvent::Arrived);
  event(platform::DiskEvent::Arrived);
  ASSERT_EQ(windows.autoOpenWindows().size(), 2u);
  // The event does not say which disk went. The stick is still plugged in, so the windows that
  // belong to it stay; after `pullStick` the same event closes both.
  event(platform::DiskEvent::Removed);  // another disk: these stay
  EXPECT_EQ(windows.autoOpenWindows().size(), 2u);
  s.pullStick();
  event(platform::DiskEvent::Removed);
  EXPECT_TRUE(windows.autoOpenWindows().empty());

  setFkejian(false);
  s.plugStick();
  event(platform::DiskEvent::Arrived);
  EXPECT_TRUE(windows.autoOpenWindows().empty());
  setFkejian(true);
  // No arrival event comes for a stick that was already in, so this call asks the drives itself.
  // `fkejian` is on again by now, and one window opens.
  windows.offerDiskPresentAtStart();  // the stick was in before the program started
  settleDisks(windows.launcher());
  EXPECT_EQ(windows.autoOpenWindows().size(), 1u);
}

TEST_F(AutoOpenTest, TheLaunchersListCommandOpensAWindowOnlyWithADisk) {
  QuickOpenWindows windows(s.ctx, s.state, s.prompts);
  // The launcher scans when it is created; the menu is used after that scan has ended.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows.launcher().scanning(); }));
  bool shown = false;
  QObject::connect(&windows, &QuickOpenWindows::launcherShownChanged, [&](bool on) { shown = on; });
  windows.toggleLauncher();
  EXPECT_TRUE(shown && windows.launcherShown());
  actionNamed(windows.launcher().popupMenu(), "U盘中课件列表")->trigger();
  // The command asks the drives in the background too, so the message is there only after
  // settling.
  settleDisks(windows.launcher());
  EXPECT_EQ(s.prompts.lastMessage(), "请插入U盘！");
  s.stick.add("课件秒开/a.ppt");
  s.stick.add("课件秒开/b.ppt");
  s.plugStick();
  actionNamed(windows.launcher().popupMenu(), "U盘中课件列表")->trigger();
  settleDisks(windows.launcher());
  EXPECT_EQ(windows.autoOpenWindows().size(), 1u);
  // The menu's last command hides the launcher, and the signal reports that to the listener.
  actionNamed(windows.launcher().popupMenu(), "退出")->trigger();
  EXPECT_FALSE(shown);
}

// While the pointer's canvas is up the launcher steps aside and comes back where it was; a
// disk plugged in meanwhile gets its window when the pointer ends, not over the drawing.
TEST_F(AutoOpenTest, TheLauncherAndADisksWindowWaitForThePointerToEnd) {
  session::SessionState state;
  QuickOpenWindows windows(s.ctx, s.state, s.prompts);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !windows.launcher().scanning(); }));
  windows.stepAsideWhilePointer(state);
  windows.showLauncher(true);
  windows.launcher().move(300, 200);
  // The position is read back after the move, so the later comparison uses what the window really
  // got.
  const QPoint at = windows.launcher().pos();

  state.setPointerActive(true);
  EXPECT_FALSE(windows.launcher().isVisible());
  s.stick.add("课件秒开/a.ppt");
  s.stick.add("课件秒开/b.ppt");
  s.plugStick();
  windows.diskEvent(platform::DiskEvent::Arrived);
  settleDisks(windows.launcher());  // the drives are asked off the window thread
  // The window exists as soon as the disk is found; it is merely kept hidden until the pointer
  // ends.
  ASSERT_EQ(windows.autoOpenWindows().size(), 1u);
  TForm20* disk = windows.autoOpenWindows()[0];
  QApplication::processEvents();
  EXPECT_FALSE(disk->isVisible());
  // A direct `show()` goes past `showLauncher`, so the launcher has to be hidden again by the time
  // the events have run.
  windows.launcher().show();  // something asks for the launcher meanwhile: it waits too
  QApplication::processEvents();
  EXPECT_FALSE(windows.launcher().isVisible());

  state.setPointerActive(false);
  EXPECT_TRUE(windows.launcher().isVisible());
  EXPECT_EQ(windows.launcher().pos(), at);
  EXPECT_TRUE(disk->isVisible());

  // Hidden before the pointer: it stays hidden after.
  windows.showLauncher(false);
  // The pointer's end restores what was visible before it began. It does not simply show the
  // launcher, so one that the user had hidden stays away.
  state.setPointerActive(true);
  state.setPointerActive(false);
  EXPECT_FALSE(windows.launcher().isVisible());
}

}  // namespace
