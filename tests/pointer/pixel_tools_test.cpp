// The pens that set pixels, the erasers, the fills, the text and the marks, driven through the
// canvas as the window drives it: one table of gestures with the pixels each leaves and the
// history steps it takes (each undone and redone), then the rules that need a closer look.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <functional>
#include <vector>

#include "canvas_fixture.h"
#include "pointer/board_pages.h"
#include "pointer/fills.h"
#include "pointer/free_pens.h"
#include "pointer/picture_before.h"
#include "pointer/text_and_marks.h"
#include "pointer/tool.h"
#include "../common/gui_application.h"
#include "../common/scripted_random.h"

using namespace pointer_test;
using pointer::LineStyle;
using pointer::MixMode;

namespace {

constexpr QRgb kBlackRgb = 0x000000;
constexpr QRgb kGreenRgb = 0x00FF00;
constexpr QRgb kInk = 0xFF000000;  // in a case: any colour but white
constexpr QRgb kTickGreen = 0x00A000;
constexpr QRgb kCrossRed = 0xDC0000;

// Text needs the GUI side of Qt (fonts).
using testing_util::guiApplication;

using FixedRandom = testing_util::ScriptedRandom;

// White, with a black band across rows 200..239 and a green left half above it.
QImage patterned() {
  QImage img = whitePicture();
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (y >= 200 && y < 240) img.setPixel(x, y, qRgb(0, 0, 0));
      else if (x < 150) img.setPixel(x, y, qRgb(0, 255, 0));
    }
  }
  return img;
}

struct ToolCase {
  const char* name;
  int code;
  std::vector<QPoint> path;  // press at the first point, moves through all, release at the last
  std::vector<std::pair<QPoint, QRgb>> pixels;  // afterwards; kInk: anything but white
  int steps = 1;  // history steps the gesture takes
  std::function<void(Canvas&)> setup = {};  // what lies under the gesture, the pen
  bool patternedCapture = false;
};

// Points every `step` pixels from a to b, both included.
std::vector<QPoint> line(QPoint a, QPoint b, int step = 4) {
  std::vector<QPoint> out;
  const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
  const int n = std::max(1, int(len / step));
  for (int i = 0; i <= n; ++i) out.push_back(a + (b - a) * i / n);
  return out;
}

void redBox(Canvas& c) { c.drag(33, {50, 50}, {350, 190}); }

// A red rectangle outline round (100, 100)–(300, 200), then a blue pen.
void redOutlineBluePen(Canvas& c) {
  c.drag(3, {100, 100}, {300, 200});
  c.pen.linecolor = 0xFF0000;  // blue
}

void perform(Canvas& c, int code, const std::vector<QPoint>& path) {
  c.model.setTool(code);
  c.model.press(path.front(), c.pen);
  for (size_t i = 1; i < path.size(); ++i) c.model.move(path[i], c.pen);
  c.model.release(path.back(), c.pen);
}

std::vector<ToolCase> toolCases() {
  return {
      {"speed pen slow", 1006, line({60, 100}, {340, 100}, 2),
       {{{200, 100}, kRedRgb}, {{200, 104}, kRedRgb}, {{200, 107}, kWhiteRgb}}, 1,
       [](Canvas& c) { c.pen.linewidth = 8; }},
      {"speed pen fast", 1006, line({60, 100}, {340, 100}, 40),
       {{{200, 100}, kRedRgb}, {{200, 104}, kWhiteRgb}}, 1, [](Canvas& c) { c.pen.linewidth = 8; }},
      {"colour-changing line", 1001, line({60, 100}, {340, 100}, 5),
       {{{200, 100}, kInk}, {{200, 99}, kInk}, {{200, 102}, kInk}, {{200, 110}, kWhiteRgb}}},
      {"highlighter 1 over white and black", 1002, line({60, 210}, {340, 190}, 6),
       {{{300, 195}, kRedRgb}, {{250, 190}, kRedRgb}, {{100, 205}, kBlackRgb}, {{200, 180}, kWhiteRgb}},
       1, {}, true},
      {"highlighter 2 averages", 1003, line({160, 100}, {340, 100}, 6),
       {{{250, 100}, 0xFF7F7F}, {{250, 94}, 0xFF7F7F}, {{250, 120}, kWhiteRgb}}},
      {"box eraser", 6, line({100, 100}, {200, 150}, 10),
       {{{150, 120}, kWhiteRgb}, {{100, 100}, kWhiteRgb}, {{200, 150}, kWhiteRgb}, {{210, 120}, kRedRgb},
        {{150, 160}, kRedRgb}},
       1, redBox},
      {"box blanking takes the colour inside its press corner", 60, line({100, 150}, {200, 250}, 10),
       {{{102, 152}, kGreenRgb}, {{180, 220}, kGreenRgb}, {{180, 260}, kWhiteRgb}, {{210, 220}, kBlackRgb}},
       1, {}, true},
      {"smear spreads the colour under the press", 61, line({100, 100}, {300, 100}, 6),
       {{{300, 100}, kGreenRgb}, {{250, 107}, kGreenRgb}, {{250, 112}, kWhiteRgb}}, 1,
       [](Canvas& c) { c.pen.linewidth = 4; }, true},
      {"small eraser", 66, line({100, 120}, {300, 120}, 3),
       {{{200, 120}, kWhiteRgb}, {{200, 110}, kWhiteRgb}, {{200, 131}, kRedRgb}, {{200, 108}, kRedRgb}},
       1, [](Canvas& c) {
         redBox(c);
         c.pen.linewidth = 4;
       }},
      {"small eraser pressed without moving", 66, {{200, 120}}, {{{200, 120}, kRedRgb}}, 0, redBox},
      {"seed fill inside an outline", 116, {{150, 130}},
       {{{150, 130}, 0x0000FF}, {{290, 190}, 0x0000FF}, {{100, 150}, kRedRgb}, {{50, 50}, kWhiteRgb}}, 1,
       redOutlineBluePen},
      {"seed fill on the pen colour", 116, {{100, 150}}, {{{100, 150}, kRedRgb}, {{150, 130}, kWhiteRgb}}, 0,
       [](Canvas& c) { c.drag(3, {100, 100}, {300, 200}); }},
      {"border fill up to the pen colour", 1161, {{150, 130}},
       {{{150, 130}, kRedRgb}, {{290, 190}, kRedRgb}, {{50, 50}, kWhiteRgb}, {{310, 150}, kWhiteRgb}}, 1,
       [](Canvas& c) { c.drag(3, {100, 100}, {300, 200}); }},
      {"border fill clicked on its border", 1161, {{100, 150}}, {{{150, 130}, kWhiteRgb}}, 0,
       [](Canvas& c) { c.drag(3, {100, 100}, {300, 200}); }},
      {"border fill at the corner of the screen", 1161, {{399, 299}}, {{{1, 1}, kRedRgb}, {{399, 299}, kRedRgb}}},
      {"eyedropper", 117, {{150, 150}, {160, 160}}, {{{160, 160}, kWhiteRgb}}, 0},
      {"tick", 7, {{200, 150}, {260, 150}},
       {{{195, 164}, kTickGreen}, {{218, 135}, kTickGreen}, {{200, 130}, kWhiteRgb}, {{260, 150}, kWhiteRgb},
        {{200, 178}, kWhiteRgb}}},
      {"cross", 8, {{200, 150}},
       {{{200, 150}, kCrossRed}, {{185, 135}, kCrossRed}, {{215, 165}, kCrossRed}, {{200, 135}, kWhiteRgb}}},
      {"text box opened, nothing written yet", 5, {{200, 150}}, {{{200, 150}, kWhiteRgb}}, 0},
  };
}

}  // namespace

TEST(PixelTools, EachToolLeavesItsPixelsAndTakesItsHistoryStepsWhichUndoAndRedoReplace) {
  guiApplication();
  for (const ToolCase& k : toolCases()) {
    Canvas c(k.patternedCapture ? patterned() : whitePicture());
    FixedRandom random(0);
    c.model.setRandom(&random);
    if (k.setup) k.setup(c);
    const QImage before = c.model.picture().copy();
    const int steps = c.history.ncancel();
    perform(c, k.code, k.path);
    for (const auto& [p, want] : k.pixels) {
      const QRgb got = c.at(p.x(), p.y());
      if (want == kInk) EXPECT_NE(got, kWhiteRgb) << k.name << " at " << p.x() << "," << p.y();
      else EXPECT_EQ(got, want) << k.name << " at " << p.x() << "," << p.y() << " got " << std::hex << got;
    }
    EXPECT_EQ(c.history.ncancel() - steps, k.steps) << k.name;
    if (k.steps == 0) {
      EXPECT_EQ(c.model.picture(), before) << k.name;
      continue;
    }
    const QImage after = c.model.picture().copy();
    c.model.undo();
    EXPECT_EQ(c.model.picture(), before) << k.name << " undone";
    c.model.redo();
    EXPECT_EQ(c.model.picture(), after) << k.name << " redone";
  }
}

TEST(SpeedPen, WidthFollowsTheLengthOfEachMove) {
  struct Case {
    int width, move, want;
  } cases[] = {
      {8, 2, 9},    // slow: 6 − ((2 − 6 − 4) div 2)·2 = 14, clamped to 9; 8 + 0 + 1
      {8, 40, 4},   // fast: clamped to round(0.2·6) = 1; 8 + (1 − 8) div 2 − 1
      {8, 8, 8},    // t = 6 − ((8 − 10) div 2)·2 = 8: unchanged
      {1, 0, 2},    // v = 1: the thinnest pen still thickens when slow
      {1, 100, 1},  // and never goes below one pixel
      {500, 0, 441},  // t = 383 of at most 563: 500 + (383 − 500) div 2 − 1
  };
  for (const auto& k : cases) {
    EXPECT_EQ(pointer::speedPenWidth(k.width, k.move), k.want) << k.width << " " << k.move;
  }
}

TEST(ColourChangingLine, StartsFromTheProgramsGeneratorReseededAtEveryPress) {
  Canvas c;
  FixedRandom random(0);  // every draw 0: black, steps −3, −4, −3
  c.model.setRandom(&random);
  perform(c, 1001, line({100, 100}, {300, 100}, 20));
  EXPECT_EQ(random.reseeds, 1);
  EXPECT_EQ(c.at(100, 100), kBlackRgb);  // the first shade, where the stroke began
  // The channels climb back from 0 one step a pixel: red and green reach (k, k) at k pixels on.
  EXPECT_EQ(qRed(c.model.picture().pixel(110, 100)), 10);
  EXPECT_EQ(qGreen(c.model.picture().pixel(110, 100)), 10);
  perform(c, 1001, line({100, 200}, {300, 200}, 20));
  EXPECT_EQ(random.reseeds, 2);
}

TEST(Highlighters, BlendWithThePictureBeforeTheStrokeSoOneStrokeNeverDarkensTwice) {
  QImage grey = whitePicture();
  grey.fill(qRgb(128, 128, 128));
  for (int code : {1002, 1003}) {
    Canvas c(grey);
    c.pen.linecolor = common::makeColor(255, 255, 128);
    // Back and forth over the same spot in one stroke.
    std::vector<QPoint> path = line({100, 150}, {300, 150}, 5);
    for (QPoint p : line({300, 150}, {100, 150}, 5)) path.push_back(p);
    perform(c, code, path);
    const QRgb once = code == 1002 ? qRgb(128, 128, 64) : qRgb(191, 191, 128);
    EXPECT_EQ(c.model.picture().pixel(200, 150) & 0xFFFFFF, once & 0xFFFFFF) << code;
    // A second stroke blends with the first.
    perform(c, code, line({100, 150}, {300, 150}, 5));
    EXPECT_NE(c.model.picture().pixel(200, 150) & 0xFFFFFF, once & 0xFFFFFF) << code;
  }
}

TEST(Highlighters, WideBandsAtTheEdgesAndMovesOutsideThePictureStayInside) {
  for (int code : {1002, 1003, 1001, 61, 66}) {
    Canvas c;
    c.pen.linewidth = 40;  // a highlighter band of 160 pixels
    const std::vector<QPoint> path = {{2, 2}, {200, 1}, {399, 299}, {-60, 400}, {500, -80}, {1, 298}};
    c.model.setTool(code);
    c.model.press(path.front(), c.pen);
    for (size_t i = 1; i < path.size(); ++i) {
      const QRect r = c.model.move(path[i], c.pen);
      EXPECT_TRUE(c.model.picture().rect().contains(r) || r.isEmpty()) << code << " move " << i;
    }
    c.model.release(path.back(), c.pen);
    EXPECT_EQ(c.model.picture().size(), QSize(400, 300)) << code;
    EXPECT_EQ(c.history.ncancel(), 2) << code;  // the shown picture, clear all, this stroke
  }
}

TEST(PictureBefore, KeepsOnlyTheTilesTouchedAndGivesThemBack) {
  QImage pic = patterned();
  pointer::PictureBefore before;
  before.start(pic.size());
  const QImage original = pic.copy();
  const QRect r(130, 190, 40, 30);  // across four tiles
  before.keep(pic, r);
  EXPECT_LE(before.keptBytes(), size_t(4 * 64 * 64 * 4));
  pic.fill(Qt::blue);
  EXPECT_EQ(before.pixel(pic, 140, 200) & 0xFFFFFF, 0u);  // black band, as it was
  EXPECT_EQ(before.copy(pic, r), original.copy(r));
  before.restore(pic, r.adjusted(0, 0, 500, 500));  // clipped to the picture
  EXPECT_EQ(pic.copy(r), original.copy(r));
  EXPECT_EQ(pic.pixel(10, 10) & 0xFFFFFF, 0x0000FFu);  // never kept: stays as drawn
}

TEST(Erasers, BoxEraserShowsAGreyBandAndTheBoxSizeAndLeavesThePictureAloneUntilRelease) {
  Canvas c;
  redBox(c);
  const QImage before = c.model.picture().copy();
  c.model.setTool(6);
  c.model.press({100, 80}, c.pen);
  c.model.move({200, 180}, c.pen);
  EXPECT_EQ(c.model.picture(), before);
  const auto hint = c.model.hint(c.pen);
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->text, QString("宽：100  高：100"));
  QImage shown = before.copy();
  {
    QPainter p(&shown);
    c.model.paintPreview(p, c.pen);
  }
  EXPECT_NE(shown, before);
  c.model.release({200, 180}, c.pen);
  EXPECT_EQ(c.at(150, 130), kWhiteRgb);
}

namespace {

// The fill as the plainest breadth-first search would do it, with a mark per pixel: what the
// span fill must paint, pixel for pixel.
QImage referenceFill(QImage img, QPoint seed, QRgb fill, int tolerance, bool toBorder) {
  const QRgb clicked = img.pixel(seed) & 0xFFFFFF;
  auto open = [&](QRgb c) {
    return toBorder ? !pointer::withinTolerance(c, fill, tolerance)
                    : pointer::withinTolerance(c, clicked, tolerance);
  };
  std::vector<char> seen(static_cast<size_t>(img.width() * img.height()), 0);
  std::vector<QPoint> queue{seed};
  seen[static_cast<size_t>(seed.y() * img.width() + seed.x())] = 1;
  for (size_t i = 0; i < queue.size(); ++i) {
    for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
      const QPoint n = queue[i] + d;
      if (!img.rect().contains(n)) continue;
      char& mark = seen[static_cast<size_t>(n.y() * img.width() + n.x())];
      if (mark || !open(img.pixel(n))) continue;
      mark = 1;
      queue.push_back(n);
    }
  }
  for (const QPoint p : queue) img.setPixel(p, fill | 0xFF000000u);
  return img;
}

int countColour(const QImage& img, QRgb c) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}


// Pixels of `area` that do not have colour `c`.
int missing(const QImage& img, QRect area, QRgb c) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != (c & 0xFFFFFF);
  return n;
}

// A picture with `noise` added to every channel of `base` (seeded, so the same every run).
QImage noisy(QSize size, QColor base, int noise, unsigned seed) {
  QImage img(size, QImage::Format_RGB32);
  unsigned state = seed;
  auto next = [&] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(2 * noise + 1)) - noise;
  };
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      img.setPixel(x, y, qRgb(std::clamp(base.red() + next(), 0, 255), std::clamp(base.green() + next(), 0, 255),
                              std::clamp(base.blue() + next(), 0, 255)));
  return img;
}

QImage gradient(QSize size, QColor top, QColor bottom) {
  QImage img(size, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(img.rect(), g);
  return img;
}

}  // namespace

TEST(SeedFill, FillsTheWholeConnectedAreaHoweverLarge) {
  // The 600 × 600 rectangle a teacher draws on a white page: filled to its outline, nothing
  // outside.
  QImage page = whitePicture(1920, 1080);
  {
    QPainter p(&page);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(600, 200, 600, 600);
  }
  const QRect inside(602, 202, 597, 597);
  const int whiteBefore = countColour(page, qRgb(255, 255, 255));
  EXPECT_EQ(pointer::seedFill(page, {900, 500}, qRgb(0, 0, 255)), inside);
  EXPECT_EQ(missing(page, inside, qRgb(0, 0, 255)), 0);
  EXPECT_EQ(countColour(page, qRgb(255, 255, 255)), whiteBefore - inside.width() * inside.height());

  // A whole white 4K screen, for both fills.
  for (const bool border : {false, true}) {
    QImage screen = whitePicture(3840, 2160);
    const QRect r = border ? pointer::borderFill(screen, {1920, 1080}, qRgb(0, 0, 255))
                           : pointer::seedFill(screen, {1920, 1080}, qRgb(0, 0, 255));
    EXPECT_EQ(r, screen.rect()) << border;
    EXPECT_EQ(countColour(screen, qRgb(0, 0, 255)), 3840 * 2160) << border;
  }
}

// The span fill against the plain one, on areas that make a span fill work hard: a winding
// corridor (every span leads back up and down), a comb, speckled noise at several
// tolerances, and an ink that still looks like the area (some of the area already has it).
TEST(SeedFill, PaintsExactlyTheConnectedAreaOnAwkwardShapes) {
  QImage corridor = whitePicture(401, 301);
  for (int x = 4; x < 400; x += 4)
    for (int y = 0; y < 301; ++y)
      if ((x / 4) % 2 ? y < 299 : y > 1) corridor.setPixel(x, y, qRgb(0, 0, 0));
  QImage comb = whitePicture(300, 200);
  for (int x = 2; x < 300; x += 3)
    for (int y = 0; y < 190; ++y) comb.setPixel(x, y, qRgb(0, 0, 0));
  QImage speckled = noisy({300, 200}, QColor(120, 120, 120), 60, 7);
  QImage inkInside = noisy({300, 200}, QColor(240, 240, 240), 10, 3);
  for (int y = 0; y < 200; y += 7)
    for (int x = 0; x < 300; x += 5) inkInside.setPixel(x, y, qRgb(245, 245, 245));
  struct Case {
    const char* name;
    const QImage& picture;
    QPoint seed;
    QRgb fill;
    int tolerance;
    bool border;
  };
  const Case cases[] = {
      {"winding corridor", corridor, {1, 150}, qRgb(0, 0, 255), 0, false},
      {"winding corridor, border fill", corridor, {1, 150}, qRgb(0, 0, 0), 0, true},
      {"comb", comb, {150, 195}, qRgb(255, 0, 0), 48, false},
      {"speckles, exact", speckled, {150, 100}, qRgb(255, 0, 0), 0, false},
      {"speckles, 20", speckled, {150, 100}, qRgb(255, 0, 0), 20, false},
      {"speckles, 48", speckled, {150, 100}, qRgb(255, 0, 0), 48, false},
      {"speckles, border within 40 of black", speckled, {150, 100}, qRgb(60, 60, 60), 40, true},
      {"ink already in the area", inkInside, {150, 100}, qRgb(245, 245, 245), 16, false},
  };
  for (const Case& c : cases) {
    QImage ours = c.picture.copy();
    if (c.border) pointer::borderFill(ours, c.seed, c.fill, c.tolerance);
    else pointer::seedFill(ours, c.seed, c.fill, c.tolerance);
    EXPECT_EQ(ours, referenceFill(c.picture, c.seed, c.fill, c.tolerance, c.border)) << c.name;
  }
}

// The program's own boards, anti-aliased outlines and slide gradients fill as one area at the
// default tolerance; a smaller tolerance gives the narrower fill the teacher asked for.
TEST(SeedFill, ToleranceTakesTexturesGradientsAndSoftEdgesAsOneArea) {
  guiApplication();
  const QSize screen(1920, 1080);
  const QImage white = pointer::boardSurface(pointer::Board::White, screen);
  const QImage black = pointer::boardSurface(pointer::Board::Black, screen);
  const QImage gentle = gradient(screen, QColor(255, 255, 255), QColor(0xDD, 0xE6, 0xF0));
  const QImage steep = gradient(screen, QColor(255, 255, 255), QColor(0, 0, 128));
  const QImage chalk = noisy(screen, QColor(40, 70, 55), 20, 11);
  QImage ring = whitePicture(1920, 1080);
  {
    QPainter p(&ring);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 3));
    p.drawEllipse(QPointF(960, 540), 300.0, 300.0);
  }
  const QRect whiteFace(QPoint(16, 16), QPoint(1903, 1063));  // inside the whiteboard's rim
  const QRect blackFace(QPoint(18, 18), QPoint(1901, 1061));  // inside the blackboard's frame
  const QRect inRing(960 - 205, 540 - 205, 410, 410);          // well inside the circle
  struct Case {
    const char* name;
    const QImage& picture;
    QPoint click;
    int tolerance;
    QRect filled;                 // wholly filled
    std::vector<QPoint> kept;     // not filled
  };
  const Case cases[] = {
      {"whiteboard, centre", white, {960, 540}, 48, whiteFace, {{4, 4}, {1915, 1075}}},
      {"whiteboard, in the sheen", white, {400, 100}, 48, whiteFace, {{4, 4}}},
      {"whiteboard, grey corner", white, {1890, 1050}, 48, whiteFace, {{4, 4}}},
      {"whiteboard, exact colour only", white, {960, 540}, 0, QRect(960, 540, 1, 1), {{1890, 1050}, {4, 4}}},
      {"blackboard, centre", black, {960, 500}, 48, blackFace, {{5, 5}, {1915, 1075}}},
      {"blackboard, on chalk dust", black, {980, 640}, 48, blackFace, {{5, 5}}},
      {"blackboard, on other dust", black, {420, 300}, 48, blackFace, {{5, 5}}},
      {"blackboard, dark corner", black, {30, 1050}, 48, blackFace, {{5, 5}}},
      {"blackboard, exact colour only", black, {960, 500}, 0, QRect(960, 500, 1, 1), {{30, 1050}}},
      {"chalk texture", chalk, {100, 100}, 48, chalk.rect(), {}},
      {"chalk texture, small tolerance", chalk, {100, 100}, 8, QRect(100, 100, 1, 1), {{1800, 1000}}},
      {"gentle slide gradient", gentle, {960, 10}, 48, gentle.rect(), {}},
      {"steep gradient, top band", steep, {960, 10}, 48, QRect(0, 0, 1920, 150), {{960, 1000}}},
      {"anti-aliased circle", ring, {960, 540}, 48, inRing, {{960, 100}, {960, 240}}},
  };
  for (const Case& c : cases) {
    QImage img = c.picture.copy();
    pointer::seedFill(img, c.click, qRgb(255, 0, 0), c.tolerance);
    EXPECT_EQ(missing(img, c.filled, qRgb(255, 0, 0)), 0) << c.name;
    for (const QPoint p : c.kept) EXPECT_NE(img.pixel(p) & 0xFFFFFF, 0xFF0000u) << c.name << " " << p.x() << "," << p.y();
  }
  // The border fill stops at an anti-aliased outline of the pen colour on the whiteboard,
  // however soft its edge.
  QImage board = white.copy();
  {
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 255), 2));
    p.drawEllipse(QPointF(960, 540), 300.0, 300.0);
  }
  pointer::borderFill(board, {960, 540}, qRgb(0, 0, 255));
  EXPECT_EQ(missing(board, inRing, qRgb(0, 0, 255)), 0);
  EXPECT_NE(board.pixel(960, 200) & 0xFFFFFF, 0x0000FFu);
  EXPECT_NE(board.pixel(100, 100) & 0xFFFFFF, 0x0000FFu);
}

// A click on a figure's centre mark fills the figure around it, mark included; a dot that
// reaches the picture's edge or a larger spot is filled as itself.
TEST(SeedFill, AClickOnTheCentreMarkFillsTheFigureAroundIt) {
  for (const bool border : {false, true}) {
    Canvas c;
    c.pen.linecolor = 0x0000FF;  // red
    c.drag(3, {100, 100}, {300, 200});  // a rectangle with its centre mark at (200, 150)
    ASSERT_EQ(c.at(200, 150), kRedRgb);
    ASSERT_EQ(c.at(203, 150), kWhiteRgb);
    QImage img = c.model.picture().copy();
    const QRgb ink = border ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    const QRect r = border ? pointer::borderFill(img, {200, 150}, ink) : pointer::seedFill(img, {200, 150}, ink);
    EXPECT_TRUE(r.contains(QRect(110, 110, 180, 80))) << border;
    EXPECT_EQ(missing(img, QRect(105, 105, 190, 90), ink), 0) << border;
    EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu) << border;
  }
  // The mark in the pen colour itself: the seed fill in that colour still fills the figure.
  Canvas c;
  c.pen.linecolor = 0xFF0000;  // blue
  c.drag(3, {100, 100}, {300, 200});
  QImage img = c.model.picture().copy();
  pointer::seedFill(img, {200, 150}, qRgb(0, 0, 255));
  EXPECT_EQ(missing(img, QRect(105, 105, 190, 90), qRgb(0, 0, 255)), 0);
  // A soft (anti-aliased) mark on a plain area, and one on the whiteboard's sheen.
  for (const bool board : {false, true}) {
    QImage soft = board ? pointer::boardSurface(pointer::Board::White, QSize(400, 300)) : whitePicture();
    {
      QPainter p(&soft);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(255, 0, 0), 2));
      p.drawRect(100, 100, 200, 100);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(255, 0, 0));
      p.drawEllipse(QPointF(200.5, 150.5), 1.6, 1.6);
    }
    pointer::seedFill(soft, {200, 150}, qRgb(0, 0, 255));
    EXPECT_EQ(missing(soft, QRect(105, 105, 190, 90), qRgb(0, 0, 255)), 0) << board;
    EXPECT_NE(soft.pixel(50, 50) & 0xFFFFFF, 0x0000FFu) << board;
  }
  // A spot larger than a mark is a small area of its own.
  QImage spot = whitePicture(100, 100);
  for (int y = 40; y < 50; ++y)
    for (int x = 40; x < 50; ++x) spot.setPixel(x, y, qRgb(0, 0, 0));
  EXPECT_EQ(pointer::seedFill(spot, {45, 45}, qRgb(0, 255, 0)), QRect(40, 40, 10, 10));
  EXPECT_EQ(spot.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Fills, AOnePixelGapLetsTheFillOutButADiagonalOutlineHolds) {
  for (bool border : {false, true}) {
    // A square outline with a one-pixel gap in its top side: the fill runs out through it.
    QImage gap = whitePicture(60, 40);
    for (int i = 10; i <= 30; ++i) {
      if (i != 20) gap.setPixel(i, 10, qRgb(255, 0, 0));
      gap.setPixel(i, 30, qRgb(255, 0, 0));
      gap.setPixel(10, i, qRgb(255, 0, 0));
      gap.setPixel(30, i, qRgb(255, 0, 0));
    }
    // A diamond whose outline pixels touch only at their corners: closed for a 4-connected fill.
    QImage diamond = whitePicture(60, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x)
        if (std::abs(x - 20) + std::abs(y - 20) == 12) diamond.setPixel(x, y, qRgb(255, 0, 0));
    const QRgb ink = border ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    auto fill = [&](QImage& img) {
      return border ? pointer::borderFill(img, {20, 20}, ink) : pointer::seedFill(img, {20, 20}, ink);
    };
    fill(gap);
    EXPECT_EQ(gap.pixel(5, 5) & 0xFFFFFF, ink & 0xFFFFFF) << border;  // outside too
    fill(diamond);
    EXPECT_EQ(diamond.pixel(20, 20) & 0xFFFFFF, ink & 0xFFFFFF) << border;
    EXPECT_EQ(diamond.pixel(28, 28) & 0xFFFFFF, 0xFFFFFFu) << border;  // just outside held
    EXPECT_EQ(diamond.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu) << border;
  }
}

TEST(Fills, ClicksOutsideThePictureAndOnItsEdgesAreSafe) {
  QImage img = whitePicture(50, 40);
  for (QPoint p : {QPoint(-1, 5), QPoint(5, -1), QPoint(50, 5), QPoint(5, 40), QPoint(-100, 9999)}) {
    EXPECT_TRUE(pointer::seedFill(img, p, qRgb(1, 2, 3)).isEmpty());
    EXPECT_TRUE(pointer::borderFill(img, p, qRgb(1, 2, 3)).isEmpty());
  }
  EXPECT_EQ(countColour(img, qRgb(255, 255, 255)), 50 * 40);
  EXPECT_EQ(pointer::seedFill(img, {49, 39}, qRgb(1, 2, 3)), img.rect());
  // Exactly black is the border; the near-black just painted is not.
  EXPECT_EQ(pointer::borderFill(img, {49, 39}, qRgb(0, 0, 0), 0), img.rect());
}

TEST(Eyedropper, ReadsTheColourUnderThePointerAndPicksItAtTheRelease) {
  Canvas c(patterned());
  c.model.setTool(117);
  c.model.hover({100, 100}, c.pen);
  auto h = c.model.hint(c.pen);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->text, QString("R:0 G:255 B:0"));
  EXPECT_EQ(h->topLeft, QPoint(100, 97));
  c.pen.fhint = false;
  EXPECT_FALSE(c.model.hint(c.pen));
  c.model.press({100, 100}, c.pen);
  c.model.move({200, 210}, c.pen);
  c.model.release({200, 210}, c.pen);
  EXPECT_EQ(c.model.takePickedColour(), common::makeColor(0, 0, 0));
  EXPECT_EQ(c.model.takePickedColour(), std::nullopt);
  EXPECT_EQ(c.model.picture(), c.model.capture());
}

namespace {

// The bounding box of the pixels that are not white.
QRect inked(const QImage& img) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) r |= QRect(x, y, 1, 1);
  return r;
}

}  // namespace

TEST(Marks, ASquareOfTenTimesTheWidthPlusTenCentredOnTheClickAndTheSameOnScreenWhenZoomed) {
  guiApplication();
  EXPECT_EQ(pointer::markSide(4, 1.0), 50);
  EXPECT_EQ(pointer::markSide(4, 1 / 1.2), 42);
  EXPECT_EQ(pointer::markSide(0, 1.0), 20);  // a width below one counts as one
  for (int code : {7, 8}) {
    Canvas c;
    perform(c, code, {{200, 150}});
    const QRect r = inked(c.model.picture());
    EXPECT_TRUE(QRect(175, 125, 50, 50).contains(r)) << code;
    EXPECT_GT(r.width(), 30) << code;
    EXPECT_GT(r.height(), 30) << code;
    // Zoomed in once: the picture pixels under the click are fewer, the mark smaller.
    Canvas z;
    z.model.zoomIn();
    z.model.setTool(code);
    const QPoint view = z.model.toWindow(QRect(200, 150, 1, 1)).center() - z.model.view().topLeft();
    z.model.press(view, z.pen);
    z.model.release(view, z.pen);
    EXPECT_LE(inked(z.model.picture()).width(), 42) << code;
    EXPECT_GT(inked(z.model.picture()).width(), 25) << code;
    // At the corner of the picture the mark is cut off, not wrapped.
    Canvas edge;
    perform(edge, code, {{399, 1}});
    EXPECT_TRUE(edge.model.picture().rect().contains(inked(edge.model.picture()))) << code;
  }
}

TEST(Text, APressAsksForTheBoxAndTheCommitIsOneHistoryStep) {
  guiApplication();
  Canvas c;
  c.model.setTool(5);
  c.model.press({120, 80}, c.pen);
  c.model.release({120, 80}, c.pen);
  EXPECT_EQ(c.model.takeTextRequest(), QPoint(120, 80));
  EXPECT_EQ(c.model.takeTextRequest(), std::nullopt);
  const int steps = c.history.ncancel();
  const QFont font = pointer::textFont(4);
  EXPECT_EQ(font.pixelSize(), 21);  // 16 points on a 96-dpi screen
  const QRect r = c.model.commitText({120, 80}, "  课堂 Text", font, 0xFF0000);
  EXPECT_EQ(c.history.ncancel(), steps + 1);
  EXPECT_TRUE(c.history.undoEnabled());
  const QRect ink = inked(c.model.picture());
  EXPECT_TRUE(r.contains(ink));
  EXPECT_GE(ink.left(), 120);
  EXPECT_GE(ink.top(), 80);
  EXPECT_LT(ink.top(), 80 + 21);
  c.model.undo();
  EXPECT_EQ(c.model.picture(), c.model.capture());
  c.model.redo();
  EXPECT_EQ(inked(c.model.picture()), ink);
}

TEST(Text, EmptyTextWritesNothingAndTakesNoStep) {
  guiApplication();
  Canvas c;
  const int steps = c.history.ncancel();
  for (const QString& t : {QString(), QString("  "), QString(" \r\n ")}) {
    EXPECT_TRUE(c.model.commitText({100, 100}, t, pointer::textFont(4), 0xFF0000).isEmpty());
  }
  EXPECT_EQ(c.history.ncancel(), steps);
  EXPECT_EQ(c.model.picture(), c.model.capture());
}

TEST(Text, LineBreaksStartNewLinesAndVeryLongTextStaysInsideThePicture) {
  guiApplication();
  Canvas c;
  const QFont font = pointer::textFont(4);
  const QRect r = c.model.commitText({20, 20}, "first\r\nsecond\nthird\rfourth", font, 0x000000);
  const QFontMetrics m(font);
  EXPECT_GE(r.height(), 3 * m.lineSpacing());
  // Ink on four separate rows of text.
  int rowsWithInk = 0;
  for (int line = 0; line < 4; ++line) {
    const int top = 20 + line * m.lineSpacing();
    bool any = false;
    for (int y = top; y < top + m.ascent(); ++y)
      for (int x = 20; x < 200; ++x) any |= c.at(x, y) != kWhiteRgb;
    rowsWithInk += any;
  }
  EXPECT_EQ(rowsWithInk, 4);

  Canvas longText;
  const QRect all = longText.model.commitText({300, 280}, QString(10'000, QChar(u'字')), font, 0x000000);
  EXPECT_TRUE(longText.model.picture().rect().contains(all));
  EXPECT_FALSE(all.isEmpty());
  EXPECT_EQ(longText.history.ncancel(), 2);
  QString manyLines;
  for (int i = 0; i < 2000; ++i) manyLines += "行\n";
  EXPECT_TRUE(longText.model.picture().rect().contains(
      longText.model.commitText({5, 5}, manyLines, font, 0x000000)));
}
