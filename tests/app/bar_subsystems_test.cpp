// The bar built from a list of subsystems: their commands in their places and in the list's
// order with their check marks, their start-up jobs, closing steps, settings and click hooks,
// and their buttons in the settings dialog; and the program's own list, whose menu the
// end-to-end scripts walk by position.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "app/ui/bar_window.h"
#include "app/ui/settings_dialog.h"
#include "common/ini_file.h"
#include "examcountdown/ui/exam_countdown_plugin.h"
#include "pointer/ui/pointer_plugin.h"
#include "quickopen/ui/quickopen_plugin.h"
#include "rollcall/ui/rollcall_plugin.h"
#include "session/ui/bar_access.h"
#include "tools/ui/tools_plugin.h"

namespace {

// Lists every action, hidden ones too, because QMenu::actions() does not filter by visibility. A
// command that is only sometimes shown still has its place in the expected lists.
QStringList captions(const QMenu* menu) {
  QStringList out;
  for (const QAction* a : menu->actions()) out << a->text();
  return out;
}

// Looks at one menu level only and returns the first match. A command inside a submenu has to be
// looked up through the group's own menu().
QAction* findAction(const QMenu* menu, const QString& text) {
  for (QAction* a : menu->actions()) {
    if (a->text() == text) return a;
  }
  return nullptr;
}

// findChildren goes through all nested widgets and also returns hidden ones, so finding a button
// says nothing about whether it is shown. The tests check that separately.
QPushButton* findButton(const QWidget* window, const QString& text) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// A dock that only says what was asked of it.
class RecordingDock final : public session::RollCallDock {
 public:
  // The log is kept by reference and belongs to the caller. Handing over the fixture's log puts
  // the dock's entry in one sequence with the subsystems' hooks, so their order can be compared.
  explicit RecordingDock(std::vector<std::string>& log) : log_(log) {}
  void openDocked(bool) override {
    docked_ = true;
    log_.push_back("roll call docked");
  }
  void openFromMenu(bool) override {}
  void close() override { docked_ = false; }
  bool docked() const override { return docked_; }
  QRect frame() const override { return {}; }
  void moveDockedTop(int) override {}

 private:
  std::vector<std::string>& log_;
  bool docked_ = false;
};

class BarSubsystemsTest : public ::testing::Test {
 protected:
  // Each test works on its own copy of the shipped data, so writing settings never touches the
  // originals. The two switches are written here, before start() builds the session on that file.
  void SetUp() override {
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename(),
                            std::filesystem::copy_options::recursive);
    }
    setting("autorun", "0");
    setting("fautocolor", "0");
  }
  // The bar must go while the log still exists. Members are destroyed in reverse order, so without
  // this the log would go first, and a hook run by the dying bar would write to a destroyed
  // vector.
  void TearDown() override { bar.reset(); }
  // The ASSERT needs a function returning void, and on failure it leaves only this helper, not the
  // calling test. The tests call it before start(), so the session begins with the value.
  void setting(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir.path() / "lessontimer.ini").writeString("info", key, value).ok);
  }
  // The rig comes first because the bar is built from its context, state and prompts. The settings
  // file is set before the bar exists, so the bar starts with the session already pointing at the
  // test's copy.
  void start(session::Subsystems subsystems) {
    rig = std::make_unique<testing_util::SessionRig>(dir.path());
    rig->state.setSettingsFile(dir.path() / "lessontimer.ini");
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts, std::move(subsystems));
  }
  // A subsystem whose every hook writes its name and the hook's to the log.
  session::Subsystem logging(const std::string& name) {
    session::Subsystem s;
    s.name = QString::fromStdString(name);
    // The name is captured by value because the hooks are called long after this function's
    // parameter is gone.
    s.started = [this, name] { log.push_back(name + " started"); };
    s.startUp = [this, name] { log.push_back(name + " start-up"); };
    s.settingsChanged = [this, name] { log.push_back(name + " settings"); };
    s.barClicked = [this, name] { log.push_back(name + " click"); };
    // Reads the stored "left" at the moment the hook runs, so the log entry itself shows whether
    // the bar had already written its new position.
    s.closing = [this, name] {
      log.push_back(name + " closing, left=" +
                    common::IniFile(dir.path() / "lessontimer.ini").readString("info", "left", ""));
    };
    return s;
  }
  // The events are delivered synchronously, so the hooks have run when this returns. The release
  // carries NoButton because Qt reports the buttons still held after the event. The click also
  // opens the menu, which is hidden again so that it does not stay up.
  void click() {
    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, bar->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, bar->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar.get(), &press);
    QApplication::sendEvent(bar.get(), &release);
    bar->menu()->hide();
  }

  // The directory is declared first so that it is destroyed last, after the rig and the bar that
  // use its files.
  testing_util::TempDir dir;
  std::unique_ptr<testing_util::SessionRig> rig;
  std::unique_ptr<app::TForm1> bar;
  std::vector<std::string> log;
};

TEST_F(BarSubsystemsTest, CommandsTakeTheirPlacesInTheListsOrderWithTheirCheckMarks) {
  using session::MenuPlace;
  bool on = true;
  bool shown = false;
  int runs = 0;
  session::Subsystem first;
  // The second field names a submenu: 甲二 goes inside "甲组", and the top level shows only the group.
  // The sixth field, when given, makes the command checkable and supplies its mark; the seventh
  // decides whether it is visible.
  first.commands = {
      {MenuPlace::AfterSettings, {}, "甲一", "firstOne", [&runs] { ++runs; },
       [&on] { return on; }, {}},
      {MenuPlace::AfterShowDesktop, {}, "甲三", "firstThree", {}, {}, [&shown] { return shown; }},
      {MenuPlace::AfterSettings, "甲组", "甲二", "firstTwo", {}, {}, {}},
  };
  session::Subsystem second;
  second.commands = {{MenuPlace::AfterSettings, {}, "乙一", "secondOne", {}, {}, {}}};
  start({first, second});

  QMenu* menu = bar->menu();
  // Place comes first, then list order: 甲一, 甲组 and 乙一 follow "设置...", while 甲三, though listed
  // before 甲二, goes after "显示桌面". It appears here even though it is hidden at this point.
  EXPECT_EQ(captions(menu),
            (QStringList{"外观", "设置...", "甲一", "甲组", "乙一", "总在最前", "自动隐藏",
                         "显示桌面", "甲三", "关闭屏幕", "课程表", "帮助\\升级\\版权信息", "退出"}));
  EXPECT_EQ(captions(findAction(menu, "甲组")->menu()), QStringList{"甲二"});
  EXPECT_EQ(findAction(menu, "甲一")->objectName(), "firstOne");
  EXPECT_FALSE(findAction(menu, "乙一")->isCheckable());

  QAction* checked = findAction(menu, "甲一");
  ASSERT_TRUE(checked->isCheckable());
  EXPECT_TRUE(checked->isChecked());
  // A click that changes nothing leaves the mark saying so, not toggled by the click.
  checked->trigger();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(checked->isChecked());
  // The mark follows when the menu opens and at any change of the session's state.
  on = false;
  // Emitting the signal directly runs the refresh without opening a popup.
  emit menu->aboutToShow();
  EXPECT_FALSE(checked->isChecked());
  on = true;
  rig->state.setClassnow("数学");
  EXPECT_TRUE(checked->isChecked());

  QAction* sometimes = findAction(menu, "甲三");
  EXPECT_FALSE(sometimes->isVisible());
  shown = true;
  emit menu->aboutToShow();
  EXPECT_TRUE(sometimes->isVisible());
}

TEST_F(BarSubsystemsTest, StartUpJobsRunInTheListsOrderBeforeTheDocksOpen) {
  setting("dianmin", "2");  // the roll-call panel docks at start
  RecordingDock dock(log);
  session::Subsystem first = logging("甲");
  session::Subsystem second = logging("乙");
  // The settings hooks are emptied so that a settings notice during the start cannot add lines to
  // a log that is compared exactly.
  first.settingsChanged = second.settingsChanged = {};
  second.rollCallDock = &dock;
  start({first, second});
  EXPECT_EQ(log, (std::vector<std::string>{"甲 started", "乙 started"}));
  log.clear();
  // Called directly instead of waiting for the timer. Building the bar runs only the "started"
  // hooks; the start-up jobs and the docking wait for this call.
  bar->starttimerTimer();
  EXPECT_EQ(log, (std::vector<std::string>{"甲 start-up", "乙 start-up", "roll call docked"}));
  EXPECT_TRUE(rig->state.rollCallOpen());
}

TEST_F(BarSubsystemsTest, SettingsClicksAndClosingReachEverySubsystem) {
  start({logging("甲"), logging("乙")});
  bar->show();
  log.clear();
  rig->state.setClassnow("语文");  // not a change of the settings
  EXPECT_TRUE(log.empty());
  // The same values are stored again: the notice follows from the call, not from a difference in
  // the settings.
  rig->state.setSettings(rig->state.settings());
  EXPECT_EQ(log, (std::vector<std::string>{"甲 settings", "乙 settings"}));

  log.clear();
  click();
  EXPECT_EQ(log, (std::vector<std::string>{"甲 click", "乙 click"}));

  // The closing steps come before the bar saves its place.
  log.clear();
  // Read before the move, since this is the value the closing hooks must still find in the file.
  const std::string before =
      common::IniFile(dir.path() / "lessontimer.ini").readString("info", "left", "");
  bar->move(321, 40);
  bar->close();
  std::vector<std::string> closing;
  // Other hooks may also write to the log during closing, so only the closing entries are kept, in
  // their order.
  for (const std::string& entry : log) {
    if (entry.find("closing") != std::string::npos) closing.push_back(entry);
  }
  EXPECT_EQ(closing, (std::vector<std::string>{"甲 closing, left=" + before,
                                               "乙 closing, left=" + before}));
  // The default of -1 keeps a missing key from passing as the saved position.
  EXPECT_EQ(common::IniFile(dir.path() / "lessontimer.ini").readInteger("info", "left", -1), 321);
}

TEST_F(BarSubsystemsTest, TheSettingsDialogShowsTheSubsystemsButtons) {
  std::vector<std::string> opened;
  std::vector<bool> toggles;
  session::Subsystem classes;
  // The first field ties a button to a setting, such as "classname" or "fkejian"; 丙设置 names none
  // and still gets a button. The fourth field opens the subsystem's dialog, and the fifth hears
  // the setting's check box change.
  classes.settingsButtons.push_back(
      {"classname", "甲班级", "classButton",
       [&opened](QWidget* parent) { opened.push_back("classes over " + parent->objectName().toStdString()); },
       {}});
  session::Subsystem launcher;
  launcher.settingsButtons.push_back(
      {"fkejian", "乙课件", {}, [&opened](QWidget*) { opened.push_back("launcher"); },
       [&toggles](bool on) { toggles.push_back(on); }});
  session::Subsystem other;
  other.settingsButtons.push_back(
      {{}, "丙设置", "otherButton", [&opened](QWidget*) { opened.push_back("other"); }, {}});
  // The box must start checked. Otherwise setChecked(false) below would change nothing and send no
  // signal, and toggles would hold only true instead of false, true.
  setting("fkejian", "1");
  start({classes, launcher, other});

  auto dialog = bar->makeSettingsDialog();
  dialog->setObjectName("settingsDialog");
  ASSERT_NE(findButton(dialog.get(), "甲班级"), nullptr);
  // isHidden() is used because the dialog is never shown: isVisible() would be false for every
  // button in it.
  EXPECT_FALSE(findButton(dialog.get(), "甲班级")->isHidden());
  ASSERT_NE(findButton(dialog.get(), "乙课件"), nullptr);
  EXPECT_FALSE(findButton(dialog.get(), "乙课件")->isHidden());
  ASSERT_NE(findButton(dialog.get(), "丙设置"), nullptr);
  EXPECT_EQ(findButton(dialog.get(), "丙设置")->objectName(), "otherButton");
  // Nobody offers the countdown's settings: its button is not shown.
  ASSERT_NE(findButton(dialog.get(), "倒计时设置"), nullptr);
  EXPECT_TRUE(findButton(dialog.get(), "倒计时设置")->isHidden());

  findButton(dialog.get(), "甲班级")->click();
  // Clicked while "文件秒开" is still on, because click() does nothing on a disabled button.
  findButton(dialog.get(), "乙课件")->click();
  findButton(dialog.get(), "丙设置")->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"classes over settingsDialog", "launcher", "other"}));

  QCheckBox* kejian = nullptr;
  for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
    if (box->text() == "文件秒开") kejian = box;
  }
  ASSERT_NE(kejian, nullptr);
  kejian->setChecked(false);
  EXPECT_FALSE(findButton(dialog.get(), "乙课件")->isEnabled());
  kejian->setChecked(true);
  EXPECT_EQ(toggles, (std::vector<bool>{false, true}));

  // The lesson plan editor's "管理班级" and the hidden menu command reach the same dialog.
  bar->openClassSettings();
  // Here the bar is the parent handed to the callback, so its object name appears in place of the
  // dialog's.
  EXPECT_EQ(opened.back(), "classes over TForm1");
}

// The program's own subsystems, listed as main lists them: the menu that the end-to-end scripts
// walk by position and by name.
TEST_F(BarSubsystemsTest, TheProgramsMenuKeepsItsOrderNamesAndMarks) {
  rig = std::make_unique<testing_util::SessionRig>(dir.path());
  // The tools and the countdown need a handle on the bar before it exists, while the bar needs
  // their plugins to be built. The proxy breaks this circle and is attached once the bar is there.
  session::BarProxy proxy;
  rollcall::RollCallWindows rollCall(rig->ctx, rig->state, rig->prompts);
  // A white image of the requested size replaces the screen capture, so the test does not depend
  // on a real screen.
  pointer::PointerWindows pointerWindows(rig->ctx, rig->state, rig->prompts, [](QRect r) {
    QImage img(r.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
  });
  tools::ToolsWindows toolsWindows(rig->ctx, rig->state, proxy, rig->prompts);
  examcountdown::CountdownBar countdownBar(rig->state, proxy);
  examcountdown::ExamCountdownWindows exam(rig->ctx, rig->prompts, countdownBar);
  quickopen::QuickOpenWindows quickOpen(rig->ctx, rig->state, rig->prompts);
  // Declared after the windows and the proxy, so it is destroyed before the objects its plugins
  // were made from.
  app::TForm1 programBar(rig->ctx, rig->state, rig->prompts,
                         {pointer::pointerPlugin(pointerWindows),
                          rollcall::rollCallPlugin(rollCall, rig->state, proxy),
                          examcountdown::examCountdownPlugin(exam, rig->state),
                          quickopen::quickOpenPlugin(quickOpen, rig->state, rig->fake),
                          tools::toolsPlugin(toolsWindows)});
  proxy.attach(&programBar);

  QMenu* menu = programBar.menu();
  EXPECT_EQ(captions(menu),
            (QStringList{"外观", "设置...", "电子教鞭", "课堂点名", "中考高考倒计时", "文件秒开",
                         "截图,,,", "倒计时", "总在最前", "自动隐藏", "显示桌面", "更换壁纸",
                         "关闭屏幕", "课程表", "帮助\\升级\\版权信息", "退出"}));
  struct Named {
    const char* caption;
    const char* objectName;
    bool checkable;
  };
  const Named named[] = {
      {"电子教鞭", "N24", true},          {"课堂点名", "", true},
      {"文件秒开", "quickOpenCommand", true}, {"截图,,,", "screenshotCommand", false},
      {"倒计时", "timerCommand", true},    {"更换壁纸", "changeWallpaper", false},
  };
  for (const Named& n : named) {
    SCOPED_TRACE(n.caption);
    const QAction* a = findAction(menu, n.caption);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), n.objectName);
    EXPECT_EQ(a->isCheckable(), n.checkable);
  }
  QStringList examNames;
  for (const QAction* a : findAction(menu, "中考高考倒计时")->menu()->actions()) {
    // The tick is added to checkable entries, so one comparison covers names, order and
    // checkability: only examWidget may carry it.
    examNames << a->objectName() + (a->isCheckable() ? "✓" : "");
  }
  EXPECT_EQ(examNames, (QStringList{"examSettings", "examChangeWallpaper", "examRestoreWallpaper",
                                    "examFullScreen", "examWidget✓"}));
}

}  // namespace
