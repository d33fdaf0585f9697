// The bar and the roll-call windows together: the menu command "课堂点名" and the docked
// opening and closing of the panel around a lesson.
#include "rollcall/ui/rollcall_windows.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "app/ui/bar_window.h"
#include "common/ini_file.h"
#include "common/random.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/class_settings_window.h"
#include "rollcall/ui/rollcall_panel.h"
#include "rollcall/ui/rollcall_plugin.h"
#include "../rollcall/ui/ui_test_support.h"

namespace {

using namespace rollcall_ui_test;

class RollCallWindowsTest : public ::testing::Test {
 protected:
  RollCallWindowsTest() : data(std::make_unique<common::Random>(3)) {
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), data.dir.path() / e.path().filename());
    }
    settings("ftransparent", "0");
    settings("fautocolor", "0");
    settings("autorun", "0");
    data.rig->reloadState();
  }
  ~RollCallWindowsTest() override {
    bar.reset();
    windows.reset();
  }
  void settings(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(data.file("lessontimer.ini")).writeString("info", key, value).ok);
    data.rig->reloadState();
  }
  // The shipped plan has 数学 in period 1 on Tuesdays (08:00-08:45).
  void start(int hour, int minute) {
    data.rig->setNow(QDateTime(QDate(2026, 12, 15), QTime(hour, minute)));
    windows = std::make_unique<rollcall::RollCallWindows>(data.ctx(), data.state(), prompts);
    bar = std::make_unique<app::TForm1>(
        data.ctx(), data.state(), prompts,
        session::Subsystems{rollcall::rollCallPlugin(*windows, data.state(), barProxy)});
    barProxy.attach(bar.get());
    bar->show();
  }
  QAction* rollCallAction() {
    for (QAction* a : bar->menu()->actions()) {
      if (a->text() == "课堂点名") return a;
    }
    return nullptr;
  }
  int screenWidth() const { return QGuiApplication::primaryScreen()->geometry().width(); }

  DataFolder data;
  ScriptedPrompts prompts;
  session::BarProxy barProxy;
  std::unique_ptr<rollcall::RollCallWindows> windows;
  std::unique_ptr<app::TForm1> bar;
};

TEST_F(RollCallWindowsTest, MenuCommandTogglesThePanelAndFollowsItsCloseButton) {
  start(10, 0);
  QAction* action = rollCallAction();
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->isCheckable());
  EXPECT_FALSE(action->isChecked());
  EXPECT_EQ(windows->panel(), nullptr);  // created on first use

  action->trigger();
  rollcall::TForm7* panel = windows->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(action->isChecked());
  EXPECT_TRUE(data.state().rollCallOpen());
  EXPECT_EQ(child<QComboBox>(*panel, "classBox")->currentText(), "1703");
  EXPECT_EQ(panel->x(), screenWidth() - panel->width());  // the whole panel at the right edge
  EXPECT_EQ(child<QPushButton>(*panel, "tabButton")->text(), ">");
  EXPECT_EQ(panel->opacity(), rollcall::kOpacityDocked);

  action->trigger();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(action->isChecked());
  EXPECT_FALSE(data.state().rollCallOpen());

  action->trigger();
  EXPECT_EQ(windows->panel(), panel);  // kept, never made twice
  child<QPushButton>(*panel, "closeButton")->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(action->isChecked());
  EXPECT_FALSE(data.state().rollCallOpen());
}

TEST_F(RollCallWindowsTest, OpensDockedAtTheLessonStartAndClosesAfterIt) {
  settings("dianmin", "1");
  settings("form7top", "5000");  // saved on a taller screen
  start(8, 0);
  bar->Timer1Timer();
  ASSERT_EQ(bar->tracker().newstatus(), timetable::Status::Lesson);
  rollcall::TForm7* panel = windows->panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->opacity(), rollcall::kOpacityLessonStart);
  EXPECT_EQ(panel->x(), screenWidth() - rollcall::kTabWidth);  // a strip at the edge
  const int limitedTop = QGuiApplication::primaryScreen()->geometry().height() - 500;
  EXPECT_EQ(panel->y(), limitedTop);
  EXPECT_EQ(data.state().settings().form7top, limitedTop);
  EXPECT_TRUE(rollCallAction()->isChecked());
  EXPECT_TRUE(windows->docked());

  data.rig->setNow(QDateTime(QDate(2026, 12, 15), QTime(8, 46)));
  bar->Timer1Timer();
  EXPECT_NE(bar->tracker().newstatus(), timetable::Status::Lesson);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(rollCallAction()->isChecked());
  EXPECT_FALSE(data.state().rollCallOpen());
}

TEST_F(RollCallWindowsTest, StartUpCreatesTheFirstClassesWithItsMessage) {
  std::filesystem::remove(data.file("class.ini"));
  start(10, 0);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0], "你还没有创建任何班级，已为你自动创建班级 C001。");
  // Said at start by itself: a notice that does not hold up the bar.
  EXPECT_EQ(prompts.notices, prompts.messages);
  EXPECT_EQ(data.bytes("class.ini"),
            gbkLines({"[C001]", "张三=1", "李四=1", "[1703]", "张三=1", "李四=1"}));
}

TEST_F(RollCallWindowsTest, TheBarsDialogsOpenTheClassSettingsAndThePanelFollows) {
  start(10, 0);
  // Before the panel exists the window opens on its own.
  int opened = 0;
  prompts.onExec = [&](QDialog& d) {
    ++opened;
    auto& w = dynamic_cast<rollcall::TForm8&>(d);
    child<QLineEdit>(w, "nameEdit")->setText("新同学");
    w.addStudentClick();
  };
  bar->openClassSettings();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(common::IniFile(data.file("class.ini")).readInteger("1703", "新同学", 0), 1);
  // With the panel open, its pool takes the new student at once.
  rollCallAction()->trigger();
  prompts.onExec = [&](QDialog& d) {
    ++opened;
    auto& w = dynamic_cast<rollcall::TForm8&>(d);
    child<QLineEdit>(w, "nameEdit")->setText("又一个");
    w.addStudentClick();
  };
  bar->openClassSettings();
  EXPECT_EQ(opened, 2);
  const auto& names = windows->rollCall()->pool().names;
  EXPECT_NE(std::find(names.begin(), names.end(), "又一个"), names.end());
}

}  // namespace
