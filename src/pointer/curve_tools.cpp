/*
 * Draws figures that need more than a simple stroke: parabola, sine curve, spring, polygon, cubic
 * Bezier curve, and arc or sector outline. The parabola, Bezier and arc tools remember their stage
 * between drags, show the unfinished figure through paintPreview and write to the picture through
 * a FinalPainter when the last drag is released; the polygon writes its edges on the press
 * instead. The sine curve and spring leave the gesture to TwoPointTool and supply the shape, its
 * bounds and its hint. The rectangles returned cover what changed, so they are worked out from the
 * same fields and point functions as the drawing. Those point functions, at the end, depend on
 * nothing but their arguments.
 */
#include "pointer/curve_tools.h"

#include <QPainterPath>
#include <cmath>

#include "common/numeric.h"
#include "pointer/basic_tools.h"
#include "pointer/figure_drawing.h"

namespace pointer {
namespace {

// An empty list gives a null rectangle without the margin; widening a null rectangle would turn it
// into a real area around 0,0.
QRect boundsOf(const std::vector<QPoint>& points, int margin) {
  QRect r;
  for (QPoint p : points) r |= QRect(p, QSize(1, 1));
  return r.isNull() ? r : r.adjusted(-margin, -margin, margin, margin);
}

void polyline(QPainter& p, const std::vector<QPoint>& points) {
  // Fewer than two points make no line. This covers the empty list springPoints gives for no turns
  // and a sine curve reduced to its starting point.
  if (points.size() > 1) p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

// A painter on the picture in the toolbar's mix mode.
struct FinalPainter : QPainter {
  // Painting begins on construction and ends on destruction, so the tools keep it in a block of
  // its own that closes before they return their result.
  explicit FinalPainter(ToolContext& ctx) : QPainter(&ctx.picture) {
    setCompositionMode(toComposition(ctx.pen.penmode));
    useInk(*this, ctx.pen);
  }
};

// The preview pen: not-xor, the pen's width and style.
void previewPen(QPainter& p, const PenSettings& pen) {
  p.setRenderHint(QPainter::Antialiasing, false);
  // On white, (not source) xor white is the source, so the preview shows in the pen's own colour
  // there; on other backgrounds it differs. Red FF0000 gives FF0000 on white and 00FFFF on black.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(makePen(pen.linecolor, pen.linewidth, pen.mylinestyle));
  p.setBrush(Qt::NoBrush);
}

// The result of a release that completes no figure and changes nothing: an empty rectangle, with
// the second value true where a completing release gives false.
ReleaseResult stepDone() { return {{}, true, true, std::nullopt}; }

// --- parabola 122 --------------------------------------------------------------------------------

class ParabolaTool : public Tool {
 public:
  // Which drag begins depends on chordFixed_: the first one sets the chord's start, the second one
  // bends the chord.
  QRect press(ToolContext& ctx, QPoint p) override {
    down_ = true;
    width_ = ctx.pen.linewidth;
    if (!chordFixed_) {
      a_ = chordEnd_ = p;
      return {};
    }
    k_ = p;
    bending_ = true;
    // The curve's points include both chord ends, so these bounds also cover the straight chord
    // preview that the curve replaces.
    return bounds();
  }
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!down_) return {};
    // The bounds are taken before and after the change, and their union returned, so that the
    // previous preview is repainted along with the new one.
    const QRect old = bounds();
    width_ = ctx.pen.linewidth;
    if (!chordFixed_) {
      chordEnd_ = p;
      const int length = roundi(distance(a_, p));
      // The reading is dropped first and set again from 101 pixels on, so it disappears when the
      // chord is dragged back to 100 or less.
      hint_.reset();
      if (length >= 101) {
        hint_ = Hint{"倾角：" + QString::number(roundi(calangle(a_, p))) + "° \n长度：" +
                         QString::number(length),
                     QPoint((a_.x() + p.x()) / 2, (a_.y() + p.y()) / 2), {0, 0}, false, true};
      }
    } else {
      // The pointer marks the top of the curve, not its control point; parabolaControl turns one
      // into the other.
      k_ = parabolaControl(a_, b_, p);
      const QPoint m((a_.x() + b_.x()) / 2, (a_.y() + b_.y()) / 2);
      hint_ = Hint{"顶点：(" + QString::number(p.x()) + "," + QString::number(p.y()) + ")\n倾角：" +
                       QString::number(roundi(calangle(m, p))) + "°",
                   QPoint((a_.x() + b_.x()) / 2, (a_.y() + k_.y()) / 2), {0, 0}, false, true};
    }
    return old | bounds();
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    down_ = false;
    hint_.reset();
    if (!chordFixed_) {
      const QRect old = bounds();
      chordEnd_ = p;
      if (p != a_) {  // a chord of no length is no chord
        b_ = p;
        // From here the next press bends the chord. After a click without movement the flag stays
        // false, and the next press starts a new chord.
        chordFixed_ = true;
      }
      return {old | bounds(), true, true, std::nullopt};
    }
    const QRect old = bounds();
    // The control point is worked out again from the release point, which need not be where the
    // last move was.
    k_ = parabolaControl(a_, b_, p);
    {
      FinalPainter painter(ctx);
      usePen(painter, ctx.pen, ctx.pen.linewidth, ctx.pen.mylinestyle);
      polyline(painter, parabolaPoints(a_, k_, b_));
    }
    // Must come before the flags are cleared: with both of them false and the button up, bounds()
    // is empty.
    const QRect changed = old | bounds();
    chordFixed_ = bending_ = false;
    return {changed, false, true, std::nullopt};
  }
  QRect cancel() override {
    // Read before the reset, since the area to repaint is known only while the stage flags stand.
    const QRect r = bounds();
    chordFixed_ = bending_ = down_ = false;
    hint_.reset();
    return r;
  }
  void paintPreview(QPainter& p, const PenSettings& pen) const override {
    if (!chordFixed_ && !down_) return;
    p.save();
    previewPen(p, pen);
    // Between the two drags bending_ is still false, so the fixed chord stays visible as a
    // straight line until the second press.
    if (bending_) polyline(p, parabolaPoints(a_, k_, b_));
    else p.drawLine(a_, chordFixed_ ? b_ : chordEnd_);
    p.restore();
  }
  std::optional<Hint> hint() const override { return hint_; }
  Qt::CursorShape cursor() const override {
    return chordFixed_ ? Qt::CrossCursor : Qt::ArrowCursor;
  }

 private:
  bool down_ = false;
  // Chooses the drag that press, move and release handle. Set by the first release away from the
  // start, cleared when the curve is drawn or cancelled.
  bool chordFixed_ = false;  // fdrag
  bool bending_ = false;
  QPoint a_, b_, chordEnd_, k_;
  // The pen width of the last press or move, kept because bounds() and cancel() get no pen.
  int width_ = 1;
  std::optional<Hint> hint_;

  QRect bounds() const {
    if (bending_) return boundsOf(parabolaPoints(a_, k_, b_), width_ + 4);
    if (!chordFixed_ && !down_) return {};
    return boundsOf({a_, chordFixed_ ? b_ : chordEnd_}, width_ + 4);
  }
};

// --- sine curve 123 and spring 124 ---------------------------------------------------------------

class SineTool : public TwoPointTool {
 protected:
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return boxHint(a, b, label);
  }
  // With no width every sample falls on the same x, and sinePoints keeps nothing beyond its first
  // point.
  bool endsEarly(QPoint a, QPoint b, int) const override { return a.x() == b.x(); }
  QRect bounds(QPoint a, QPoint b, int w) const override {
    // Overtones can carry the curve above or below the dragged box, so the bounds come from the
    // points themselves and the box is added.
    return boundsOf(sinePoints(a, b, options()), w + 4) | box(a, b);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    const std::vector<QPoint> points = sinePoints(a, b, options());
    if (!final) {
      polyline(p, points);
      return;
    }
    // Styles that solidStroke does not accept are drawn one pixel wide, whatever the pen's width.
    usePen(p, pen, solidStroke(pen) ? pen.linewidth : 1, pen.mylinestyle);
    polyline(p, points);
    if (options().sineCentreLine) {
      usePen(p, pen, 1, LineStyle::Dash);
      // Both ends take the first point's y, which is the middle height; the last point kept may
      // lie off it. The line ends at that point's x.
      p.drawLine(points.front(), QPoint(points.back().x(), points.front().y()));
    }
  }
};

// Zigzag spring inside the dragged box. The direction is decided before TwoPointTool handles each
// move and release, so that the preview and the final figure use the option just written.
class SpringTool : public TwoPointTool {
 public:
  QRect move(ToolContext& ctx, QPoint p) override {
    decide(ctx, start_, p);
    return TwoPointTool::move(ctx, p);
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    decide(ctx, start_, p);
    return TwoPointTool::release(ctx, p);
  }

 protected:
  // With the drag deciding, the direction follows the longer side and the panel shows it.
  static void decide(ToolContext& ctx, QPoint a, QPoint b) {
    ToolOptions& o = ctx.options();
    // The comparison is strict, so a square drag gives a vertical spring: 100 wide and 40 high is
    // horizontal, 60 by 60 is vertical. The value goes into the shared options and stays after the
    // drag.
    if (o.springAutoDirection) o.springHorizontal = std::abs(b.y() - a.y()) < std::abs(b.x() - a.x());
  }
  std::vector<QPoint> points(QPoint a, QPoint b) const {
    return springPoints(a, b, options().springTurns, options().springHorizontal);
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return boxHint(a, b, label);
  }
  bool endsEarly(QPoint a, QPoint b, int) const override {
    // A positive number of turns gives 1 + 3 * turns points, so fewer than two means that no turns
    // are set.
    return points(a, b).size() < 2 || a == b;
  }
  QRect bounds(QPoint a, QPoint b, int w) const override {
    // The points never leave the box, as the steps are rounded towards zero, so the box with room
    // for the stroke is enough.
    return box(a, b).adjusted(-w - 4, -w - 4, w + 4, w + 4);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    if (final) usePen(p, pen, pen.linewidth, pen.mylinestyle);
    polyline(p, points(a, b));
  }
};

// --- polygon 126 ----------------------------------------------------------------------------------
// Built by clicks: a click within 9 pixels of the first vertex closes it, one within 9 pixels
// of the last vertex ends it open.

class PolygonTool : public Tool {
 public:
  // The first click places the starting dot; later ones draw an edge or end the figure. Ending
  // only sets finished_ here, and release does the reset, so edges_ is still there to report.
  QRect press(ToolContext& ctx, QPoint p) override {
    screen_ = ctx.picture.size();
    const PenSettings& pen = ctx.pen;
    if (vertices_.empty()) {
      vertices_.push_back(p);
      {
        FinalPainter painter(ctx);
        startDot(painter, pen);
      }
      edges_ = around({p}, pen.linewidth);
      setHint("开始绘制多边形，请点击多边形的端点。", p);
      return edges_;
    }
    const QPoint last = vertices_.back();
    std::optional<QPoint> to;
    // The first vertex is tested before the last. While there is only one vertex they are the
    // same, and a click near it takes this branch and ends the polygon at its dot.
    if (near(p, vertices_.front())) {
      // The closing edge runs to the vertex itself, not to the click, so the outline meets exactly
      // even when the click is 9 pixels off.
      to = vertices_.front();
      finished_ = true;
    } else if (near(p, last)) {
      finished_ = true;
    } else {
      to = p;
      vertices_.push_back(p);
      setHint("继续绘制多边形请点击多边形的端点，\n要结束绘制多边形，请点击多边形的起点!", p);
    }
    cursor_ = finished_ ? Qt::ArrowCursor : Qt::CrossCursor;
    // Empty only when the polygon ends open: no edge is due, and the release still finishes it.
    if (!to) return {};
    // The edge goes into the picture as it is clicked.
    {
      FinalPainter painter(ctx);
      // Clear all removed the dot from the picture, so it is written back together with the first
      // new edge, after which paintPreview stops showing it.
      if (dotAfterClear_) startDot(painter, pen);
      drawEdge(painter, pen, last, *to);
    }
    dotAfterClear_ = false;
    const QRect r = around({last, *to}, pen.linewidth);
    // Collected over all the clicks, because finishing reports the whole polygon as changed, not
    // just the last edge.
    edges_ |= r;
    return r;
  }
  QRect move(ToolContext&, QPoint p) override { return follow(p); }
  QRect hover(ToolContext&, QPoint p) override { return follow(p); }
  ReleaseResult release(ToolContext&, QPoint) override {
    if (!finished_) return stepDone();
    // Copied first, since reset() empties edges_.
    const QRect changed = edges_;
    reset();
    return {changed, false, true, std::nullopt};
  }
  QRect cancel() override {
    // The edges stay in the picture as clicked; only the building ends.
    reset();
    return {};
  }
  QRect finish() override {
    // With nothing begun, the empty rectangle says there is no figure to record.
    if (vertices_.empty()) return {};
    const QRect r = edges_;
    reset();
    return r;
  }
  // Clear all wipes the edges; the polygon goes on from its first vertex, whose dot shows
  // until the next edge puts it back into the picture.
  QRect cleared() override {
    if (vertices_.empty()) return {};
    vertices_.resize(1);
    dotAfterClear_ = true;
    // What was drawn before the clearing is gone, so the area reported at the end starts again
    // from nothing.
    edges_ = QRect();
    return around(vertices_, 400);
  }
  void paintPreview(QPainter& p, const PenSettings& pen) const override {
    // The edges are already in the picture, so the only thing left to preview is the dot that a
    // clear all took away.
    if (!dotAfterClear_ || vertices_.empty()) return;
    p.save();
    p.setCompositionMode(toComposition(pen.penmode));
    useInk(p, pen);
    startDot(p, pen);
    p.restore();
  }
  std::optional<Hint> hint() const override { return hint_; }
  Qt::CursorShape cursor() const override { return cursor_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

 private:
  // Front is the vertex that closes the figure and back is where the next edge begins. Empty means
  // that no polygon is in progress.
  std::vector<QPoint> vertices_;  // ppolygon first, polylast last
  bool finished_ = false;
  bool dotAfterClear_ = false;
  QRect edges_;  // what the polygon drew so far
  QSize screen_;
  std::optional<Hint> hint_;
  Qt::CursorShape cursor_ = Qt::ArrowCursor;

  static bool near(QPoint a, QPoint b) {
    // A square test, not a circle, with the limit included: for a vertex at (100,100) a click at
    // (109,91) is near and one at (110,100) is not.
    return std::abs(a.x() - b.x()) <= 9 && std::abs(a.y() - b.y()) <= 9;
  }
  static QRect around(const std::vector<QPoint>& points, int w) { return boundsOf(points, w + 4); }
  void setHint(const char* text, QPoint click) {
    // Centred across the screen, at the top when the click is in the lower half.
    const bool lower = screen_.height() / 2 < click.y();
    // For a height of 1080, a click at y 700 is past 540 and puts the hint at y 0; a click at y
    // 300 puts it at y 880. Either way it keeps away from the vertex being placed.
    hint_ = Hint{text, QPoint(0, lower ? 0 : screen_.height() - 200), {0, lower ? 0.0 : 1.0},
                 true, true, true};
  }
  // Only the cursor changes, so nothing needs repainting. The hand shows where a click would end
  // the polygon, using the same test as press.
  QRect follow(QPoint p) {
    if (vertices_.empty() || finished_) return {};
    cursor_ = near(p, vertices_.front()) || near(p, vertices_.back()) ? Qt::PointingHandCursor
                                                                       : Qt::CrossCursor;
    return {};
  }
  void startDot(QPainter& p, const PenSettings& pen) const {
    // The dot is a little wider than the line: a width of 5 gives a radius of 3.5.
    disc(p, pen.linecolor, vertices_.front(), 1 + pen.linewidth / 2.0);
  }
  static void drawEdge(QPainter& p, const PenSettings& pen, QPoint a, QPoint b) {
    // Only solid and dashed edges use the pen's width; the other styles are one pixel wide.
    const bool thin = pen.mylinestyle != LineStyle::Solid && pen.mylinestyle != LineStyle::Dash;
    const int w = thin ? 1 : pen.linewidth;
    if (pen.mylinestyle == LineStyle::Dash && w != 1) {
      usePen(p, pen, w, LineStyle::Solid);
      // Wide dashes are drawn as separate lines from dashedOutline, so the pen itself has to be
      // solid; a dashed pen would break them up again.
      for (const QLine& l : dashedOutline({a, b}, w, false)) p.drawLine(l);
      return;
    }
    usePen(p, pen, w, pen.mylinestyle);
    p.drawLine(a, b);
  }
  void reset() {
    vertices_.clear();
    finished_ = false;
    dotAfterClear_ = false;
    edges_ = QRect();
    hint_.reset();
    cursor_ = Qt::ArrowCursor;
  }
};

// --- cubic Bezier curve 1220 ----------------------------------------------------------------------
// Three drags: the chord from start to end, then both control points together, then the
// second control point alone.

class BezierTool : public Tool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    down_ = true;
    const QRect old = bounds();
    width_ = ctx.pen.linewidth;
    if (stage_ == 0) {
      // All four points start together, so the fields are valid from the first paint on; place()
      // then moves those that belong to the stage.
      p_[0] = p_[1] = p_[2] = p_[3] = p;
      drawing_ = true;
    } else {
      place(p);
    }
    return old | bounds();
  }
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!down_) return {};
    const QRect old = bounds();
    width_ = ctx.pen.linewidth;
    place(p);
    return old | bounds();
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    down_ = false;
    const QRect old = bounds();
    place(p);
    // Every release moves on, even one without movement, so a click can stand for a drag. After
    // stages 0 and 1 the figure is still only a preview.
    if (stage_ < 2) {
      ++stage_;
      return {old | bounds(), true, true, std::nullopt};
    }
    {
      FinalPainter painter(ctx);
      usePen(painter, ctx.pen, ctx.pen.linewidth, ctx.pen.mylinestyle);
      painter.drawPath(path());
    }
    // Must be read while drawing_ is true, as bounds() is empty without it.
    const QRect changed = old | bounds();
    stage_ = 0;
    drawing_ = false;
    return {changed, false, true, std::nullopt};
  }
  QRect cancel() override {
    const QRect r = bounds();
    stage_ = 0;
    drawing_ = down_ = false;
    return r;
  }
  void paintPreview(QPainter& p, const PenSettings& pen) const override {
    if (!drawing_) return;
    p.save();
    previewPen(p, pen);
    if (stage_ == 0) p.drawLine(p_[0], p_[3]);
    else p.drawPath(path());
    p.restore();
  }
  Qt::CursorShape cursor() const override {
    return stage_ != 0 ? Qt::CrossCursor : Qt::ArrowCursor;
  }

 private:
  int stage_ = 0;  // fbeisaier
  bool down_ = false;
  bool drawing_ = false;
  QPoint p_[4];  // start, two controls, end
  int width_ = 1;

  // With a chord from (0,0) to (100,0), a second drag to (50,80) puts both controls there; a third
  // one to (20,-40) moves just the second, leaving controls (50,80) and (20,-40).
  void place(QPoint p) {
    if (stage_ == 0) p_[3] = p;
    else if (stage_ == 1) p_[1] = p_[2] = p;
    else p_[2] = p;
  }
  QPainterPath path() const {
    QPainterPath path(p_[0]);
    path.cubicTo(p_[1], p_[2], p_[3]);
    return path;
  }
  // The curve stays inside the hull of its four points.
  QRect bounds() const {
    return drawing_ ? boundsOf({p_[0], p_[1], p_[2], p_[3]}, width_ + 4) : QRect();
  }
};

// --- arc 403 and sector outline 405 ---------------------------------------------------------------
// The press fixes the centre, the drag the radius and where the arc ends; the second drag
// sweeps the arc counter-clockwise on screen from the pointer's direction to that end.

class ArcTool : public Tool {
 public:
  explicit ArcTool(ToolForm form) : sector_(form == ToolForm::Sector) {}

  QRect press(ToolContext& ctx, QPoint p) override {
    down_ = true;
    width_ = ctx.pen.linewidth;
    if (stage_ == 0) {
      centre_ = last_ = p;
      radius_ = 0;
      stage_ = 1;
      // A 13 by 13 pixel square around the centre, as there is no radius yet to take bounds from.
      return QRect(p, p).adjusted(-6, -6, 6, 6);
    }
    return {};
  }
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!down_ || stage_ == 0) return {};
    const QRect old = bounds();
    width_ = ctx.pen.linewidth;
    last_ = p;
    if (stage_ == 1) {
      radius_ = roundi(distance(p, centre_));
      const bool above = p.y() < centre_.y();
      hint_ = Hint{"圆弧半径：" + QString::number(radius_) + " 角度： " +
                       QString::number(roundi(360 - calangle(centre_, p))) + "° ",
                   QPoint(centre_.x(), above ? centre_.y() + 10 : centre_.y() - 10),
                   {0.5, above ? 0.0 : 1.0}, false, true};
    } else if (hint_) {
      // The sweep's reading, where the radius's reading was.
      const int a1 = roundi(calangle(centre_, end_) - calangle(centre_, p) + 360);
      // Agrees with spanOf: with the end at 0 and the pointer at 90 in calangle's degrees, a1 is
      // 270 and the reading 90. Equal directions read 360, the whole circle.
      hint_->text = "弧心角：" + QString::number(360 - std::abs(a1) % 360) + "° ";
    }
    return old | bounds();
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    down_ = false;
    const QRect old = bounds();
    if (stage_ == 1) {
      end_ = last_ = p;
      radius_ = roundi(distance(p, centre_));
      if (radius_ == 0) {
        // Back to the start, so the next press sets a new centre. The old bounds were taken before
        // this and still cover the line to be erased.
        stage_ = 0;  // no radius: nothing to sweep
        hint_.reset();
      } else {
        stage_ = 2;
      }
      return {old | bounds(), true, true, std::nullopt};
    }
    // A release with no figure in progress, as after a cancel, draws nothing.
    if (stage_ != 2) return stepDone();
    last_ = p;
    {
      FinalPainter painter(ctx);
      drawArc(painter, ctx.pen, p);
    }
    const QRect changed = old | bounds();
    stage_ = 0;
    hint_.reset();
    return {changed, false, true, std::nullopt};
  }
  QRect cancel() override {
    const QRect r = bounds();
    stage_ = 0;
    down_ = false;
    hint_.reset();
    return r;
  }
  void paintPreview(QPainter& p, const PenSettings& pen) const override {
    if (stage_ == 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (stage_ == 1) {
      p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      p.setPen(makePen(pen.linecolor, 1, LineStyle::Dash));
      p.drawLine(centre_, last_);
      disc(p, pen.linecolor, centre_, 1 + pen.linewidth / 2.0);
    } else {
      p.setCompositionMode(toComposition(pen.penmode));
      useInk(p, pen);
      drawFixed(p, pen);
      // The sweep shows only while the button is held; between the drags just the dots and, for a
      // sector, the first radius are visible.
      if (down_) {
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        p.setPen(makePen(pen.linecolor, arcWidth(pen), pen.mylinestyle));
        // Qt takes arc angles in sixteenths of a degree, hence the factor 16.
        p.drawArc(circle(), startOf(last_) * 16, spanOf(last_) * 16);
      }
    }
    p.restore();
  }
  std::optional<Hint> hint() const override { return hint_; }
  Qt::CursorShape cursor() const override {
    return stage_ != 0 ? Qt::CrossCursor : Qt::ArrowCursor;
  }

 private:
  bool sector_;
  // 0 nothing begun, 1 radius being dragged, 2 radius and end fixed, sweep to come. In stage 2 the
  // radius is at least 1.
  int stage_ = 0;  // arcstate
  bool down_ = false;
  QPoint centre_, end_, last_;  // end_: arcx1, arcy1
  int radius_ = 0;
  int width_ = 1;
  std::optional<Hint> hint_;

  QRect circle() const {
    return QRect(centre_.x() - radius_, centre_.y() - radius_, 2 * radius_, 2 * radius_);
  }
  // Degrees counter-clockwise on screen from 3 o'clock, as the arc primitive takes them.
  int qtAngle(QPoint p) const { return roundi(360 - calangle(centre_, p)) % 360; }
  int startOf(QPoint e) const { return qtAngle(e); }
  int spanOf(QPoint e) const {
    // The remainder of a negative number is negative in C++, so 360 is added and the remainder
    // taken again: from 300 to 30 is -270, which becomes 90.
    const int span = ((qtAngle(end_) - qtAngle(e)) % 360 + 360) % 360;
    return span == 0 ? 360 : span;  // the same direction twice is the whole circle
  }
  static int arcWidth(const PenSettings& pen) {
    return pen.mylinestyle == LineStyle::Solid ? pen.linewidth : 1;
  }
  void radiusLine(QPainter& p, const PenSettings& pen, QPoint to) const {
    if (pen.mylinestyle == LineStyle::Dash) {
      usePen(p, pen, pen.linewidth, LineStyle::Solid);
      // The dashes are separate segments drawn with a solid pen, so they keep the full width,
      // unlike a dashed arc, which arcWidth makes one pixel wide.
      for (const QLine& l : dashSegments(centre_, to, pen.linewidth)) p.drawLine(l);
      return;
    }
    usePen(p, pen, pen.mylinestyle == LineStyle::Solid ? pen.linewidth : 1, pen.mylinestyle);
    p.drawLine(centre_, to);
  }
  // What the first drag fixed: the centre's dot, the end's dot and the sector's first radius.
  void drawFixed(QPainter& p, const PenSettings& pen) const {
    disc(p, pen.linecolor, centre_, 1 + pen.linewidth / 2.0);
    disc(p, pen.linecolor, end_, 1 + pen.linewidth / 2.0);
    if (sector_) radiusLine(p, pen, end_);
  }
  void drawArc(QPainter& p, const PenSettings& pen, QPoint e) const {
    drawFixed(p, pen);
    usePen(p, pen, arcWidth(pen), pen.mylinestyle);
    p.drawArc(circle(), startOf(e) * 16, spanOf(e) * 16);
    // Only the pointer's direction counts in the second drag, so this radius ends on the circle
    // rather than at the pointer.
    if (sector_) radiusLine(p, pen, polar(centre_, calangle(centre_, e), radius_));
  }
  // The radius line, or the arc swept so far with the dots and radii.
  QRect bounds() const {
    if (stage_ == 0) return {};
    std::vector<QPoint> points{centre_, last_};
    if (stage_ == 2) {
      points.push_back(end_);
      const int start = startOf(last_), span = spanOf(last_);
      for (int k = 0; k <= 32; ++k) {
        // The arc can reach past the centre, end and pointer, so 33 points along it are added. The
        // angle is negated because polar takes calangle's clockwise degrees.
        points.push_back(polar(centre_, -(start + span * k / 32.0), radius_));
      }
    }
    return boundsOf(points, width_ + 4);
  }
};

}  // namespace

// A quadratic Bezier curve in 101 points; the first is exactly a and the last exactly b. The curve
// does not pass through k: for (0,0), k (50,-80) and (100,0) its middle is (50,-40).
std::vector<QPoint> parabolaPoints(QPoint a, QPoint k, QPoint b) {
  std::vector<QPoint> out;
  out.reserve(101);
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0, u = 1 - t;
    out.emplace_back(roundi(u * u * a.x() + 2 * t * u * k.x() + t * t * b.x()),
                     roundi(u * u * a.y() + 2 * t * u * k.y() + t * t * b.y()));
  }
  return out;
}

QPoint parabolaControl(QPoint a, QPoint b, QPoint pointer) {
  const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
  // The curve's middle lies halfway between the chord's midpoint and the control point, so the
  // control goes twice as far out as the pointer. For a chord from (0,0) to (100,0) and the
  // pointer at (50,-40) it is (50,-80), and the curve peaks at the pointer.
  return polar(m, calangle(m, pointer), 2.0 * roundi(distance(pointer, m)));
}

std::vector<QPoint> sinePoints(QPoint a, QPoint b, const ToolOptions& o) {
  const int ym = (a.y() + b.y()) / 2;
  // Half the height with its sign kept, so dragging upwards turns the curve over: the first swing
  // goes towards b's side.
  const double zi = static_cast<double>(common::divTrunc(b.y() - a.y(), 2));  // signed
  const int k = o.sinePeriods;
  const int h = o.overtones ? 1 : 0;
  const double dx = b.x() - a.x();
  std::vector<QPoint> out{QPoint(a.x(), ym)};
  // An overtone of multiple n at sample i.
  auto overtone = [&](int i, int n, double strength, double phase) {
    // The angle is i * n * k degrees, while the main curve uses half of i * k, so a multiple of 1
    // swings twice in each main period. With overtones off, h makes this 0.
    return h * roundi(zi * strength * std::sin((double(i) * n * k + phase) * kPi / 180));
  };
  for (int i = 0; i <= 720; ++i) {
    const int px = a.x() + roundi(dx * i / 720);
    // i runs to 720 in half degrees, which gives k full periods. From (0,0) to (720,100) with k 1,
    // sample 180 is at 90 degrees and gives (180,100).
    const int py = ym + roundi(zi * std::sin(k * i * kPi / 360)) +
                   overtone(i, o.overtone1Multiple, o.overtone1Strength, o.overtone1Phase) +
                   overtone(i, o.overtone2Multiple, o.overtone2Strength, o.overtone2Phase);
    // A sample is kept only when both coordinates differ from the last one kept, so the curve may
    // stop a little short of b's x. A drag without height keeps just the starting point.
    if (px != out.back().x() && py != out.back().y()) out.emplace_back(px, py);
  }
  return out;
}

std::vector<QPoint> springPoints(QPoint a, QPoint b, int turns, bool horizontal) {
  // Also guards the divisions by 4 * turns below.
  if (turns <= 0) return {};
  std::vector<QPoint> out;
  if (horizontal) {
    // A quarter of a turn in whole pixels, negative when dragged leftwards. The remainder is
    // dropped: 100 wide with 3 turns gives 8, so the spring ends 96 from a. Below 4 * turns pixels
    // the step is 0 and the zigzag folds into one line.
    const int s = (b.x() - a.x()) / (4 * turns);
    const int ym = (a.y() + b.y()) / 2;
    int x = a.x();
    out.emplace_back(x, ym);
    for (int i = 0; i < turns; ++i) {
      // Each turn goes to one side after one step, to the other after two more, and back to the
      // middle after the fourth, so the turns join on the centre line.
      out.emplace_back(x += s, a.y());
      out.emplace_back(x += 2 * s, b.y());
      out.emplace_back(x += s, ym);
    }
  } else {
    const int s = (b.y() - a.y()) / (4 * turns);
    const int xm = (a.x() + b.x()) / 2;
    int y = a.y();
    out.emplace_back(xm, y);
    for (int i = 0; i < turns; ++i) {
      out.emplace_back(a.x(), y += s);
      out.emplace_back(b.x(), y += 2 * s);
      out.emplace_back(xm, y += s);
    }
  }
  return out;
}

std::unique_ptr<Tool> makeParabolaTool() { return std::make_unique<ParabolaTool>(); }
std::unique_ptr<Tool> makeSineTool() { return std::make_unique<SineTool>(); }
std::unique_ptr<Tool> makeSpringTool() { return std::make_unique<SpringTool>(); }
std::unique_ptr<Tool> makePolygonTool() { return std::make_unique<PolygonTool>(); }
std::unique_ptr<Tool> makeBezierTool() { return std::make_unique<BezierTool>(); }
// Any form other than Sector gives the plain arc, without the two radii.
std::unique_ptr<Tool> makeArcTool(ToolForm form) { return std::make_unique<ArcTool>(form); }

}  // namespace pointer
