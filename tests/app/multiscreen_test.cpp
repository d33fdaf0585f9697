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
#include "pointer/ui/pointer_plugin.h"
#include "pointer/ui/pointer_windows.h"
#include "pointer/ui/toolbar_window.h"
#include "rollcall/panel_rules.h"
#include "rollcall/ui/rollcall_panel.h"
#include "rollcall/ui/rollcall_plugin.h"
#include "rollcall/ui/rollcall_windows.h"

namespace {

// The primary screen in the screen's own pixels. With display scaling (JT_SCREEN_SCALE, in
// percent, from a configuration whose screens have that logical DPI) Qt keeps a screen's
// top-left corner and divides its size.
#ifdef JT_SCREEN_ABOVE
const QRect kPrimaryNative(0, 1080, 1920, 1080);
#else
const QRect kPrimaryNative(1920, 0, 1280, 1024);
#endif

int screenScale() {
  const int percent = qEnvironmentVariableIntValue("JT_SCREEN_SCALE");
  return percent > 0 ? percent : 100;
}

QRect primaryScreenRect() { return QGuiApplication::primaryScreen()->geometry(); }

class MultiScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_util::application();
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two-screen configuration";
    const QRect primary = primaryScreenRect();
    ASSERT_EQ(primary.topLeft(), kPrimaryNative.topLeft());
    ASSERT_NEAR(primary.width(), kPrimaryNative.width() * 100.0 / screenScale(), 1.0);
    ASSERT_NEAR(primary.height(), kPrimaryNative.height() * 100.0 / screenScale(), 1.0);
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), screenScale() / 100.0);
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
    bar = std::make_unique<app::TForm1>(
        rig->ctx, rig->state, rig->prompts,
        session::Subsystems{pointer::pointerPlugin(*pointer),
                            rollcall::rollCallPlugin(*rollCall, rig->state, barProxy)});
    barProxy.attach(bar.get());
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
  session::BarProxy barProxy;
  std::unique_ptr<rollcall::RollCallWindows> rollCall;
  std::unique_ptr<pointer::PointerWindows> pointer;
  std::unique_ptr<app::TForm1> bar;
};

TEST_F(MultiScreenTest, DockedWindowsGoToThePrimaryScreensRightEdge) {
  start();
  const QRect primary = primaryScreenRect();
  const int edge = primary.x() + primary.width();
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
  const QRect primary = primaryScreenRect();
  setting("left", "100");
  setting("top", "200");
  start();
  EXPECT_EQ(bar->pos(), QPoint(100, 200));  // on the other screen, kept
  bar.reset();
  setting("left", "9000");  // a screen that is gone: brought back onto the primary one
  setting("top", "50");
  start();
  EXPECT_TRUE(primary.contains(bar->pos())) << bar->x() << "," << bar->y();
  bar->placeBar(app::BarPosition::RightTop);
  EXPECT_EQ(bar->x() + bar->width(), primary.x() + primary.width());
  EXPECT_EQ(bar->y(), primary.y());
  bar->placeBar(app::BarPosition::LeftTop);
  EXPECT_EQ(bar->x(), primary.x());
}

}  // namespace
