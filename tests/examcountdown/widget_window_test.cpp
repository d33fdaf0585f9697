// The countdown widget (Tform101) and the wallpaper, driven offscreen through the object the
// bar uses.
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include "common/text_codec.h"
#include "examcountdown/ui/countdown_widget.h"
#include "examcountdown/ui/picture_show.h"
#include "session/session_state.h"
#include "session/ui/screen_geometry.h"
#include "window_fixture.h"

namespace {

using namespace examcountdown;
using testing_util::ExamWindowsTest;
using testing_util::readBytes;
using testing_util::TempDir;
using testing_util::writeBytes;

// With no countdown.ini written beforehand, the defaults decide everything here: the date counted
// to, the slogan category, the hidden widget and the embedded wallpaper.
TEST_F(ExamWindowsTest, StartUpWithoutSettingsCountsToJuneAndEmbedsTheCountdownInTheWallpaper) {
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  // 5 March 2026 07:30 → 15 June 2026: 101 whole days.
  EXPECT_EQ(widget.session().datenum(), 101);
  EXPECT_EQ(widget.heading()->text(), "距中考仅有");
  EXPECT_EQ(widget.dayCount()->text(), " 101 ");
  EXPECT_EQ(widget.session().settings().slogantype, 1);
  EXPECT_FALSE(widget.isVisible());  // fcountdownwindow 0
  for (int c = 1; c <= 6; ++c) {
    EXPECT_TRUE(std::filesystem::exists(sloganFile(dir.path(), c))) << c;
  }
  // The picture is composed on a worker, so the desktop may be checked only after this wait.
  w.waitForWallpaper();
  EXPECT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
  EXPECT_EQ(desk.wallpaper.style, "2");
  const QImage composed(QString::fromStdString(utf8(dir / "wallpaper1.bmp")), "BMP");
  EXPECT_EQ(composed.size(), QGuiApplication::primaryScreen()->geometry().size());
  EXPECT_TRUE(w.wallpaperTimer().isActive());
  // One hour, the same 60 minutes that minutesToMs turns into 3600000.
  EXPECT_EQ(w.wallpaperTimer().interval(), 3'600'000);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(ExamWindowsTest, LayoutsFollowTheSettings) {
  struct Case {
    const char* what;
    std::string ini;
    bool heading, strip, oneLine;
    int dayPoints, headingPoints;
    QString oneLineText;
  };
  // A case lists only the keys it changes; the remaining keys keep their defaults. The default
  // points fit size step 2 of the size rules: 20 + 30 * 2 = 80 for the day count and 12 + 12 * 2 =
  // 36 for the heading.
  const Case cases[] = {
      {"default", "", true, true, false, 80, 36, ""},
      {"超大", "fontsize=6\r\n", true, true, false, 200, 84, ""},
      {"without the slogan strip", "fslogan=0\r\n", true, false, false, 80, 36, ""},
      {"one line", "fsingleline=1\r\nexamtype=2\r\nsloganlen=600\r\n", false, true, true, 80, 36,
       "距高考仅有 :101天"},
      {"slogans only, however fsingleline is set", "fcountdown=0\r\nfsingleline=0\r\n", false, true,
       false, 80, 36, ""},
  };
  for (const Case& c : cases) {
    settings(c.ini);
    auto& w = start();
    w.startUp();
    Tform101& widget = *w.widget();
    // The widget itself stays hidden under these settings, so isVisible() would be false for its
    // children in every case. isVisibleTo() tells whether a child would show if the widget did.
    EXPECT_EQ(widget.heading()->isVisibleTo(&widget), c.heading) << c.what;
    EXPECT_EQ(widget.strip()->isVisibleTo(&widget), c.strip) << c.what;
    EXPECT_EQ(widget.oneLinePanel()->isVisibleTo(&widget), c.oneLine) << c.what;
    EXPECT_EQ(widget.dayCount()->font().pointSize(), c.dayPoints) << c.what;
    // The heading's size is compared only in layouts that show it; the day count's font is
    // compared in the others too.
    if (c.heading) {
      EXPECT_EQ(widget.heading()->font().pointSize(), c.headingPoints) << c.what;
    }
    if (c.oneLine) {
      EXPECT_EQ(widget.oneLineLabel()->text(), c.oneLineText) << c.what;
    }
    // The slogan items of the menu are there exactly when the strip is.
    EXPECT_EQ(widget.action("下一条标语")->isVisible(), c.strip) << c.what;
    // Ends this case's windows, so that the next start() builds new ones from the next settings.
    windows.reset();
  }
}

TEST_F(ExamWindowsTest, SloganScrollsByItsStepAndStartsAgainAtTheRightEdge) {
  settings("speed=10\r\nsloganfontsize=50\r\nfcountdownwindow=1\r\n");
  // Two hundred wide letters make the text longer than the strip. Text that fits would be centred
  // by each tick and would neither scroll nor wrap.
  slogans(1, std::string(200, 'W') + "\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  // Speed 10 gives 50 - 4 * 10 = 10 ms.
  EXPECT_EQ(widget.scrollTimer().interval(), 10);
  ScrollingText* strip = widget.strip();
  ASSERT_GT(strip->textWidth(), strip->width());
  EXPECT_EQ(strip->textLeft(), strip->width() / 2);  // a new slogan starts at half the strip
  const int before = strip->textLeft();
  widget.scrollTick();
  EXPECT_EQ(strip->textLeft(), before - 4);  // 50 / 15 rounds to 3, plus 1
  // Puts the text just past the left edge, its last pixel gone. This is the first position from
  // which a tick wraps instead of moving on.
  strip->setTextLeft(-strip->textWidth());
  widget.scrollTick();
  EXPECT_EQ(strip->textLeft(), strip->width());
}

// Stepping past either end of the list goes round to the other end, and each step by hand makes
// exactly one new wallpaper.
TEST_F(ExamWindowsTest, SloganNavigationWrapsAndRenewsTheEmbeddedWallpaper) {
  settings("fcountdownwindow=1\r\n");
  slogans(1, common::toLegacy("一\r\n二\r\n三\r\n"));
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  Tform101& widget = *w.widget();
  // Read after the start-up picture is finished, so that the later differences count only the
  // pictures made by the menu.
  const int made = w.wallpapersMade();
  // Index 2 is the last of the three slogans, so the next one has to wrap to the first.
  widget.session().slogans().select(2);
  widget.action("下一条标语")->trigger();
  EXPECT_EQ(widget.sloganText(), "一");
  w.waitForWallpaper();
  EXPECT_EQ(w.wallpapersMade(), made + 1);
  // The wallpaper shows the slogan chosen by hand, not a random one.
  const QImage composed(QString::fromStdString(utf8(dir / "wallpaper1.bmp")), "BMP");
  EXPECT_FALSE(composed.isNull());
  widget.action("上一条标语")->trigger();
  EXPECT_EQ(widget.sloganText(), "三");
  w.waitForWallpaper();
  // Checked again after the wait: renewing the wallpaper must not move the list on from the slogan
  // the user chose.
  EXPECT_EQ(widget.sloganText(), "三");
  EXPECT_EQ(w.wallpapersMade(), made + 2);
}

TEST_F(ExamWindowsTest, EmptySloganListLeavesTheStripAsItIs) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  // The loop below proves something only with an empty list; with entries the items would change
  // the text.
  ASSERT_TRUE(widget.session().slogans().empty());
  const QString before = widget.sloganText();
  for (const char* item : {"下一条标语", "上一条标语", "换一条标语"}) {
    widget.action(item)->trigger();
    EXPECT_EQ(widget.sloganText(), before) << item;
  }
  EXPECT_EQ(before, kInitialSlogan);
}

// The menus are filled once for the widget's life, not at each show, while the entries of a
// category are loaded when it is chosen. The choice lasts for this session only.
TEST_F(ExamWindowsTest, SloganMenusAreBuiltOnceAndChoosingACategoryLoadsIt) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  slogans(5, common::toLegacy("床前明月光\r\n疑是地上霜\r\n"));
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  // Showing the widget again is an ordinary event, for instance after the picture show, so it must
  // not add the menus a second time.
  for (int i = 0; i < 5; ++i) {
    widget.hide();
    widget.show();
  }
  EXPECT_EQ(widget.sloganMenusBuilt(), 1);
  widget.action("唐诗宋词")->trigger();
  EXPECT_EQ(widget.session().settings().slogantype, 5);
  EXPECT_EQ(widget.session().slogans().size(), 2);
  // Has to hold before actions()[1] is taken below, which would otherwise reach past the end of
  // the list.
  ASSERT_EQ(widget.sloganMenu(5)->actions().size(), 2);
  // Entries stand in the order of the file, so the second one selects index 1.
  widget.sloganMenu(5)->actions()[1]->trigger();
  EXPECT_EQ(widget.sloganText(), "疑是地上霜");
  EXPECT_EQ(widget.session().slogans().index(), 1);
  // Not written to the file.
  EXPECT_EQ(readBytes(dir / "countdown.ini").find("slogantype"), std::string::npos);
}

TEST_F(ExamWindowsTest, ColoursCycleOnTheStripAndTheDayCount) {
  settings("fcountdownwindow=1\r\nfautocolor=1\r\nfautowallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  EXPECT_TRUE(widget.colourTimer().isActive());
  // The order is the three channels, then their steps. One tick gives 10 + 1 = 11, 0 + 2 = 2 and
  // 200 + 3 = 203.
  widget.session().cycle() = ColourCycle{10, 0, 200, 1, 2, 3};
  widget.colourTick();
  const BoardColours c = widget.colours();
  EXPECT_EQ(c.sloganText, QColor(11, 2, 203));
  // The inverse of the slogan's colour: 256 - 11 = 245, 256 - 2 = 254, 256 - 203 = 53.
  EXPECT_EQ(c.stripBackground, QColor(245, 254, 53));
  // Red is 11 / 4 → 2, plus 180; green takes the first channel and blue stays 0 although the
  // second channel is now 2.
  EXPECT_EQ(widget.dayCount()->palette().color(QPalette::WindowText), QColor(182, 11, 0));
  EXPECT_EQ(widget.heading()->palette().color(QPalette::WindowText), QColor(203, 2, 11));
}

// The tick compares calendar days rather than counting elapsed hours, so it also catches a day
// that began while the computer slept.
TEST_F(ExamWindowsTest, ANewDayCountsDownAndRenewsTheWallpaperWithoutARestart) {
  settings("fcountdownwindow=1\r\n");
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  Tform101& widget = *w.widget();
  EXPECT_EQ(widget.session().datenum(), 101);
  const int made = w.wallpapersMade();
  // 07:30 becomes 08:30 on the same date.
  setNow(now().addSecs(3600));
  widget.dayTick();
  EXPECT_EQ(w.wallpapersMade(), made);                  // same day: nothing
  setNow(QDateTime(QDate(2026, 3, 6), QTime(0, 0, 30)));  // past midnight, or woken from sleep
  widget.dayTick();
  EXPECT_EQ(widget.session().datenum(), 100);
  EXPECT_EQ(widget.dayCount()->text(), " 100 ");
  w.waitForWallpaper();
  EXPECT_EQ(w.wallpapersMade(), made + 1);
}

// The target moves to the next year only on the day after the exam. On the exam day itself the
// count stays at 0, even in the evening when the target's midnight has long passed.
TEST_F(ExamWindowsTest, TheDayAfterTheExamCountsToNextYear) {
  settings(
      "fcountdownwindow=1\r\nfautowallpaper=0\r\nexamyear=2026\r\nexammon=6\r\nexamday=15\r\n"
      "fsec=1\r\n");
  setNow(QDateTime(QDate(2026, 6, 14), QTime(10, 0, 0)));
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  EXPECT_EQ(widget.session().datenum(), 0);
  // At 10:00 on the eve there are 14 hours left to midnight, less than a whole day, so the day
  // count is 0 and the clock shows the rest.
  EXPECT_EQ(widget.clock()->text(), "14:00:00");
  setNow(QDateTime(QDate(2026, 6, 15), QTime(18, 0, 0)));
  widget.refresh();
  EXPECT_EQ(widget.session().datenum(), 0);
  setNow(QDateTime(QDate(2026, 6, 16), QTime(8, 0, 0)));
  widget.refresh();
  EXPECT_EQ(widget.session().settings().examyear, 2027);
  // From 16 June 2026 to 15 June 2027 are 364 days; the 8 hours already gone leave 363 whole ones.
  EXPECT_EQ(widget.session().datenum(), 363);
}

TEST_F(ExamWindowsTest, IdleTimeShowsTheShowAndAClickBringsTheWidgetBack) {
  settings("fcountdownwindow=1\r\nwaittime=5\r\nfautowallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  // The ticks below are called by hand, so the check must be running first for its later stop to
  // mean anything.
  ASSERT_TRUE(widget.idleCheckRunning());
  desk.idleMs = 4 * 60'000;
  widget.idleCheckTick();
  EXPECT_TRUE(widget.isVisible());
  // A video or slide show of another program holds the screen: the class watches it.
  desk.idleMs = 50 * 60'000;
  desk.screenHeld = true;
  widget.idleCheckTick();
  // The show is made only when needed, so it may not exist yet; a hidden one counts as well.
  EXPECT_TRUE(w.show() == nullptr || !w.show()->isVisible());
  EXPECT_TRUE(widget.isVisible());
  EXPECT_TRUE(widget.idleCheckRunning());
  // The bar's countdown switch off: no check at all.
  bar.fcountdown = false;
  widget.idleCheckTick();
  EXPECT_FALSE(widget.idleCheckRunning());
  bar.fcountdown = true;
  // Starting the check again forgets the hold seen above. If it were kept, the wait would run from
  // the end of that hold and the tick below could not start the show at once.
  widget.startIdleCheckIfWanted();
  desk.screenHeld = false;
  // One millisecond over the five minutes of waittime, since an idle time equal to the limit is
  // not enough.
  desk.idleMs = 5 * 60'000 + 1;
  widget.idleCheckTick();
  ASSERT_NE(w.show(), nullptr);
  EXPECT_TRUE(w.show()->isVisible());
  EXPECT_FALSE(widget.isVisible());
  EXPECT_FALSE(widget.idleCheckRunning());
  // No synthetic click: nothing was clicked on whatever window lay under the pointer.
  for (const std::string& call : desk.calls) EXPECT_NE(call, "leftClick");
  w.barClicked();
  EXPECT_FALSE(w.show()->isVisible());
  EXPECT_TRUE(widget.isVisible());
  // The check stopped when the show opened, so closing the show has to start it again, or the show
  // would appear only once.
  EXPECT_TRUE(widget.idleCheckRunning());
}

// The place is held to the screen both when it is read from the settings and while the widget is
// dragged.
TEST_F(ExamWindowsTest, WidgetStaysOnTheScreen) {
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\nleft=5000\r\ntop=-300\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(screen.contains(widget.frameGeometry())) << widget.x() << "," << widget.y();
  // Dragged beyond the bottom right corner, it stops at the edge.
  const QPoint inside(widget.width() / 2, widget.height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, inside, widget.mapToGlobal(inside), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The events go to the heading, not to the widget: dragging by a child has to move the whole
  // window. The press comes first because it marks where the drag began.
  QApplication::sendEvent(widget.heading(), &press);
  const QPoint far = widget.mapToGlobal(inside) + QPoint(4000, 4000);
  QMouseEvent move(QEvent::MouseMove, inside, far, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget.heading(), &move);
  // QRect::right() is left + width - 1, so the first pixel outside the screen is right() + 1; the
  // same goes for bottom().
  EXPECT_EQ(widget.x() + widget.width(), screen.right() + 1);
  EXPECT_EQ(widget.y() + widget.height(), screen.bottom() + 1);
}

TEST_F(ExamWindowsTest, WithoutAStoredPlaceTheWidgetFirstAppearsAtTheTopRightClearOfTheBar) {
  const session::Box free = session::primaryFreeBox();
  QWidget bar(nullptr, Qt::FramelessWindowHint);  // a bar docked at the top right corner
  // The bar is registered and shown before startUp(), because the first place is chosen when the
  // widget appears.
  session::keepFirstPlacesClear(&bar);
  bar.setGeometry(free.left + free.width - 200, free.top, 200, 40);
  bar.show();
  settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
  auto& w = start();
  w.startUp();
  Tform101& widget = *w.widget();
  EXPECT_FALSE(widget.frameGeometry().intersects(bar.frameGeometry()));
  // The widget keeps its place at the right edge with the usual margin and gives way to the bar
  // downwards, not to the left.
  EXPECT_EQ(widget.frameGeometry().right() + 1,
            free.left + free.width - session::kFirstPlaceMargin);
  EXPECT_GT(widget.y(), bar.frameGeometry().bottom());  // right under the bar, not the middle
  EXPECT_LT(widget.y(), free.top + free.height / 3);
}

TEST_F(ExamWindowsTest, ClosingWritesThePlaceAndGivesTheOwnWallpaperBack) {
  TempDir home;
  writeBytes(home / "beach.jpg", "x");
  // Set before the start, so that the program finds this picture on the desktop and can remember
  // it with its style before putting its own there.
  desk.wallpaper = platform::Wallpaper{utf8(home / "beach.jpg"), "10", "0"};
  settings("fcountdownwindow=1\r\n");
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  // Makes sure the countdown did replace the picture; otherwise the path compared after closing
  // would prove nothing.
  ASSERT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
  Tform101& widget = *w.widget();
  widget.move(40, 50);
  widget.action("关闭")->trigger();
  EXPECT_FALSE(widget.isVisible());
  EXPECT_EQ(desk.wallpaper.path, utf8(home / "beach.jpg"));
  EXPECT_EQ(desk.wallpaper.style, "10");
  // No timer puts the countdown back over it.
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  const std::string ini = readBytes(dir / "countdown.ini");
  EXPECT_NE(ini.find("left=40\r\n"), std::string::npos);
  EXPECT_NE(ini.find("top=50\r\n"), std::string::npos);
}

TEST_F(ExamWindowsTest, AWallpaperThatCannotBeWrittenIsNeitherSetNorReportedTwice) {
  settings("fcountdownwindow=1\r\n");
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  ASSERT_TRUE(prompts.messages.empty());
  // The picture cannot be written: nothing is set, one message however often it is tried.
  std::filesystem::remove(dir / "wallpaper1.bmp");
  // A folder under the picture's name makes the write fail on any system, without touching access
  // rights.
  std::filesystem::create_directories(dir / "wallpaper1.bmp");
  // Emptied so that a path found afterwards could come only from the two failed attempts.
  desk.wallpaper = platform::Wallpaper{};
  w.makeWallpaper();
  w.waitForWallpaper();
  w.makeWallpaper();
  w.waitForWallpaper();
  EXPECT_EQ(prompts.messages.size(), 1u);
  EXPECT_TRUE(prompts.messages[0].startsWith("无法设置桌面壁纸"));
  EXPECT_TRUE(desk.wallpaper.path.empty());
  // The rest works on.
  EXPECT_TRUE(w.widget()->isVisible());
}

// The state a run leaves when it ends without its closing steps (a crash, a kill, a power cut):
// the countdown on the desktop, the teacher's picture remembered in the data folder.
class LeftWallpaperTest : public ExamWindowsTest {
 protected:
  // Runs one whole session and drops its windows without closeDown(). The simulated desktop
  // outlives them, so each test begins with the countdown still on it and the teacher's picture
  // known only from the data folder.
  void SetUp() override {
    writeBytes(home / "beach.jpg", "beach");
    desk.wallpaper = platform::Wallpaper{utf8(home / "beach.jpg"), "10", "1"};
    auto& w = start();
    w.startUp();
    w.waitForWallpaper();
    ASSERT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
    windows.reset();  // killed: no closing steps
    // Forgets the calls of the ended run, so that a test looking for an empty list sees only its
    // own.
    desk.calls.clear();
  }
  // countdown.ini keeps what the run remembered.
  void addSetting(const std::string& line) {
    // The line is put at the end as it is, so it must bring its own \r\n, and it has to be added
    // before start() for the next run to read it.
    writeBytes(dir / "countdown.ini", readBytes(dir / "countdown.ini") + line);
  }
  // Style and tile are compared as well as the path: the picture alone, laid out differently,
  // would not be the teacher's desktop again.
  void expectTeachersOwn() {
    EXPECT_EQ(desk.wallpaper.path, utf8(home / "beach.jpg"));
    EXPECT_EQ(desk.wallpaper.style, "10");
    EXPECT_EQ(desk.wallpaper.tile, "1");
  }
  TempDir home;
};

TEST_F(LeftWallpaperTest, AStartWithTheCountdownOffGivesTheTeachersWallpaperBack) {
  bar.fcountdown = false;
  auto& w = start();
  w.startUpWithCountdownOff();
  expectTeachersOwn();
  EXPECT_EQ(w.widget(), nullptr);
  // A desktop that shows a picture of the teacher's already is left alone.
  desk.calls.clear();
  writeBytes(home / "hills.jpg", "hills");
  // The teacher has picked another picture since. Giving beach.jpg back now would undo that
  // choice, so the start may not call the desktop at all.
  desk.wallpaper = platform::Wallpaper{utf8(home / "hills.jpg"), "2", "0"};
  start().startUpWithCountdownOff();
  EXPECT_TRUE(desk.calls.empty());
}

TEST_F(LeftWallpaperTest, AStartWithTheEmbeddingOffGivesItBackToo) {
  addSetting("fautowallpaper=0\r\n");
  start().startUp();
  expectTeachersOwn();
}

// Giving the picture back must not depend on closing the widget, which is never shown here.
TEST_F(LeftWallpaperTest, QuittingWithTheWidgetHiddenGivesItBackAndEndsTheRenewal) {
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  ASSERT_FALSE(w.widget()->isVisible());
  ASSERT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
  w.closeDown();
  expectTeachersOwn();
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  // Nothing puts the countdown back while the program ends.
  desk.calls.clear();
  // After closeDown() both ways of making a wallpaper do nothing, and a second closeDown() does
  // not restore again.
  w.makeWallpaper();
  w.renewWallpaperIfEmbedded();
  w.waitForWallpaper();
  w.closeDown();
  EXPECT_TRUE(desk.calls.empty());
}

TEST_F(LeftWallpaperTest, RestoringFromTheBarWorksWithoutTheWidgetAndStopsTheRenewal) {
  auto& w = start();
  w.restoreWallpaperFromBar();
  expectTeachersOwn();
  EXPECT_EQ(w.widget(), nullptr);

  // The restore above came before any start-up and does not keep this one from embedding the
  // countdown.
  w.startUp();
  w.waitForWallpaper();
  ASSERT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
  w.restoreWallpaperFromBar();
  expectTeachersOwn();
  EXPECT_TRUE(w.renewalPaused());
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  // Neither a slogan chosen by hand nor the show's closing brings the countdown back.
  w.widget()->nextSlogan();
  w.showClosed();
  w.waitForWallpaper();
  expectTeachersOwn();
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  // "更换壁纸": the teacher asks for it again.
  w.changeWallpaperFromBar();
  w.waitForWallpaper();
  EXPECT_EQ(desk.wallpaper.path, utf8(dir / "wallpaper1.bmp"));
  EXPECT_FALSE(w.renewalPaused());
  EXPECT_TRUE(w.wallpaperTimer().isActive());
}

TEST_F(LeftWallpaperTest, APictureStillBeingComposedIsNotSetOverTheTeachersOwn) {
  auto& w = start();
  w.startUp();  // composing on the worker
  // Called without waiting for the worker, so the restore overtakes the picture. The wait below
  // then lets the late result arrive, which has to be dropped.
  w.restoreWallpaperFromBar();
  w.waitForWallpaper();
  expectTeachersOwn();
}

TEST_F(LeftWallpaperTest, SwitchingTheCountdownOffClosesItAndGivesTheWallpaperBack) {
  addSetting("fcountdownwindow=1\r\n");
  auto& w = start();
  w.startUp();
  w.waitForWallpaper();
  ASSERT_TRUE(w.widget()->isVisible());
  ASSERT_TRUE(w.widget()->idleCheckRunning());
  // The switch is turned before the call, since the widget's own checks read it too.
  bar.fcountdown = false;
  w.countdownSwitchedOff();
  expectTeachersOwn();
  EXPECT_FALSE(w.widget()->isVisible());
  EXPECT_FALSE(w.widget()->idleCheckRunning());
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  // A show that closes late normally sets the idle check going again; with the countdown off it
  // must start neither that nor the wallpaper timer.
  w.showClosed();
  EXPECT_FALSE(w.wallpaperTimer().isActive());
  EXPECT_FALSE(w.widget()->idleCheckRunning());
}

}  // namespace

namespace {

// The widget steps aside while the pointer's canvas is up and comes back where it was; a widget
// made and shown while the pointer is up waits for it to end.
TEST_F(ExamWindowsTest, TheWidgetStepsAsideWhileThePointerIsUp) {
  struct Case {
    const char* what;
    bool activeBeforeStartUp;
  };
  const Case cases[] = {{"shown, then the pointer", false}, {"shown while the pointer is up", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings("fcountdownwindow=1\r\nfautowallpaper=0\r\n");
    session::SessionState state;
    auto& w = start();
    w.stepAsideWhilePointer(state);  // before the widget exists, as at the program's start
    // In the second case the pointer is already up when startUp() wants to show the widget, so the
    // showing has to be put off rather than undone.
    if (c.activeBeforeStartUp) state.setPointerActive(true);
    w.startUp();
    Tform101& widget = *w.widget();
    QApplication::processEvents();
    if (!c.activeBeforeStartUp) {
      EXPECT_TRUE(widget.isVisible());
      state.setPointerActive(true);
    }
    // Taken in both cases while the pointer is up. A hidden widget keeps its position, which makes
    // the comparison below valid also for one that has not been shown yet.
    const QPoint at = widget.pos();
    EXPECT_FALSE(widget.isVisible());
    state.setPointerActive(false);
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.pos(), at);
    // Done while state is still alive, so the windows do not outlive the object they follow.
    windows.reset();
  }
}

}  // namespace
