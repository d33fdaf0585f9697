/*
 * Follows the board from settings to picture: buildScene() turns settings, inputs and colours into
 * texts and switches, arrangeScene() works out the rectangles and font sizes, and renderScene()
 * paints the image. Random draws are scripted, so that colours come out the same in every run.
 * Positions and pixels are checked against the layout of the same scene instead of fixed
 * coordinates where they depend on the fonts installed.
 */
#include "examcountdown/scene.h"

#include <gtest/gtest.h>

#include <deque>

#include "examcountdown/board.h"
#include "../common/gui_application.h"
#include "../common/scripted_random.h"

namespace {

using namespace examcountdown;

// Gives every draw its top value, which makes the randomly chosen colours predictable.
struct AlwaysLast : testing_util::ScriptedRandom {
  AlwaysLast() : ScriptedRandom(kTop) {}
};

// The common inputs of all the tests: a Thursday morning with every text filled in.
BoardInputs inputs(QSize screen) {
  // The application object must exist before any font is measured or drawn.
  testing_util::guiApplication();
  BoardInputs in;
  in.screen = screen;
  in.now = QDateTime(QDate(2026, 3, 5), QTime(7, 30, 0));
  // The day count is handed in ready-made; the scene does not work it out from the time above.
  in.datenum = 102;
  in.heading = "距中考仅有";
  in.slogan = "卧薪尝胆奋战百日瞄准重点高中；破釜沉舟吃苦三月当圆升学好梦。";
  in.schoolname = "星河中学";
  in.classname = "1703";
  in.lessonstr = "数学 语文 英语";
  return in;
}

// Pixels of `image` inside `r` that differ from `colour`.
int differing(const QImage& image, const QRect& r, QColor colour) {
  int n = 0;
  // QRect's bottom() and right() are the last row and column inside, hence <= in both loops.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (image.pixelColor(x, y) != colour) ++n;
    }
  }
  return n;
}

TEST(Board, TextsOfTheDayAndTheCountdown) {
  CountdownSettings s;
  s.startweek = 8;  // ISO week 10 is teaching week 3
  AlwaysLast random;
  const Scene sc = buildScene(s, inputs({1920, 1080}), BoardColours{}, random);
  EXPECT_EQ(sc.lessonText, " 今日课程：数学 语文 英语");
  EXPECT_EQ(sc.schoolLine, "星河中学1703班");
  EXPECT_EQ(sc.dateLine, "3月5日");
  EXPECT_EQ(sc.weekdayLine, "星期四");
  EXPECT_EQ(sc.weekLine, "第3周 ");
  EXPECT_EQ(sc.days, " 102 ");
  // The slogan is broken after its semicolon into two lines joined by a carriage return, and each
  // line is padded with three spaces before and two after.
  EXPECT_EQ(sc.slogan, "   卧薪尝胆奋战百日瞄准重点高中；  \r   破釜沉舟吃苦三月当圆升学好梦。  ");
  EXPECT_TRUE(sc.renewal.startsWith("壁纸更新时间："));
  EXPECT_TRUE(sc.renewal.endsWith("   "));
  EXPECT_EQ(sc.sloganPanelColor, QColor(255, 255, 255));  // 128 + 127 each
  // The lesson line takes the slogan colour (255, red) plus 15000: 15255 = 0x003B97.
  EXPECT_EQ(sc.lessonColor, QColor(0x97, 0x3B, 0x00));
}

// Each row changes the defaults through its function and then lists what should show. The setters
// capture nothing, which lets them convert to plain function pointers.
TEST(Board, SwitchesDecideWhatIsShown) {
  struct Case {
    const char* what;
    void (*set)(CountdownSettings&, BoardInputs&);
    bool countdown, slogan, lesson, card, dateLabel, clock, photo;
  };
  const Case cases[] = {
      {"defaults", [](CountdownSettings&, BoardInputs&) {}, true, true, true, true, false, true,
       true},
      {"floating widget shows the countdown",
       [](CountdownSettings& s, BoardInputs&) { s.fcountdownwindow = true; }, false, true, true,
       true, false, true, true},
      {"bar's countdown switch off",
       [](CountdownSettings&, BoardInputs& in) { in.barCountdownSwitch = false; }, false, true,
       true, true, false, true, true},
      {"no card: the small date label",
       [](CountdownSettings& s, BoardInputs&) { s.fzhouci = false; }, true, true, true, false, true,
       true, true},
      {"wallpaper never has the clock",
       [](CountdownSettings&, BoardInputs& in) { in.forWallpaper = true; }, true, true, true, true,
       false, false, true},
      {"everything off",
       [](CountdownSettings& s, BoardInputs&) {
         // The card has a switch of its own, fzhouci, which is left on here; that is why it is the
         // one part still expected. The photo goes because of the black screen.
         s.fdaojishi = s.fbiaoyu = s.fkecheng = s.fshijian = false;
         s.fblackscreen = true;
       },
       false, false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    // Settings and inputs start afresh, so one row's changes do not reach the next.
    CountdownSettings s;
    BoardInputs in = inputs({1920, 1080});
    c.set(s, in);
    AlwaysLast random;
    const Scene sc = buildScene(s, in, BoardColours{}, random);
    EXPECT_EQ(sc.countdownShown, c.countdown) << c.what;
    EXPECT_EQ(sc.sloganShown, c.slogan) << c.what;
    EXPECT_EQ(sc.lessonShown, c.lesson) << c.what;
    EXPECT_EQ(sc.cardShown, c.card) << c.what;
    EXPECT_EQ(sc.dateLabelShown, c.dateLabel) << c.what;
    EXPECT_EQ(sc.clockShown, c.clock) << c.what;
    EXPECT_EQ(sc.photoShown, c.photo) << c.what;
  }
}

TEST(Scene, SloganFitsBetweenTheMargins) {
  CountdownSettings s;
  AlwaysLast random;
  const Scene sc = buildScene(s, inputs({1920, 1080}), BoardColours{}, random);
  const SceneLayout l = arrangeScene(sc);
  // A tenth of the width is left free on each side: 1920 - 2 × 192 = 1536.
  EXPECT_EQ(l.sloganAvailable, 1536);
  EXPECT_EQ(l.sloganPanel.left(), 192);
  EXPECT_EQ(l.sloganLabel.width(), 1536 + 20);
  const QSize text = textBlockSize(sc.slogan, atPoints(sc.sloganFont, l.sloganPoints));
  EXPECT_LE(text.width(), 1536);
  // The size found must be the largest that fits, so one point more has to be too wide. At 201
  // points the search has reached its upper limit and this need not hold.
  if (l.sloganPoints < 201) {
    EXPECT_GT(textBlockSize(sc.slogan, atPoints(sc.sloganFont, l.sloganPoints + 1)).width(), 1536);
  }
  EXPECT_GE(l.sloganPoints, 11);
  EXPECT_LE(l.sloganPanel.bottom(), 1079);
  // The countdown block stands 80 pixels from the right edge.
  EXPECT_EQ(l.panel.right() + 1, 1920 - 80);
  EXPECT_EQ(l.heading.left(), l.panel.left());
  EXPECT_GT(l.panel.top(), l.heading.bottom());
  EXPECT_EQ(l.heading.top(), l.card.bottom() + 1 + 20);
}

TEST(Scene, RenderedAtTheScreensSizeWithItsParts) {
  CountdownSettings s;
  // A black screen and no random back colour give the pixel counts below a known ground to compare
  // with.
  s.fblackscreen = true;
  s.frandombackcolor = false;
  AlwaysLast random;
  for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
    const Scene sc = buildScene(s, inputs(screen), BoardColours{}, random);
    const QImage image = renderScene(sc);
    ASSERT_EQ(image.size(), screen);
    const SceneLayout l = arrangeScene(sc);
    EXPECT_EQ(image.pixelColor(5, screen.height() / 2), QColor(Qt::black));  // black background
    EXPECT_GT(differing(image, l.sloganLabel, Qt::black), 1000);
    // The day digits are counted against this light blue and not against black as the other parts
    // are.
    EXPECT_GT(differing(image, l.days, QColor(135, 206, 235)), 100);
    EXPECT_GT(differing(image, l.card, Qt::black), l.card.width() * l.card.height() / 2);
    EXPECT_GT(differing(image, l.lesson, Qt::black), 100);
  }
}

TEST(Scene, FloatingWidgetLeavesTheCountdownOffThePicture) {
  CountdownSettings s;
  s.fblackscreen = true;
  s.frandombackcolor = false;
  s.fcountdownwindow = true;
  AlwaysLast random;
  const Scene sc = buildScene(s, inputs({1920, 1080}), BoardColours{}, random);
  const QImage image = renderScene(sc);
  const SceneLayout l = arrangeScene(sc);
  // The layout still tells where the countdown would stand, and nothing may have been painted
  // there.
  EXPECT_EQ(differing(image, l.panel, Qt::black), 0);
}

TEST(Scene, PhotoFillsItsPlace) {
  CountdownSettings s;
  // Switched off so that these parts do not cover the two points sampled below.
  s.fbiaoyu = s.fkecheng = s.fdaojishi = s.fzhouci = false;
  AlwaysLast random;
  Scene sc = buildScene(s, inputs({800, 600}), BoardColours{}, random);
  sc.photo = QImage(600, 600, QImage::Format_RGB32);
  sc.photo.fill(Qt::green);
  // A 600 pixel square centred on an 800 pixel wide screen leaves 100 at each side: x = 400 falls
  // on the photo, x = 50 on the black beside it.
  sc.photoRect = QRect(100, 0, 600, 600);
  const QImage image = renderScene(sc);
  EXPECT_EQ(image.pixelColor(400, 300), QColor(Qt::green));
  EXPECT_EQ(image.pixelColor(50, 300), QColor(Qt::black));
}

}  // namespace
