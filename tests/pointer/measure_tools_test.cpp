// The measuring tools on the pixels of a white picture.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "canvas_fixture.h"
#include "pointer/measure_tools.h"
#include "../common/gui_application.h"

using namespace pointer_test;

namespace {

// Text needs the GUI side of Qt (fonts); the rules tests make it once.
using testing_util::guiApplication;

int countOn(const Canvas& c, QPoint a, QPoint b) {
  const int n = std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
  int count = 0;
  for (int i = 0; i <= n; ++i) {
    const QPoint p = a + (b - a) * i / std::max(n, 1);
    count += c.at(p.x(), p.y()) != kWhiteRgb;
  }
  return count;
}

void click(Canvas& c, QPoint p) {
  c.model.press(p, c.pen);
  c.model.release(p, c.pen);
}

}  // namespace

TEST(MeasureTools, LengthLeavesItsPointsAndNoLineAndShowsItsReadingEvenWithHintsOff) {
  Canvas c;
  c.pen.fhint = false;
  c.model.setTool(115);
  c.model.press({100, 150}, c.pen);
  c.model.move({300, 150}, c.pen);
  const auto hint = c.model.hint(c.pen);
  ASSERT_TRUE(hint.has_value());
  EXPECT_EQ(hint->text, QString("360° 200"));
  EXPECT_EQ(c.model.picture(), c.model.capture());  // the segment is only a preview
  const int before = c.history.ncancel();
  c.model.release({300, 150}, c.pen);
  for (QPoint p : {QPoint(100, 150), QPoint(200, 150), QPoint(300, 150), QPoint(302, 152)})
    EXPECT_EQ(c.at(p.x(), p.y()), kRedRgb) << p.x();
  EXPECT_EQ(countOn(c, {110, 150}, {190, 150}), 0);
  EXPECT_EQ(c.history.ncancel(), before + 1);

  Canvas ends;
  ends.model.options().measureMiddle = false;
  ends.drag(115, {100, 150}, {300, 150});
  EXPECT_EQ(ends.at(200, 150), kWhiteRgb);
  EXPECT_EQ(ends.at(300, 150), kRedRgb);
}

TEST(MeasureTools, PerpendicularsStandAtTheFootTwiceTheDraggedLength) {
  Canvas c;
  c.drag(114, {100, 200}, {200, 200});  // along a horizontal line to F = (200, 200)
  const int up = countOn(c, {200, 10}, {200, 170});
  EXPECT_GT(up, 60);   // dashed
  EXPECT_LT(up, 160);
  EXPECT_GT(countOn(c, {200, 230}, {200, 295}), 25);  // the other one goes down
  EXPECT_GT(countOn(c, {200, 0}, {200, 8}), 0);  // 200 pixels up: to the top edge
  // The right-angle mark on the upper side, 3·4 + 10 = 22 back from the foot.
  EXPECT_EQ(c.at(178, 190), kRedRgb);
  EXPECT_EQ(c.at(190, 178), kRedRgb);
  EXPECT_EQ(c.at(190, 222), kWhiteRgb);
  // The dragged segment does not stay.
  EXPECT_EQ(countOn(c, {110, 200}, {170, 200}), 0);

  Canvas one;
  one.model.options().perpendicularForward = false;
  one.model.options().perpendicularMark = true;
  one.drag(114, {100, 200}, {200, 200});
  EXPECT_EQ(countOn(one, {200, 20}, {200, 170}), 0);
  EXPECT_EQ(one.at(190, 222), kRedRgb);  // the mark follows the one drawn

  Canvas shortDrag;
  const int before = shortDrag.history.ncancel();
  shortDrag.drag(114, {100, 200}, {110, 205});
  EXPECT_EQ(shortDrag.model.picture(), shortDrag.model.capture());
  EXPECT_EQ(shortDrag.history.ncancel(), before);
}

TEST(MeasureTools, AngleReadings) {
  // First arm to the right, second straight up: 90°, bisector toward the upper right.
  const auto r = pointer::readAngle(0, 270);
  EXPECT_EQ(r.degrees, 90);
  EXPECT_DOUBLE_EQ(r.bisector, -45);
  EXPECT_EQ(pointer::readAngle(30, 90).degrees, 60);
  EXPECT_DOUBLE_EQ(pointer::readAngle(30, 90).bisector, 60);
  EXPECT_EQ(pointer::readAngle(350, 10).degrees, 20);
  EXPECT_DOUBLE_EQ(pointer::readAngle(350, 10).bisector, 0);
  EXPECT_EQ(pointer::readAngle(0, 180).degrees, 180);
}

TEST(MeasureTools, ProtractorReadsInThreeStepsAndTakesOneHistoryStep) {
  guiApplication();
  Canvas c;
  c.pen.fhint = false;
  c.model.setTool(125);
  // The instructions show as soon as the tool is chosen, hints on or off.
  ASSERT_TRUE(c.model.hint(c.pen).has_value());
  EXPECT_TRUE(c.model.hint(c.pen)->text.startsWith("量角器"));
  const int before = c.history.ncancel();
  click(c, {150, 200});                 // the vertex
  c.model.press({300, 200}, c.pen);     // on the first arm
  c.model.move({150, 100}, c.pen);
  c.model.move({150, 50}, c.pen);       // the second arm, straight up
  const auto reading = c.model.hint(c.pen);
  ASSERT_TRUE(reading.has_value());
  EXPECT_EQ(reading->text, QString("90° "));
  EXPECT_EQ(reading->topLeft, QPoint(192, 158));  // centred on the bisector, 60 out
  EXPECT_EQ(c.history.ncancel(), before);
  EXPECT_EQ(c.model.picture(), c.model.capture());
  c.model.release({150, 50}, c.pen);
  EXPECT_EQ(c.history.ncancel(), before + 1);
  // Only the ring at the end point stays.
  EXPECT_EQ(c.at(153, 50), kRedRgb);
  EXPECT_EQ(c.at(150, 50), kWhiteRgb);
  EXPECT_EQ(c.at(150, 200), kWhiteRgb);
  EXPECT_EQ(countOn(c, {150, 190}, {150, 60}), 0);
}

TEST(MeasureTools, ProtractorWritesTheAngleAndTheBisectorWhenAsked) {
  guiApplication();
  Canvas c;
  c.model.options().protractorWriteAngle = true;
  c.model.options().protractorBisector = true;
  c.pen.linecolor = 0xFF0000;  // blue text and bisector; the arc mark stays red
  c.model.setTool(125);
  click(c, {150, 200});
  c.model.press({300, 200}, c.pen);
  c.model.move({150, 50}, c.pen);
  c.model.release({150, 50}, c.pen);
  // The bisector: dashed, from the vertex 150 pixels toward the upper right.
  int blue = 0;
  for (int i = 10; i < 100; ++i) blue += c.at(150 + i, 200 - i) == 0x0000FFu;
  EXPECT_GT(blue, 30);
  EXPECT_LT(blue, 90);
  // The text around (192, 158) and the red arc of radius 40 between the arms.
  int text = 0;
  for (int y = 146; y < 170; ++y)
    for (int x = 172; x < 212; ++x) text += c.at(x, y) == 0x0000FFu;
  EXPECT_GT(text, 20);
  int arc = 0;
  for (int y = 150; y <= 200; ++y)
    for (int x = 150; x <= 200; ++x) arc += c.at(x, y) == kRedRgb;
  EXPECT_GT(arc, 20);
}

TEST(MeasureTools, AClickOnTheFirstArmLetsTheSecondArmFollowThePointer) {
  guiApplication();
  Canvas c;
  c.model.setTool(125);
  const int before = c.history.ncancel();
  click(c, {150, 200});
  click(c, {300, 200});
  EXPECT_EQ(c.history.ncancel(), before);
  c.model.hover({150, 50}, c.pen);
  ASSERT_TRUE(c.model.hint(c.pen).has_value());
  EXPECT_EQ(c.model.hint(c.pen)->text, QString("90° "));
  EXPECT_EQ(c.model.cursor(), Qt::CrossCursor);
  click(c, {150, 50});
  EXPECT_EQ(c.history.ncancel(), before + 1);
  EXPECT_EQ(c.at(153, 50), kRedRgb);
}
