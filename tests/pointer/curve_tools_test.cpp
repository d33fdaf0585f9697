// Curves and the figures built over several gestures: their pixels, and their history steps
// when finished, interrupted, undone in the middle or abandoned for another tool.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cmath>
#include <functional>

#include "canvas_fixture.h"
#include "pointer/curve_tools.h"
#include "../common/gui_application.h"

using namespace pointer_test;
using pointer::ToolOptions;

namespace {

// One gesture: press at the first point, move through the others, release at the last (a
// single point is a click).
using Gesture = std::vector<QPoint>;

void perform(Canvas& c, const Gesture& g) {
  c.model.press(g.front(), c.pen);
  for (size_t i = 1; i < g.size(); ++i) c.model.move(g[i], c.pen);
  c.model.release(g.back(), c.pen);
}

struct SequenceCase {
  const char* name;
  int code;
  std::vector<Gesture> gestures;
  std::vector<QPoint> red;
  std::vector<QPoint> white;
  std::function<void(ToolOptions&)> options = {};
};

// Every figure that takes more than one gesture, with pixels of its result.
const std::vector<SequenceCase>& multiStep() {
  static const std::vector<SequenceCase> cases = {
      // Chord, then the bend puts the curve's middle on the pointer.
      {"parabola", 122, {{{50, 200}, {200, 200}, {350, 200}}, {{200, 200}, {200, 150}, {200, 100}}},
       {{200, 100}, {50, 200}, {350, 200}, {125, 125}}, {{200, 200}, {200, 150}, {200, 95}}},
      {"polygon closed", 126, {{{100, 100}}, {{300, 100}}, {{300, 250}}, {{105, 105}}},
       {{200, 100}, {300, 175}, {200, 175}, {100, 100}}, {{250, 150}, {150, 200}}},
      {"polygon ended open", 126, {{{100, 100}}, {{300, 100}}, {{300, 250}}, {{302, 252}}},
       {{200, 100}, {300, 175}}, {{200, 175}, {250, 150}}},
      {"Bezier curve", 1220,
       {{{50, 250}, {200, 250}, {350, 250}}, {{200, 150}, {200, 50}}, {{300, 50}, {200, 50}}},
       {{200, 100}, {50, 250}, {350, 250}}, {{200, 250}, {200, 60}, {300, 60}}},
      // Radius to the right, then the sweep from straight up round to it.
      {"arc", 403, {{{200, 150}, {250, 150}, {300, 150}}, {{200, 40}, {150, 60}, {200, 50}}},
       {{100, 150}, {200, 250}, {200, 50}, {200, 150}, {300, 150}},
       {{271, 79}, {250, 150}, {200, 100}}},
      {"sector", 405, {{{200, 150}, {250, 150}, {300, 150}}, {{200, 40}, {150, 60}, {200, 50}}},
       {{100, 150}, {200, 250}, {200, 50}, {250, 150}, {200, 100}}, {{271, 79}, {240, 110}}},
      {"protractor", 125, {{{150, 200}}, {{300, 200}, {150, 100}, {150, 50}}},
       {{147, 50}}, {{150, 200}, {150, 120}, {250, 200}}},
      // One drag each: the figure comes only with the release.
      {"sine curve", 123, {{{20, 100}, {200, 150}, {380, 200}}}, {{50, 200}, {110, 100}},
       {{50, 100}}},
      {"spring", 124, {{{20, 100}, {200, 130}, {380, 150}}}, {{29, 100}, {38, 125}}, {{20, 100}}},
      {"length", 115, {{{100, 150}, {200, 150}, {300, 150}}}, {{100, 150}, {200, 150}, {300, 150}},
       {{150, 150}}},
      {"perpendicular", 114, {{{100, 200}, {150, 200}, {200, 200}}}, {{178, 190}, {190, 178}},
       {{150, 200}}},
  };
  return cases;
}

using testing_util::guiApplication;

void checkPixels(const Canvas& c, const SequenceCase& s) {
  for (QPoint p : s.red) EXPECT_EQ(c.at(p.x(), p.y()), kRedRgb) << s.name << " at " << p.x() << "," << p.y();
  for (QPoint p : s.white) EXPECT_EQ(c.at(p.x(), p.y()), kWhiteRgb) << s.name << " at " << p.x() << "," << p.y();
}

// A stroke of another tool far from every figure.
void line(Canvas& c) { c.drag(2, {20, 290}, {380, 290}); }
bool hasLine(const Canvas& c) { return c.at(200, 290) == kRedRgb; }

}  // namespace

TEST(MultiStepFigures, EachLandsWhereItsGeometrySaysWithOneHistoryStepAtTheEnd) {
  guiApplication();
  for (const auto& s : multiStep()) {
    Canvas c;
    if (s.options) s.options(c.model.options());
    c.model.setTool(s.code);
    const int before = c.history.ncancel();
    for (size_t i = 0; i < s.gestures.size(); ++i) {
      perform(c, s.gestures[i]);
      if (i + 1 < s.gestures.size()) {
        EXPECT_EQ(c.history.ncancel(), before) << s.name << " step " << i;
        // Until the last gesture only previews show; the polygon's edges go into the picture
        // as they are clicked.
        if (s.code != 126) {
          EXPECT_EQ(c.model.picture(), c.model.capture()) << s.name << " step " << i;
        }
      }
    }
    EXPECT_EQ(c.history.ncancel(), before + 1) << s.name;
    checkPixels(c, s);
    // The tool is ready for the next figure at once.
    c.model.undo();
    EXPECT_EQ(c.model.picture(), c.model.capture()) << s.name;
    for (const Gesture& g : s.gestures) perform(c, g);
    checkPixels(c, s);
  }
}

TEST(MultiStepFigures, UndoRedoOrAnotherToolInTheMiddleEndTheFigureAndKeepTheHistoryWorking) {
  guiApplication();
  enum class Interrupt { Undo, Redo, OtherTool };
  for (const auto& s : multiStep()) {
    for (size_t done = 1; done < s.gestures.size(); ++done) {
      for (Interrupt how : {Interrupt::Undo, Interrupt::Redo, Interrupt::OtherTool}) {
        const std::string what = std::string(s.name) + " after " + std::to_string(done) +
                                 " gestures, interrupt " + std::to_string(int(how));
        Canvas c;
        line(c);  // the last finished action before the figure
        if (how == Interrupt::Redo) c.model.undo();
        c.model.setTool(s.code);
        for (size_t i = 0; i < done; ++i) perform(c, s.gestures[i]);
        switch (how) {
          case Interrupt::Undo:
            c.model.undo();
            // The polygon, drawn as clicked, is a step of its own that undo takes back; any
            // other figure in progress is dropped and the undo takes back the line.
            EXPECT_EQ(hasLine(c), s.code == 126) << what;
            break;
          case Interrupt::Redo:
            c.model.redo();
            EXPECT_TRUE(hasLine(c)) << what;
            break;
          case Interrupt::OtherTool:
            c.model.setTool(3);
            break;
        }
        const QImage settled = c.model.picture().copy();
        // Nothing of the dropped figure is left, on the picture or over it.
        QImage shown = settled.copy();
        {
          QPainter p(&shown);
          c.model.paintPreview(p, c.pen);
        }
        EXPECT_EQ(shown, settled) << what;
        // The next action is one history step of its own...
        const int before = c.history.ncancel();
        c.drag(3, {60, 40}, {340, 60});
        EXPECT_EQ(c.history.ncancel(), before + 1) << what;
        c.model.undo();
        EXPECT_EQ(c.model.picture(), settled) << what;
        // ...and the figure can be drawn again from its start, as one step.
        c.model.setTool(s.code);
        for (const Gesture& g : s.gestures) perform(c, g);
        EXPECT_EQ(c.history.ncancel(), before + 1) << what;
        checkPixels(c, s);
      }
    }
  }
}

TEST(MultiStepFigures, APolygonOfAThousandPointsIsOneStep) {
  Canvas c(whitePicture(1200, 900));
  c.model.setTool(126);
  const int before = c.history.ncancel();
  // A zigzag down the picture: every click far from the one before and from the first.
  std::vector<QPoint> points{{50, 20}};
  for (int i = 1; i < 1000; ++i) points.emplace_back(i % 2 ? 1000 : 100, 40 + i * 4 / 5);
  for (QPoint p : points) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  EXPECT_EQ(c.history.ncancel(), before);
  EXPECT_EQ(c.at(525, 30), kRedRgb);  // the edges are in the picture as they are clicked
  c.model.press(points.front() + QPoint(3, 3), c.pen);
  c.model.release(points.front() + QPoint(3, 3), c.pen);
  EXPECT_EQ(c.history.ncancel(), before + 1);
  EXPECT_EQ(c.at(525, 30), kRedRgb);  // the first edge
  EXPECT_EQ(c.at(60, 29), kRedRgb);   // the closing edge, from the last click back to the first
  EXPECT_EQ(c.at(75, 500), kWhiteRgb);
}

// A polygon in progress is never lost: choosing another tool ends it open where it is, as one
// history step; undo takes back just the polygon (the step before stays) and redo brings it
// back.
TEST(MultiStepFigures, AToolChangeOrUndoEndsAPolygonWhereItIs) {
  struct Case {
    const char* name;
    bool byUndo;  // else by choosing another tool
  };
  for (const Case k : {Case{"tool change", false}, Case{"undo", true}}) {
    SCOPED_TRACE(k.name);
    Canvas c;
    c.drag(2, {50, 280}, {350, 280});  // a step before the polygon
    c.model.setTool(126);
    const int before = c.history.ncancel();
    for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 250)}) perform(c, {p});
    EXPECT_EQ(c.at(200, 100), kRedRgb);
    EXPECT_EQ(c.at(300, 175), kRedRgb);
    if (k.byUndo) {
      c.model.undo();
      EXPECT_EQ(c.at(200, 100), kWhiteRgb);
      EXPECT_EQ(c.at(300, 175), kWhiteRgb);
      EXPECT_EQ(c.at(200, 280), kRedRgb);  // the step before stays
      EXPECT_EQ(c.history.ncancel(), before);
      c.model.redo();
    } else {
      c.model.setTool(2);
      EXPECT_EQ(c.history.ncancel(), before + 1);
    }
    EXPECT_EQ(c.at(200, 100), kRedRgb);
    EXPECT_EQ(c.at(300, 175), kRedRgb);
    EXPECT_EQ(c.at(200, 175), kWhiteRgb);  // ended open: no closing edge
    // The next polygon starts afresh.
    c.model.setTool(126);
    for (QPoint p : {QPoint(100, 200), QPoint(200, 200), QPoint(202, 202)}) perform(c, {p});
    EXPECT_EQ(c.at(150, 200), kRedRgb);
    EXPECT_EQ(c.at(200, 150), kWhiteRgb);
  }
}

// The horizontal-vertical polyline goes on across other tools: the next click with it adds a
// segment from its last corner, and one history step takes the whole polyline at its end.
TEST(MultiStepFigures, TheAxisPolylineCarriesOnAcrossOtherTools) {
  Canvas c;
  c.model.setTool(22);
  perform(c, {{100, 100}});
  perform(c, {{300, 104}});  // the corner (300, 100)
  EXPECT_EQ(c.at(200, 100), kRedRgb);
  c.model.setTool(2);
  c.drag(2, {50, 280}, {350, 280});
  const int afterLine = c.history.ncancel();
  c.model.setTool(22);
  perform(c, {{296, 250}});  // vertical from the corner
  EXPECT_EQ(c.at(300, 175), kRedRgb);
  EXPECT_EQ(c.history.ncancel(), afterLine);
  perform(c, {{302, 252}});  // near the last corner: the end
  EXPECT_EQ(c.history.ncancel(), afterLine + 1);
  // Ended: the next click starts a new polyline (no segment from the old corner).
  perform(c, {{100, 200}});
  perform(c, {{100, 200}});
  EXPECT_EQ(c.at(200, 250), kWhiteRgb);
  // A clear all ends one in progress.
  perform(c, {{150, 150}});
  c.model.setTool(2);
  c.model.clearAll();
  c.model.setTool(22);
  perform(c, {{250, 180}});
  EXPECT_EQ(c.at(200, 150), kWhiteRgb);
}

TEST(MultiStepFigures, ClearAllKeepsAPolygonGoingFromItsFirstVertex) {
  Canvas c;
  c.model.setTool(126);
  for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(300, 250)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  c.model.clearAll();
  for (QPoint p : {QPoint(100, 250), QPoint(102, 98)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  EXPECT_EQ(c.at(100, 175), kRedRgb);  // first vertex → (100, 250) → back
  EXPECT_EQ(c.at(200, 100), kWhiteRgb);
  EXPECT_EQ(c.at(300, 175), kWhiteRgb);
}

TEST(MultiStepFigures, BezierWithCoincidentPointsAndZeroSizeSteps) {
  Canvas c;
  c.model.setTool(1220);
  const int before = c.history.ncancel();
  for (int i = 0; i < 3; ++i) perform(c, {{200, 150}});  // all four points in one
  EXPECT_EQ(c.history.ncancel(), before + 1);
  // Start and end together, both controls elsewhere: a loop.
  perform(c, {{100, 100}});
  perform(c, {{300, 200}});
  perform(c, {{300, 200}});
  EXPECT_EQ(c.history.ncancel(), before + 2);
}

TEST(CurveTools, SineAndSpringOverTheirBoxes) {
  Canvas sine;
  sine.drag(123, {20, 100}, {380, 200});  // 3 periods, amplitude 50 about y = 150
  for (QPoint p : {QPoint(50, 200), QPoint(80, 150), QPoint(110, 100), QPoint(200, 150)})
    EXPECT_EQ(sine.at(p.x(), p.y()), kRedRgb) << p.x();
  EXPECT_EQ(sine.at(50, 100), kWhiteRgb);
  int centre = 0;
  for (int x = 21; x < 380; ++x) centre += sine.at(x, 150) == kRedRgb;
  EXPECT_GT(centre, 100);  // the thin dashed centre line
  EXPECT_LT(centre, 340);

  ToolOptions o;
  const auto plain = pointer::sinePoints({0, 0}, {720, 200}, o);
  int top = 0, bottom = 1000;
  for (QPoint p : plain) top = std::max(top, p.y()), bottom = std::min(bottom, p.y());
  EXPECT_EQ(top, 200);
  EXPECT_EQ(bottom, 0);
  o.overtones = true;  // 2 × 0.2 at 30°, 7 × 0.1 at 60°: at most 1.3 of the amplitude
  for (QPoint p : pointer::sinePoints({0, 0}, {720, 200}, o)) EXPECT_LE(std::abs(p.y() - 100), 131);
  EXPECT_NE(pointer::sinePoints({0, 0}, {720, 200}, o), plain);

  // 400 × 50 with 10 turns: horizontal, steps of 10, touching the top and bottom of the box.
  const auto zigzag = pointer::springPoints({0, 0}, {400, 50}, 10, true);
  ASSERT_EQ(zigzag.size(), 31u);
  EXPECT_EQ(zigzag[1], QPoint(10, 0));
  EXPECT_EQ(zigzag[2], QPoint(30, 50));
  EXPECT_EQ(zigzag.back(), QPoint(400, 25));
  EXPECT_TRUE(pointer::springPoints({0, 0}, {400, 50}, 0, true).empty());

  Canvas spring;
  spring.drag(124, {150, 20}, {250, 280});  // taller than wide: vertical
  EXPECT_FALSE(spring.model.options().springHorizontal);
  EXPECT_EQ(spring.at(175, 23), kRedRgb);
  Canvas none;
  none.model.options().springTurns = 0;
  const int before = none.history.ncancel();
  none.drag(124, {150, 20}, {250, 280});
  EXPECT_EQ(none.model.picture(), none.model.capture());
  EXPECT_EQ(none.history.ncancel(), before);
}

TEST(CurveTools, ParabolaThroughThePointerAndItsHints) {
  EXPECT_EQ(pointer::parabolaControl({0, 0}, {200, 0}, {100, 0}), QPoint(100, 0));  // straight
  EXPECT_EQ(pointer::parabolaControl({0, 0}, {200, 0}, {100, -50}), QPoint(100, -100));
  const auto pts = pointer::parabolaPoints({0, 0}, {100, -100}, {200, 0});
  ASSERT_EQ(pts.size(), 101u);
  EXPECT_EQ(pts[50], QPoint(100, -50));

  Canvas c;
  c.model.setTool(122);
  c.model.press({50, 200}, c.pen);
  c.model.move({140, 200}, c.pen);
  EXPECT_FALSE(c.model.hint(c.pen).has_value());  // under 101 pixels: no reading
  c.model.move({350, 200}, c.pen);
  ASSERT_TRUE(c.model.hint(c.pen).has_value());
  EXPECT_EQ(c.model.hint(c.pen)->text, QString("倾角：0° \n长度：300"));
  c.model.release({350, 200}, c.pen);
  EXPECT_EQ(c.model.cursor(), Qt::CrossCursor);
}

TEST(CurveTools, ArcHintsReadTheRadiusAndTheSweep) {
  Canvas c;
  c.model.setTool(403);
  c.model.press({200, 150}, c.pen);
  c.model.move({300, 150}, c.pen);
  ASSERT_TRUE(c.model.hint(c.pen).has_value());
  EXPECT_EQ(c.model.hint(c.pen)->text, QString("圆弧半径：100 角度： 360° "));
  c.model.release({300, 150}, c.pen);
  c.model.press({200, 40}, c.pen);
  c.model.move({200, 50}, c.pen);
  ASSERT_TRUE(c.model.hint(c.pen).has_value());
  EXPECT_EQ(c.model.hint(c.pen)->text, QString("弧心角：270° "));
  c.model.release({200, 50}, c.pen);
  // A click without a radius starts nothing.
  const int before = c.history.ncancel();
  perform(c, {{100, 100}});
  perform(c, {{200, 200}});
  EXPECT_EQ(c.history.ncancel(), before);
  EXPECT_EQ(c.model.cursor(), Qt::ArrowCursor);
}

TEST(MultiStepFigures, AClickInTheTopRowOrLeftColumnDoesNotEndAPolygon) {
  Canvas c;
  c.model.setTool(126);
  for (QPoint p : {QPoint(100, 100), QPoint(300, 100), QPoint(0, 200), QPoint(200, 250),
                   QPoint(103, 97)}) {
    c.model.press(p, c.pen);
    c.model.release(p, c.pen);
  }
  EXPECT_EQ(c.at(150, 150), kRedRgb);  // (300, 100) → (0, 200)
  EXPECT_EQ(c.at(100, 225), kRedRgb);  // (0, 200) → (200, 250)
  EXPECT_EQ(c.at(150, 175), kRedRgb);  // (200, 250) → back to the start
}

TEST(MultiStepFigures, DraggedFarOutsideThePicture) {
  guiApplication();
  const QPoint far(-30000, 90000);
  struct Case {
    int code;
    std::vector<Gesture> gestures;
    bool seen;  // part of the figure lies on the picture
  };
  const std::vector<Case> cases = {
      {114, {{{200, 150}, far}}, false},  // perpendiculars at a foot far away
      {115, {{{200, 150}, far}}, true},
      {123, {{{200, 150}, far}}, false},
      {124, {{{200, 150}, far}}, false},
      {122, {{{200, 150}, far}, {{100, 100}, {-5000, 100}}}, true},
      {1220, {{{200, 150}, far}, {{100, 100}, far}, {{100, 100}, {90000, -4000}}}, true},
      {403, {{{200, 150}, far}, {{100, 100}, {300, 100}}}, true},
      {405, {{{200, 150}, {250, 150}}, {{100, 100}, far}}, true},
      {126, {{{200, 150}}, {far}, {{90000, 90000}}, {{203, 148}}}, true},
      {125, {{{200, 150}}, {{300, 150}, far}}, false},
  };
  for (const auto& [code, gestures, seen] : cases) {
    Canvas c;
    c.model.setTool(code);
    const int before = c.history.ncancel();
    for (const Gesture& g : gestures) perform(c, g);
    EXPECT_EQ(c.history.ncancel(), before + 1) << code;
    if (seen) {
      EXPECT_NE(c.model.picture(), c.model.capture()) << code;
    }
  }
}
