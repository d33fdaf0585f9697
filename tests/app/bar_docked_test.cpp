// The bar with both docked windows, as a teacher meets them through a school day: both open
// around a lesson without covering each other; auto-hide keeps a hidden bar hidden whatever
// the teacher toggles; "自动" keeps its check mark.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "app/ui/bar_window.h"
#include "pointer/ui/pointer_plugin.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/toolbar_window.h"
#include "rollcall/ui/rollcall_plugin.h"
#include "rollcall/ui/rollcall_windows.h"

namespace {

class BarDockedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    setting("autorun", "0");
    setting("ftransparent", "0");
    setting("fautocolor", "0");
  }
  void TearDown() override {
    bar.reset();
    pointer.reset();
    rollCall.reset();
    rig.reset();
  }
  void setting(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir / "lessontimer.ini").writeString("info", key, value).ok);
  }
  // Tuesday 15 December 2026 unless told otherwise; the shipped plan has 数学 in period 1
  // (08:00-08:45) on Tuesdays and no lessons on Saturdays.
  void start(int hour, int minute, int day = 15) {
    rig = std::make_unique<testing_util::SessionRig>(
        dir.path(), &random, QDateTime(QDate(2026, 12, day), QTime(hour, minute)));
    rollCall = std::make_unique<rollcall::RollCallWindows>(rig->ctx, rig->state, rig->prompts);
    pointer = std::make_unique<pointer::PointerWindows>(rig->ctx, rig->state, rig->prompts, [](QRect r) {
      QImage img(r.size(), QImage::Format_RGB32);
      img.fill(Qt::white);
      return img;
    });
    bar = std::make_unique<app::TForm1>(
        rig->ctx, rig->state, rig->prompts,
        session::Subsystems{pointer::pointerPlugin(*pointer),
                            rollcall::rollCallPlugin(*rollCall, rig->state, barProxy)});
    barProxy.attach(bar.get());
    bar->show();
  }
  void at(int hour, int minute, int day = 15) {
    rig->setNow(QDateTime(QDate(2026, 12, day), QTime(hour, minute)));
    bar->Timer1Timer();
  }
  QAction* action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
      if (a->text() == text) return a;
      if (a->menu()) {
        if (QAction* found = action(a->menu(), text)) return found;
      }
    }
    return nullptr;
  }

  testing_util::TempDir dir;
  common::Random random{1};
  std::unique_ptr<testing_util::SessionRig> rig;
  session::BarProxy barProxy;
  std::unique_ptr<rollcall::RollCallWindows> rollCall;
  std::unique_ptr<pointer::PointerWindows> pointer;
  std::unique_ptr<app::TForm1> bar;
};

// With the default places (both at top 60) the panel and the toolbar would dock on top of each
// other at every lesson; the toolbar goes below the panel, and the stored places stay.
TEST_F(BarDockedTest, BothDockedWindowsOpenWithoutCoveringEachOther) {
  start(7, 58);
  ASSERT_EQ(rig->state.settings().form7top, 60);
  ASSERT_EQ(rig->state.settings().form9top, 60);
  at(8, 0);
  ASSERT_TRUE(rollCall->docked());
  ASSERT_TRUE(pointer->docked());
  EXPECT_FALSE(rollCall->frame().intersects(pointer->frame()))
      << "panel " << rollCall->frame().y() << "+" << rollCall->frame().height() << ", toolbar "
      << pointer->frame().y();
  EXPECT_GT(pointer->frame().top(), rollCall->frame().bottom());
  at(8, 46);  // the lesson is over: both close
  EXPECT_FALSE(pointer->isOpen());
  EXPECT_EQ(rig->state.settings().form9top, 60);
  EXPECT_EQ(rig->state.settings().form7top, 60);
}

TEST_F(BarDockedTest, StartUpDocksBothWithoutCoveringEachOther) {
  setting("dianmin", "2");
  setting("jiaobian", "2");
  start(10, 0);
  bar->starttimerTimer();
  ASSERT_TRUE(rollCall->docked());
  ASSERT_TRUE(pointer->docked());
  EXPECT_FALSE(rollCall->frame().intersects(pointer->frame()));
}

// Auto-hide took the bar away outside lessons; closing "课堂点名", toggling "总在最前" and the
// end of a lesson with "总在最前" off used to show it again until a later tick.
TEST_F(BarDockedTest, AutoHideKeepsAHiddenBarHidden) {
  setting("fhide", "1");
  start(10, 0, 19);  // Saturday: no lessons
  at(10, 0, 19);
  ASSERT_FALSE(bar->isVisible());
  action(bar->menu(), "课堂点名")->trigger();  // opens the panel
  action(bar->menu(), "课堂点名")->trigger();  // closes it
  EXPECT_FALSE(bar->isVisible());
  bar->toggleOnTop();
  EXPECT_FALSE(bar->isVisible());
  bar->toggleOnTop();
  EXPECT_FALSE(bar->isVisible());

  bar.reset();
  start(8, 20);  // in a lesson: shown despite auto-hide
  at(8, 20);
  ASSERT_TRUE(bar->isVisible());
  bar->toggleOnTop();  // "总在最前" off
  at(8, 46);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(BarDockedTest, TheAutoSchemeCommandKeepsItsCheckMark) {
  start(10, 0);
  QAction* automatic = action(bar->menu(), "自动");
  ASSERT_NE(automatic, nullptr);
  const common::Color before = bar->colors().text;
  for (int i = 0; i < 3; ++i) {
    automatic->trigger();
    EXPECT_TRUE(automatic->isChecked()) << i;
  }
  EXPECT_NE(bar->colors().text, before);
}

}  // namespace
