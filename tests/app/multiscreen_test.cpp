// Two screens, the primary one not at (0, 0): a second screen sits left of it (two_screens.json)
// or, built with JT_SCREEN_ABOVE, above it (screen_above.json). The bar, the roll-call panel and
// the pointer toolbar use the primary screen's own rectangle. (The offscreen platform adds the
// screens of its configuration in the order of their names, so the primary one's name sorts
// first.)
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>

#include "../common/temp_dir.h"
#include "../session/session_rig.h"
#include "app/ui/bar_window.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/toolbar_window.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/rollcall_panel.h"
#include "rollcall/ui/rollcall_windows.h"

namespace {

#ifdef JT_SCREEN_ABOVE
const QRect kPrimary(0, 1080, 1920, 1080);
#else
const QRect kPrimary(1920, 0, 1280, 1024);
#endif

class MultiScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two-screen configuration";
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), kPrimary);
    for (const auto& e : std::filesystem::directory_iterator(JT_SHIPPED_DATA_DIR)) {
      std::filesystem::copy(e.path(), dir.path() / e.path().filename());
    }
    setting("autorun", "0");
  }
  void setting(const char* key, const std::string& value) {
    ASSERT_TRUE(common::IniFile(dir / "lessontimer.ini").writeString("info", key, value).ok);
  }
  void start() {
    rig = std::make_unique<testing_util::SessionRig>(dir.path(), &random,
                                                     QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    rollCall = std::make_unique<rollcall::RollCallWindows>(rig->ctx, rig->state, rig->prompts);
    pointer = std::make_unique<pointer::PointerWindows>(rig->ctx, rig->state, rig->prompts, [](QRect r) {
      QImage img(r.size(), QImage::Format_RGB32);
      img.fill(Qt::white);
      return img;
    });
    bar = std::make_unique<app::TForm1>(rig->ctx, rig->state, rig->prompts, rollCall.get(),
                                        pointer.get());
    bar->show();
  }
  void TearDown() override {
    bar.reset();
    pointer.reset();
    rollCall.reset();
    rig.reset();
  }

  testing_util::TempDir dir;
  common::Random random{1};
  std::unique_ptr<testing_util::SessionRig> rig;
  std::unique_ptr<rollcall::RollCallWindows> rollCall;
  std::unique_ptr<pointer::PointerWindows> pointer;
  std::unique_ptr<app::TForm1> bar;
};

TEST_F(MultiScreenTest, DockedWindowsGoToThePrimaryScreensRightEdge) {
  start();
  const int edge = kPrimary.x() + kPrimary.width();
  rollCall->openDocked(false);
  ASSERT_NE(rollCall->panel(), nullptr);
  EXPECT_EQ(rollCall->panel()->x(), edge - rollcall::kTabWidth);
  EXPECT_TRUE(rollCall->docked());
  rollCall->close();
  rollCall->openFromMenu(false);
  EXPECT_EQ(rollCall->panel()->x() + rollCall->panel()->width(), edge);
  EXPECT_FALSE(rollCall->docked());

  pointer->openDocked();
  ASSERT_NE(pointer->toolbar(), nullptr);
  EXPECT_EQ(pointer->toolbar()->x(), edge - pointer->toolbar()->button("BitBtn1")->width());
  EXPECT_TRUE(pointer->docked());
}

TEST_F(MultiScreenTest, TheBarStaysOnTheScreenItWasSavedOnAndPlacesItselfOnItsOwnScreen) {
  setting("left", "100");
  setting("top", "200");
  start();
  EXPECT_EQ(bar->pos(), QPoint(100, 200));  // on the other screen, kept
  bar.reset();
  setting("left", "9000");  // a screen that is gone: brought back onto the primary one
  setting("top", "50");
  start();
  EXPECT_TRUE(kPrimary.contains(bar->pos())) << bar->x() << "," << bar->y();
  bar->placeBar(app::BarPosition::RightTop);
  EXPECT_EQ(bar->x() + bar->width(), kPrimary.x() + kPrimary.width());
  EXPECT_EQ(bar->y(), kPrimary.y());
  bar->placeBar(app::BarPosition::LeftTop);
  EXPECT_EQ(bar->x(), kPrimary.x());
}

}  // namespace
