/*
 * Turns a drag from a press point a to a current point b into the lines of a lesson figure and
 * paints them. Each leaf computes a Figure from the two points and its options, and
 * FigureTool::drawFigure either strokes it as it is for the preview or passes it to drawFinal and
 * then finish for the final picture. The same Figure gives the bounds, so a leaf whose shape
 * leaves the dragged box needs no bounds of its own. The mirror has no Figure: it draws and
 * measures itself, sharing mirrorHatch between preview and release. Angles are in degrees and grow
 * clockwise on screen, since y points down.
 */
#include "pointer/figure_tools.h"

#include <cmath>

#include "pointer/figure_drawing.h"

namespace pointer {
namespace {

constexpr common::Color kGray = 0x808080;

// Shows coordinate differences without sign, not pixel counts: a drag from x 10 to x 30 reads 20
// in either direction.
QString sizeText(QPoint a, QPoint b) {
  return "宽：" + QString::number(std::abs(b.x() - a.x())) + " 高:" +
         QString::number(std::abs(b.y() - a.y()));
}

// The label beside the press point, on the side away from the pointer (as the line hint).
Hint figureHint(QString text, QPoint a, QPoint b, QSize label) {
  Hint h = lineHint(a, b, label);
  h.text = std::move(text);
  return h;
}

// --- tilted square 101, tilted rectangle 107, tilted right triangle 108 ---------------------
// PQ is one side; the figure stands on its left (counter-clockwise on screen), the right
// triangle on the side its direction option says.

class TiltedTool : public FigureTool {
 public:
  explicit TiltedTool(ToolForm form) : form_(form) {}

 protected:
  ToolForm form_;
  // The offset from P to P' (and Q to Q').
  QPoint sideOffset(QPoint a, QPoint b) const {
    // Minus 90 turns to the left of PQ: for a PQ running right the offset points straight up.
    const double ang = calangle(a, b) - 90;
    const double length = roundi(distance(a, b));
    if (form_ == ToolForm::TiltedRectangle) {
      // The cast keeps the fraction of the ratio. With parts 4 and 3 and a PQ of 100 pixels the
      // other side is 100 / (4/3) = 75.
      const double ratio = double(options().rectangleWidthPart) / options().rectangleHeightPart;
      return {roundi(length * std::cos(ang / kDegreesPerRadian) / ratio),
              roundi(length * std::sin(ang / kDegreesPerRadian) / ratio)};
    }
    return polar(QPoint(0, 0), ang, length);
  }
  Figure figure(QPoint a, QPoint b, int) const override {
    if (form_ == ToolForm::TiltedRightTriangle) {
      // The right angle sits at Q and the base angle at P, so the second leg is |PQ| times the
      // tangent. For a horizontal PQ of 100 pixels and 30° it is 58 pixels. The clockwise option
      // puts it above a PQ that runs right, otherwise below.
      const double ang = calangle(a, b) + (options().clockwise ? -90 : 90);
      const double t = std::tan(options().baseAngle / kDegreesPerRadian);
      const double length = roundi(distance(a, b));
      const QPoint r(b.x() + roundi(length * std::cos(ang / kDegreesPerRadian) * t),
                     b.y() + roundi(length * std::sin(ang / kDegreesPerRadian) * t));
      return {{{a, b}, {a, r, b}}, {}, {}};
    }
    const QPoint o = sideOffset(a, b);
    // PQ is a path of its own and the second path goes from P round the other corners to Q, which
    // closes the outline without drawing an edge twice.
    return {{{a, b}, {a, a + o, b + o, b}}, {}, {}};
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return lineHint(a, b, label);
  }
  void finish(QPainter& p, QPoint a, QPoint b, const PenSettings& pen) const override {
    if (form_ == ToolForm::TiltedRightTriangle) return;
    // The corner diagonally opposite P; the middle of that diagonal is the centre of the figure.
    const QPoint far = b + sideOffset(a, b);
    centreMark(p, pen, QPoint((a.x() + far.x()) / 2, (a.y() + far.y()) / 2));
  }
};

// --- right triangle 102, isosceles triangle 103, trapezoid 104, parallelogram 109, rhombus 112

class AxisFigureTool : public FigureTool {
 public:
  explicit AxisFigureTool(ToolForm form) : form_(form) {}

 protected:
  ToolForm form_;
  // How far each end of the top side moves inwards. With top 1, bottom 2 and a width of 100 it is
  // 25. The width keeps its sign, so a drag to the left mirrors the figure, and a top longer than
  // the bottom gives an inset that widens it outwards.
  int trapezoidInset(QPoint a, QPoint b) const {
    const double k = double(options().trapezoidTop) / options().trapezoidBottom;
    return roundi((1 - k) * (b.x() - a.x())) / 2;
  }
  // The shift is a percentage of the signed width: 25 with a width of 200 moves the top side by
  // 50, past b.x(). The bounds follow because they come from the figure's points.
  int shift(QPoint a, QPoint b) const {
    return roundi(options().parallelogramShift * double(b.x() - a.x()) / 100.0);
  }
  // Paths are open polylines, so each outline here repeats its first point to close. The base lies
  // at b's height and the apex or top side at a's, which turns the figure upside down when the
  // drag goes up.
  Figure figure(QPoint a, QPoint b, int) const override {
    const QPoint base(a.x(), b.y());  // B: below (or above) the press point
    switch (form_) {
      case ToolForm::RightTriangle: return {{{a, b, base, a}}, {}, {}};
      case ToolForm::IsoscelesTriangle: {
        const QPoint apex((a.x() + b.x()) / 2, a.y());
        return {{{b, base, apex, b}}, {}, {}};
      }
      case ToolForm::Trapezoid: {
        const int i = trapezoidInset(a, b);
        return {{{b, base, QPoint(a.x() + i, a.y()), QPoint(b.x() - i, a.y()), b}}, {}, {}};
      }
      case ToolForm::Parallelogram: {
        const int d = shift(a, b);
        return {{{b, base, QPoint(a.x() + d, a.y()), QPoint(b.x() + d, a.y()), b}}, {}, {}};
      }
      default: {  // the rhombus
        const int mx = (a.x() + b.x()) / 2, my = (a.y() + b.y()) / 2;
        return {{{QPoint(mx, a.y()), QPoint(b.x(), my), QPoint(mx, b.y()), QPoint(a.x(), my),
                  QPoint(mx, a.y())}},
                {},
                {}};
      }
    }
  }
  // A rhombus in the Dash style at 1 pixel is stroked with the pen's own dashes; the other forms
  // go through dashedOutline.
  bool dashesWhenThin() const override { return form_ != ToolForm::Rhombus; }
  // The angle at the bottom left, between the base and the side up to `top`.
  static int baseAngle(QPoint top, QPoint base) {
    // An obtuse result is replaced by its supplement, so 120 reads as 60 and a side leaning either
    // way shows its acute angle.
    const int g = roundi(std::abs(calangle(top, base)));
    return g > 90 ? 180 - g : g;
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    const QPoint base(a.x(), b.y());
    QString text = sizeText(a, b);
    switch (form_) {
      case ToolForm::RightTriangle:
        text += "\n角度：" + QString::number(roundi(calangle(b, a)) % 90) + "°";
        break;
      case ToolForm::IsoscelesTriangle: {
        const QPoint apex((a.x() + b.x()) / 2, a.y());
        // The apex angle is the difference between the directions to the two base corners: 60 and
        // 120 give 60. The absolute value makes the order of the corners irrelevant.
        text += "\n顶角：" +
                QString::number(std::abs(roundi(calangle(apex, b) - calangle(apex, base)) % 180));
        break;
      }
      case ToolForm::Trapezoid:
        // Uses the same inset as figure(), so the angle shown belongs to the side that is drawn.
        text += "\n底角：" +
                QString::number(baseAngle(QPoint(a.x() + trapezoidInset(a, b), a.y()), base));
        break;
      case ToolForm::Parallelogram:
        text += "\n底角：" + QString::number(baseAngle(QPoint(a.x() + shift(a, b), a.y()), base));
        break;
      default:
        break;
    }
    return figureHint(text, a, b, label);
  }
};

// --- cuboid 111, cylinder 110, cone 113 -----------------------------------------------------

class CuboidTool : public FigureTool {
 protected:
  // The step from the front face to the back face, a quarter of the drag with y reversed: a drag
  // of 80 by 40 gives (20, -10), so the back face lies up and to the right.
  static QPoint depth(QPoint a, QPoint b) { return {(b.x() - a.x()) / 4, -((b.y() - a.y()) / 4)}; }
  Figure figure(QPoint a, QPoint b, int) const override {
    const QPoint d = depth(a, b);
    const QPoint tr(b.x(), a.y()), bl(a.x(), b.y());
    // The front face, then the outer back edges from a round to b, then the edge that joins the
    // two top right corners. The three edges meeting at bl + d are left to finish().
    return {{{a, tr, b, bl, a}, {a, a + d, tr + d, b + d, b}, {tr, tr + d}}, {}, {}};
  }
  bool dashesWhenThin() const override { return false; }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return figureHint(sizeText(a, b), a, b, label);
  }
  // The hidden edges, only when the drag went right and down.
  void finish(QPainter& p, QPoint a, QPoint b, const PenSettings& pen) const override {
    if (!(a.x() < b.x() && a.y() < b.y())) return;
    const QPoint d = depth(a, b), bl(a.x(), b.y());
    usePen(p, pen, 1, LineStyle::Dash);
    const QPoint hidden[] = {bl, bl + d, a + d};
    p.drawPolyline(hidden, 3);
    p.drawLine(bl + d, b + d);
  }
};

// The half of an ellipse's box between its left and right points: from `from` counter-
// clockwise on screen to the other side.
Figure::Arc halfEllipse(QRect box, QPoint from) {
  // Starting at the left point gives the lower half and at the right point the upper half. Calls
  // from opposite ends therefore give complementary halves, which is how figure() and finish()
  // share the base of a solid.
  return {box, from.x() <= box.center().x() ? 180 : 0, 180};
}

class SolidTool : public FigureTool {
 public:
  explicit SolidTool(ToolForm form) : cylinder_(form == ToolForm::Cylinder) {}

 protected:
  bool cylinder_;  // a cylinder, or else a cone
  // The base ellipse is centred on b's height with a vertical half-axis of a quarter of the width
  // for the cylinder and a sixth for the cone: 30 or 20 for a width of 120. A leftward drag makes
  // h negative, and box() puts the corners in order again.
  QRect baseBox(QPoint a, QPoint b) const {
    const int h = (b.x() - a.x()) / (cylinder_ ? 4 : 6);
    return box(QPoint(a.x(), b.y() - h), QPoint(b.x(), b.y() + h));
  }
  Figure figure(QPoint a, QPoint b, int) const override {
    Figure f;
    const QPoint bl(a.x(), b.y());
    if (cylinder_) {
      const int h = (b.x() - a.x()) / 4;
      f.paths = {{a, bl}, {QPoint(b.x(), a.y()), b}};
      f.ellipses = {box(QPoint(a.x(), a.y() - h), QPoint(b.x(), a.y() + h))};
    } else {
      const QPoint apex((a.x() + b.x()) / 2, a.y());
      f.paths = {{apex, bl}, {apex, b}};
    }
    // Without width the two ends of the base coincide and no half can be told from the other, so
    // the base is left out here and in finish().
    if (a.x() != b.x()) f.arcs = {halfEllipse(baseBox(a, b), bl)};
    return f;
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return figureHint(sizeText(a, b), a, b, label);
  }
  // The outline with the pen itself: 1 pixel wide for every style but solid.
  void drawFinal(QPainter& p, const Figure& f, const PenSettings& pen) const override {
    // The outline rule dashes paths only and would stroke the ellipse and the arc solid in the
    // Dash style; the pen's own style covers lines and curves alike.
    usePen(p, pen, pen.mylinestyle == LineStyle::Solid ? pen.linewidth : 1, pen.mylinestyle);
    f.draw(p);
  }
  // The back half of the base, thin and dashed.
  void finish(QPainter& p, QPoint a, QPoint b, const PenSettings& pen) const override {
    if (a.x() == b.x()) return;
    usePen(p, pen, 1, LineStyle::Dash);
    const Figure::Arc back = halfEllipse(baseBox(a, b), b);
    p.drawArc(back.box, back.startDegrees * 16, back.spanDegrees * 16);
  }
};

// --- coordinate axes 105 (in a corner) and 106 (through the centre) ------------------------

class AxesTool : public FigureTool {
 public:
  explicit AxesTool(ToolForm form) : quadrant_(form == ToolForm::Quadrant) {}

  QRect press(ToolContext& ctx, QPoint p) override {
    const QRect r = FigureTool::press(ctx, p);
    if (!quadrant_) {  // "0°" at the press, as the lines show it; the drag hides it
      hint_ = lineHint(p, p, ctx.hintLabelSize);
      hint_->text = "0°";
      // Replaces the placement from lineHint with one label size up and to the left of the press
      // point.
      hint_->topLeft = p - QPoint(ctx.hintLabelSize.width(), ctx.hintLabelSize.height());
    }
    return r;
  }

 protected:
  bool quadrant_;  // the axes in a corner, or else through the centre
  // The origin, the x axis's end and the y axis's upper end.
  struct Axes {
    // The heads are kept apart from the line ends because the centred axes run from a to b in drag
    // order. Dragging from (100, 100) to (20, 40) draws the x axis from 100 to 20, yet its head
    // stays at 100 on the right, and the y head at 40 on top.
    QPoint xFrom, xTo, yFrom, yTo, xHead, yHead;
  };
  Axes axes(QPoint a, QPoint b) const {
    // In a corner the origin is the lower left of the dragged box, whatever the direction of the
    // drag.
    if (quadrant_) {
      const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
      const int t = std::min(a.y(), b.y()), bottom = std::max(a.y(), b.y());
      return {{l, bottom}, {r, bottom}, {l, bottom}, {l, t}, {r, bottom}, {l, t}};
    }
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    return {{a.x(), m.y()}, {b.x(), m.y()},          {m.x(), a.y()},
            {m.x(), b.y()}, {std::max(a.x(), b.x()), m.y()}, {m.x(), std::min(a.y(), b.y())}};
  }
  Figure figure(QPoint a, QPoint b, int w) const override {
    const Axes x = axes(a, b);
    Figure f;
    f.paths = {{x.xFrom, x.xTo}, {x.yFrom, x.yTo}};
    // Direction 0 points right and 270 points up. The heads are part of the figure and depend on
    // w, so the bounds include them at the width in use.
    for (const QLine& l : arrowHead(x.xHead, 0, w, false)) f.paths.push_back({l.p1(), l.p2()});
    for (const QLine& l : arrowHead(x.yHead, 270, w, false)) f.paths.push_back({l.p1(), l.p2()});
    return f;
  }
  std::optional<Hint> hintFor(QPoint, QPoint, QSize) const override { return std::nullopt; }
  void drawFinal(QPainter& p, const Figure& f, const PenSettings& pen) const override {
    usePen(p, pen, pen.linewidth, pen.mylinestyle);
    f.draw(p);
  }
  // The grid: thin dashed grey lines at the panel's spacing (a spacing of 0 draws none).
  void finish(QPainter& p, QPoint a, QPoint b, const PenSettings&) const override {
    p.setPen(makePen(kGray, 1, LineStyle::Dash));
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    const int gv = options().gridVerticalGap, gh = options().gridHorizontalGap;
    const Axes x = axes(a, b);
    if (quadrant_) {
      const int l = x.xFrom.x(), r = x.xTo.x(), bottom = x.xFrom.y(), t = x.yTo.y();
      if (options().gridVertical && gv > 0) {
        // Lines are counted from the origin: a width of 100 with a gap of 30 gives lines at 30, 60
        // and 90. The check for a positive gap also keeps the division from meeting zero.
        for (int i = 1; i <= std::abs(dx) / gv; ++i) p.drawLine(l + i * gv, bottom, l + i * gv, t);
      }
      if (options().gridHorizontal && gh > 0) {
        for (int i = 1; i <= std::abs(dy) / gh; ++i) p.drawLine(l, bottom - i * gh, r, bottom - i * gh);
      }
      return;
    }
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (options().gridVertical && gv > 0) {
      // Lines come in pairs about the centre, and halving the count keeps them inside the box: a
      // width of 200 with a gap of 40 gives 5 / 2 = 2 pairs, at 40 and 80 on each side. Counting
      // from 1 leaves the axis itself free.
      for (int i = 1; i <= std::abs(dx / gv) / 2; ++i) {
        for (int s : {-1, 1}) p.drawLine(m.x() + s * i * gv, a.y(), m.x() + s * i * gv, b.y());
      }
    }
    if (options().gridHorizontal && gh > 0) {
      for (int i = 1; i <= std::abs(dy / gh) / 2; ++i) {
        for (int s : {-1, 1}) p.drawLine(a.x(), m.y() + s * i * gh, b.x(), m.y() + s * i * gh);
      }
    }
  }
};

// --- table 91 -------------------------------------------------------------------------------

class TableTool : public FigureTool {
 protected:
  Figure figure(QPoint a, QPoint b, int) const override {
    Figure f;
    // The frame must stay the first path, and each later path must have two points, because
    // drawFinal() separates frame and inner lines by position.
    f.paths.push_back({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y()), a});
    const int rows = options().tableRows, cols = options().tableColumns;
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    for (int i = 1; i < rows; ++i) {
      // Each position is rounded from the whole height instead of adding up a rounded step, so
      // errors do not accumulate: 100 pixels in 3 rows divide at 33 and 67.
      const int y = a.y() + roundi(double(i) * dy / rows);
      f.paths.push_back({QPoint(a.x(), y), QPoint(b.x(), y)});
    }
    for (int i = 1; i < cols; ++i) {
      const int x = a.x() + roundi(double(i) * dx / cols);
      f.paths.push_back({QPoint(x, a.y()), QPoint(x, b.y())});
    }
    return f;
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return boxHint(a, b, label);
  }
  void drawFinal(QPainter& p, const Figure& f, const PenSettings& pen) const override {
    if (!options().tableThinDashes) {
      outlineRule(p, f, pen);
      return;
    }
    // The inner lines thin and dashed, the frame by the outline rule.
    outlineRule(p, Figure{{f.paths.front()}, {}, {}}, pen);
    usePen(p, pen, 1, LineStyle::Dash);
    for (size_t i = 1; i < f.paths.size(); ++i) p.drawLine(f.paths[i][0], f.paths[i][1]);
  }
};

// --- mirror or wall 20 ----------------------------------------------------------------------

class MirrorTool : public TwoPointTool {
 protected:
  bool snaps() const override { return true; }
  bool endsEarly(QPoint a, QPoint b, int) const override { return a == b; }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return lineHint(a, b, label);
  }
  // The line with its strokes, which reach 5w + 5 from the line at 30° past its direction.
  QRect bounds(QPoint a, QPoint b, int w) const override {
    // A stroke starts on the line and ends at this offset from its start, so the line's box joined
    // with the same box moved by the offset holds every stroke. For w = 2 the reach is 15 pixels;
    // the margin below leaves room for the pen.
    const QPoint reach = polar(QPoint(0, 0), calangle(a, b) + 30, 5.0 * std::max(1, w) + 5);
    const int m = w + 4;
    return (box(a, b) | box(a + reach, b + reach)).adjusted(-m, -m, m, m);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    const int lw = std::max(1, pen.linewidth);
    const int hatchWidth = roundi(0.5 * lw);
    if (final) {
      // The strokes go first so that the thicker mirror line is painted over their starting
      // points.
      usePen(p, pen, hatchWidth, pen.mylinestyle);
      for (const QLine& l : mirrorHatch(a, b, lw, true)) p.drawLine(l);
      usePen(p, pen, lw, pen.mylinestyle);
      p.drawLine(a, b);
      return;
    }
    p.drawLine(a, b);
    // The preview keeps the colour and style of the painter's current pen and changes only its
    // width for the strokes.
    QPen thin = p.pen();
    thin.setWidth(std::max(1, hatchWidth));
    p.setPen(thin);
    for (const QLine& l : mirrorHatch(a, b, lw, false)) p.drawLine(l);
  }
};

}  // namespace

std::vector<QLine> mirrorHatch(QPoint a, QPoint e, int lw, bool final) {
  lw = std::max(1, lw);
  const int length = roundi(distance(a, e));
  // A line too short for its width gets no strokes, and the callers then draw the bare line.
  if (4 * roundi(0.5 * lw) + 10 >= length) return {};
  const double ang = calangle(a, e);
  // Strokes stand 5 * lw apart. With lw = 2 and a length of 100, n is 10: the preview draws 11
  // strokes and the release 10. With lw = 4 and a length of 30, n is 1, so the preview shows 2 and
  // the release none.
  const int n = length / (5 * lw);
  if (final && n <= 1) return {};
  std::vector<QLine> out;
  for (int i = 0; i <= (final ? n - 1 : n); ++i) {
    const QPoint s = polar(a, ang, 5.0 * lw * i);
    out.emplace_back(s, polar(s, ang + 30, 5.0 * lw + 5));
  }
  return out;
}

// Each point counts as a 1 by 1 box, so a flat line still has an area. An arc adds its whole
// ellipse box, which also covers the other half that SolidTool::finish() draws.
QRect Figure::bounds() const {
  QRect r;
  for (const auto& path : paths)
    for (QPoint p : path) r |= QRect(p, QSize(1, 1));
  for (const QRect& e : ellipses) r |= e;
  for (const Arc& a : arcs) r |= a.box;
  return r;
}

void Figure::draw(QPainter& p) const {
  for (const auto& path : paths) p.drawPolyline(path.data(), static_cast<int>(path.size()));
  for (const QRect& e : ellipses) p.drawEllipse(e);
  // Qt takes arc angles in sixteenths of a degree.
  for (const Arc& a : arcs) p.drawArc(a.box, a.startDegrees * 16, a.spanDegrees * 16);
}

QRect FigureTool::bounds(QPoint a, QPoint b, int width) const {
  // The margin leaves room for the pen's width around the bare geometry.
  const int m = width + 6;
  return figure(a, b, width).bounds().adjusted(-m, -m, m, m);
}

// In the Dash style dashedOutline cuts each path into pieces, which need a solid pen or they would
// be dashed twice. Solid and the remaining Dash case use the full width with the pen's own style;
// any other style drops to 1 pixel, even at a line width of 5.
void FigureTool::outlineRule(QPainter& p, const Figure& f, const PenSettings& pen) const {
  const int w = pen.linewidth;
  if (pen.mylinestyle == LineStyle::Dash && (w > 1 || dashesWhenThin())) {
    usePen(p, pen, w, LineStyle::Solid);
    for (const auto& path : f.paths)
      for (const QLine& l : dashedOutline(path, w, false)) p.drawLine(l);
    // The paths are already drawn, so only ellipses and arcs remain in this copy.
    Figure curves = f;
    curves.paths.clear();
    curves.draw(p);
    return;
  }
  const bool thin = pen.mylinestyle != LineStyle::Solid && pen.mylinestyle != LineStyle::Dash;
  usePen(p, pen, thin ? 1 : w, pen.mylinestyle);
  f.draw(p);
}

void FigureTool::drawFinal(QPainter& p, const Figure& f, const PenSettings& pen) const {
  outlineRule(p, f, pen);
}

void FigureTool::drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                            bool final) const {
  // The preview strokes the figure with the pen the painter already carries and skips finish(), so
  // centre marks, hidden edges and grids appear only in the final drawing.
  const Figure f = figure(a, b, final ? pen.linewidth : width_);
  if (!final) {
    f.draw(p);
    return;
  }
  // Figure::draw() calls drawEllipse, which would fill the ellipse with any brush left on the
  // painter.
  p.setBrush(Qt::NoBrush);
  drawFinal(p, f, pen);
  finish(p, a, b, pen);
}

std::unique_ptr<Tool> makeTableTool() { return std::make_unique<TableTool>(); }
std::unique_ptr<Tool> makeTiltedTool(ToolForm form) { return std::make_unique<TiltedTool>(form); }
// The form is not checked: one that AxisFigureTool does not name is drawn as a rhombus. In the
// same way TiltedTool falls back to the square, AxesTool to centred axes and SolidTool to the
// cone.
std::unique_ptr<Tool> makeFlatFigureTool(ToolForm form) {
  return std::make_unique<AxisFigureTool>(form);
}
std::unique_ptr<Tool> makeAxesTool(ToolForm form) { return std::make_unique<AxesTool>(form); }
std::unique_ptr<Tool> makeSolidTool(ToolForm form) { return std::make_unique<SolidTool>(form); }
std::unique_ptr<Tool> makeCuboidTool() { return std::make_unique<CuboidTool>(); }

std::unique_ptr<Tool> makeMirrorTool() { return std::make_unique<MirrorTool>(); }

}  // namespace pointer
