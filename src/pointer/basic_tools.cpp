/*
 * Draws straight lines, arrows, boxes, squares, circles and waves from a press point and an end
 * point, plus a polyline built click by click. TwoPointTool runs the drag: press stores the start,
 * move returns the area to repaint, paintPreview draws a temporary figure on the caller's painter,
 * and release paints the final one into ctx.picture. Subclasses fill in the hooks for bounds,
 * hint, early end and drawFigure, whose last argument tells preview from final drawing. A preview
 * relies on setupPreview for its pen, brush and mode, while the final branches choose their own.
 */
#include "pointer/basic_tools.h"

#include <cmath>

#include "pointer/figure_drawing.h"

namespace pointer {
namespace {

// --- lines ------------------------------------------------------------------------------

class LineTool : public TwoPointTool {
 protected:
  // Makes release pass the end point through snapEnd when the pen's angleSnap is on, and makes
  // press replace the hint text with "0°".
  bool snaps() const override { return true; }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return lineHint(a, b, label);
  }
  // The preview uses the pen that setupPreview has set. In the final drawing a dashed line is cut
  // into separate pieces by dashSegments, each stroked solid at full width; other styles go to
  // strokeLine.
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    if (!final) {
      p.drawLine(a, b);
      return;
    }
    if (pen.mylinestyle == LineStyle::Dash) {
      usePen(p, pen, pen.linewidth, LineStyle::Solid);
      for (const QLine& l : dashSegments(a, b, pen.linewidth)) p.drawLine(l);
      return;
    }
    strokeLine(p, pen, a, b);
  }
};

// The form decides only where heads go: at the middle, at the end, or at both ends. heads computes
// them for preview and final drawing alike, so the two agree.
class ArrowTool : public TwoPointTool {
 public:
  explicit ArrowTool(ToolForm form) : form_(form) {}

 protected:
  ToolForm form_;
  bool snaps() const override { return true; }
  // A drag shorter than 4 line widths on both axes gives no arrow. With w = 3, an offset of (11,
  // 11) is dropped but (12, 0) is kept. drawFigure asks the same question, so the preview stays
  // empty for as long as release would draw nothing.
  bool endsEarly(QPoint a, QPoint b, int w) const override {
    return std::abs(a.x() - b.x()) < 4 * w && std::abs(a.y() - b.y()) < 4 * w;
  }
  // Heads stick out of the box around a and b, so the margin is wider than the default: 24 pixels
  // instead of 6 at w = 2.
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const int m = 5 * w + 14;
    return box(a, b).adjusted(-m, -m, m, m);
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return lineHint(a, b, label);
  }
  std::vector<QLine> heads(QPoint a, QPoint b, int w) const {
    const double ang = calangle(a, b);
    std::vector<QLine> out;
    // The middle head sits half the rounded length along the line from a. The division turns the
    // angle from degrees into radians: at angle 0 and length 100 the head is 50 pixels to the
    // right of a.
    if (form_ == ToolForm::MiddleHead) {
      const double d = roundi(distance(a, b));
      const double rad = ang / 57.295779513082320877;
      const QPoint m(a.x() + roundi(d / 2 * std::cos(rad)), a.y() + roundi(d / 2 * std::sin(rad)));
      out = arrowHead(m, ang, w, false);
    } else {
      out = arrowHead(b, ang, w, false);
    }
    if (form_ == ToolForm::DoubleHead) {
      for (const QLine& l : arrowHead(a, ang, w, true)) out.push_back(l);
    }
    return out;
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    if (endsEarly(a, b, pen.linewidth)) return;
    if (!final) {
      p.drawLine(a, b);
      for (const QLine& l : heads(a, b, pen.linewidth)) p.drawLine(l);
      return;
    }
    // This pen serves the heads; the shaft follows through strokeLine, which gets the pen settings
    // itself.
    usePen(p, pen, pen.linewidth, pen.mylinestyle);
    for (const QLine& l : heads(a, b, pen.linewidth)) p.drawLine(l);
    strokeLine(p, pen, a, b);
  }
};

// Keeps the snapping and angle hint of LineTool. coarseDashSegments decides both whether there is
// a figure at all and what is drawn, so an accepted release has at least one dash.
class CoarseDashTool : public LineTool {
 protected:
  bool endsEarly(QPoint a, QPoint b, int w) const override {
    return coarseDashSegments(a, b, w).empty();
  }
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const int m = 5 * w + 4;  // the last dash may reach 4w past the end
    return box(a, b).adjusted(-m, -m, m, m);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    if (!final) {
      p.drawLine(a, b);
      return;
    }
    // Replaces the composition mode that release has just set from penmode, so it must stay after
    // that call and before the dashes.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    usePen(p, pen, pen.linewidth, LineStyle::Solid);
    for (const QLine& l : coarseDashSegments(a, b, pen.linewidth)) p.drawLine(l);
  }
};

// --- boxes: rectangle 3, rounded rectangle 9, filled rectangle 33, ellipse 4, filled 44 --

// What boxes and squares share: the outline of the figure (rectangle, rounded rectangle or
// ellipse), its repaint margin and the brush of the filled kinds.
class OutlineTool : public TwoPointTool {
 public:
  // The flags are derived once from the form. A form that sets neither ellipse_ nor rounded_ is
  // drawn as a plain rectangle by outline.
  explicit OutlineTool(ToolForm form)
      : form_(form),
        ellipse_(form == ToolForm::Ellipse || form == ToolForm::FilledEllipse),
        rounded_(form == ToolForm::Rounded),
        filled_(form == ToolForm::Filled || form == ToolForm::FilledEllipse) {}

 protected:
  ToolForm form_;
  bool ellipse_, rounded_, filled_;
  bool filled() const { return filled_; }
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const int m = 2 * w + 4;
    return box(a, b).adjusted(-m, -m, m, m);
  }
  void setupPreview(QPainter& p, const PenSettings& pen) const override {
    // The base call comes first because it sets an empty brush; after the fill brush it would wipe
    // the fill from the preview.
    TwoPointTool::setupPreview(p, pen);
    if (filled_) p.setBrush(QBrush(toQColor(pen.linecolor), pen.mybrushstyle));
  }
  void outline(QPainter& p, QRect r) const {
    // The corner radii are an eighth of each side, with the first division in whole numbers: a
    // width of 103 gives 103 / 4 = 25, then 12.5.
    if (ellipse_) p.drawEllipse(r);
    else if (rounded_) p.drawRoundedRect(r, r.width() / 4 / 2.0, r.height() / 4 / 2.0);
    else p.drawRect(r);
  }
};

class BoxTool : public OutlineTool {
 public:
  explicit BoxTool(ToolForm form) : OutlineTool(form) {}

 protected:
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return boxHint(a, b, label);
  }
  // Final drawing takes one of four ways: filled, one solid stroke, pieces of dashes for the plain
  // rectangle, or nested outlines for what is left. Filled figures return early and so get no
  // centre mark.
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    QRect r = box(a, b);
    if (!final) {
      outline(p, r);
      return;
    }
    if (filled()) {
      usePen(p, pen, pen.linewidth, pen.mylinestyle);
      p.setBrush(QBrush(toQColor(pen.linecolor), pen.mybrushstyle));
      // A click or tiny drag of up to 5 pixels on both axes leaves a round dot centred on the
      // press point instead of a sliver. With w = 4 it is 8 pixels across, starting 4 left of and
      // above a.
      if (form_ == ToolForm::FilledEllipse && std::abs(b.x() - a.x()) <= 5 && std::abs(b.y() - a.y()) <= 5) {
        const int w = pen.linewidth;
        r = QRect(a.x() - w, a.y() - w, 2 * w, 2 * w);
      }
      outline(p, r);
      return;
    }
    p.setBrush(Qt::NoBrush);
    if (solidStroke(pen)) {
      usePen(p, pen, pen.linewidth, pen.mylinestyle);
      outline(p, r);
    } else if (form_ == ToolForm::Plain && pen.mylinestyle == LineStyle::Dash) {
      usePen(p, pen, pen.linewidth, LineStyle::Solid);
      // The corners are listed in order round the rectangle, starting at the press point; another
      // order would send dashes across the inside.
      for (const QLine& l : dashedOutline({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())},
                                          pen.linewidth, true)) {
        p.drawLine(l);
      }
    } else {
      // The callback repeats the tool's own outline shape for each rectangle that nested hands it,
      // so rounded boxes and ellipses share this path.
      nested(p, pen, r, [&](QRect inner) { outline(p, inner); });
    }
    // Whole-number halves: corners (0, 0) and (5, 3) put the mark at (2, 1).
    centreMark(p, pen, QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2));
  }
};

// --- squares 30, 90, 330 and circles 40, 440 ---------------------------------------------

class SquareTool : public OutlineTool {
 public:
  explicit SquareTool(ToolForm form) : OutlineTool(form) {}

 protected:
  // Circles are labelled by radius, squares by squareHint, whose last argument is true only for
  // the filled square.
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    if (ellipse_) return radiusHint(a, b, label);
    return squareHint(a, b, label, form_ == ToolForm::Filled);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    const auto sq = squareBox(a, b);
    // Tested before the check of sq, so a click with the filled circle leaves its dot even when
    // squareBox yields no square.
    if (filled() && final && std::abs(b.x() - a.x()) <= 5 && std::abs(b.y() - a.y()) <= 5 &&
        form_ == ToolForm::FilledEllipse) {
      usePen(p, pen, pen.linewidth, pen.mylinestyle);
      p.setBrush(QBrush(toQColor(pen.linecolor), pen.mybrushstyle));
      const int w = pen.linewidth;
      p.drawEllipse(QRect(a.x() - w, a.y() - w, 2 * w, 2 * w));
      return;
    }
    // With no square to draw, preview and final drawing both leave the picture alone.
    if (!sq) return;
    if (!final) {
      outline(p, *sq);
      return;
    }
    if (filled()) {
      usePen(p, pen, pen.linewidth, pen.mylinestyle);
      p.setBrush(QBrush(toQColor(pen.linecolor), pen.mybrushstyle));
      outline(p, *sq);
      return;
    }
    p.setBrush(Qt::NoBrush);
    if (solidStroke(pen)) {
      usePen(p, pen, pen.linewidth, pen.mylinestyle);
      outline(p, *sq);
    } else if (form_ == ToolForm::Rounded) {
      // Comes before the dash cases, so a rounded square with a dashed pen is drawn nested too.
      nested(p, pen, *sq, [&](QRect inner) { outline(p, inner); });
    } else if (pen.mylinestyle == LineStyle::Dash && form_ == ToolForm::Plain) {
      usePen(p, pen, pen.linewidth, LineStyle::Solid);
      // The dashes turn at the square's own corner, not at b, because the pointer is rarely on an
      // exact diagonal.
      const QPoint c = *squareCorner(a, b);
      for (const QLine& l : dashedOutline({a, QPoint(c.x(), a.y()), c, QPoint(a.x(), c.y())},
                                          pen.linewidth, true)) {
        p.drawLine(l);
      }
    } else if (pen.mylinestyle == LineStyle::Dash && form_ == ToolForm::Ellipse) {
      // The centre is taken in floating point to match the fractional radius: a square 11 wide at
      // 0 gives centre 5.5 and radius 5.5, where the integer centre would be 5. If dashedCircle
      // returns no chords, a one-pixel dashed pen draws the circle instead.
      const auto chords = dashedCircle(QRectF(*sq).center(), sq->width() / 2.0, pen.linewidth, 11);
      if (!chords) {
        usePen(p, pen, 1, LineStyle::Dash);
        outline(p, *sq);
      } else {
        usePen(p, pen, pen.linewidth, LineStyle::Solid);
        for (const QLineF& l : *chords) p.drawLine(l);
      }
    } else {
      // The remaining styles are drawn one pixel wide whatever the line width.
      usePen(p, pen, 1, pen.mylinestyle);
      outline(p, *sq);
    }
    // A click without any movement gets no centre mark.
    if (a != b) centreMark(p, pen, sq->center());
  }
};

// --- transparent boxes 331 red, 332 yellow, 333 blue -------------------------------------

class TransparentBoxTool : public TwoPointTool {
 public:
  // Colours hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue. Any form other
  // than Red or Yellow becomes blue.
  explicit TransparentBoxTool(ToolForm form)
      : color_(form == ToolForm::Red ? 0x0000FF : form == ToolForm::Yellow ? 0x00FFFF : 0xFF0000) {}

 protected:
  common::Color color_;
  std::optional<Hint> hintFor(QPoint, QPoint, QSize) const override { return std::nullopt; }
  // No outline is drawn, so the line width does not matter and two pixels of slack are enough.
  QRect bounds(QPoint a, QPoint b, int) const override { return box(a, b).adjusted(-2, -2, 2, 2); }
  // Skips the base version on purpose of need: drawFigure sets pen and brush itself, and only the
  // mode differs between preview and final.
  void setupPreview(QPainter& p, const PenSettings&) const override {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  }
  // Inside the box every pixel becomes NOT (pixel XOR colour).
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings&, bool final) const override {
    // Overrides the mode release took from penmode; in a preview it is already set. Red over white
    // gives NOT FF0000 = 00FFFF, XOR FFFFFF = FF0000, so white turns red. A second red box over
    // the first gives 00FFFF XOR FF0000 = FFFFFF, white again.
    if (final) p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setRenderHint(QPainter::Antialiasing, false);  // each pixel inverted once
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(color_));
    p.drawRect(box(a, b));
  }
};


// --- wavy line 21 -------------------------------------------------------------------------

class WaveTool : public LineTool {
 protected:
  // Snapping is still inherited from LineTool; only the label is dropped, and press copes with the
  // empty hint.
  std::optional<Hint> hintFor(QPoint, QPoint, QSize) const override { return std::nullopt; }
  // The wave swings w + 1 to either side and the stroke adds half its width: about 7 pixels at w =
  // 4, inside the margin of 14.
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const int m = 2 * w + 6;
    return box(a, b).adjusted(-m, -m, m, m);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    if (final) usePen(p, pen, pen.linewidth, pen.mylinestyle);
    const std::vector<QPoint> pts = wavePoints(a, b, pen.linewidth);
    // When both ends coincide, wavePoints returns the start alone and nothing is drawn.
    if (pts.size() > 1) p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
  }
};

// --- circles 401 (centre and radius) and 402 (centred on the pointer, through the press) --

class CentreCircleTool : public TwoPointTool {
 public:
  explicit CentreCircleTool(ToolForm form) : atPress_(form == ToolForm::CentreAtPress) {}

  // Unlike the other two-point tools, this one paints into the picture at once: a dot 3 pixels
  // across on the centre of the pressed pixel. It must therefore return a repaint area, where the
  // base press returns an empty one. The hint made by the base is dropped until the first move.
  QRect press(ToolContext& ctx, QPoint p) override {
    TwoPointTool::press(ctx, p);
    hint_.reset();
    QPainter painter(&ctx.picture);
    painter.setCompositionMode(toComposition(ctx.pen.penmode));
    useInk(painter, ctx.pen);
    usePen(painter, ctx.pen, ctx.pen.linewidth, LineStyle::Solid);
    painter.setBrush(toQColor(ctx.pen.linecolor));
    painter.drawEllipse(QPointF(p) + QPointF(0.5, 0.5), 1.5, 1.5);
    const int m = ctx.pen.linewidth + 2;
    return QRect(p, p).adjusted(-m, -m, m, m);
  }

 protected:
  bool atPress_;
  // With the pointer as centre, the circle still passes through the press point, because the
  // radius is the distance between the two.
  QPoint centre(QPoint a, QPoint b) const { return atPress_ ? a : b; }
  int radius(QPoint a, QPoint b) const { return roundi(distance(a, b)); }
  // The circle reaches far outside the box of a and b, so the area is built from the radius. From
  // (0, 0) to (30, 40) the radius is 50; with w = 2 that makes 56 to each side, a square of 113.
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const QPoint c = centre(a, b);
    const int r = radius(a, b) + w + 4;
    return QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1);
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    Hint h;
    const int r = radius(a, b);
    h.text = "半径：" + QString::number(r);
    // The label sits on the centre, so it stays hidden until the radius passes 50 and there is
    // room round it.
    h.visible = r > 50;
    h.topLeft = centre(a, b) - QPoint(label.width() / 2, label.height() / 2);
    return h;
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    const QPoint c = centre(a, b);
    const int r = radius(a, b);
    const QRectF circle(c.x() - r, c.y() - r, 2.0 * r, 2.0 * r);
    if (!final) {
      p.drawEllipse(circle);
      return;
    }
    p.setBrush(Qt::NoBrush);
    const int w = pen.linewidth;
    // A dashed pen one pixel wide skips the chords and goes to the branches below. For wider pens,
    // an empty result from dashedCircle falls back to a one-pixel dashed circle.
    if (pen.mylinestyle == LineStyle::Dash && w > 1) {
      const auto chords = dashedCircle(QPointF(c), r, w, atPress_ ? 11 : 6);
      if (!chords) {
        usePen(p, pen, 1, LineStyle::Dash);
        p.drawEllipse(circle);
      } else {
        usePen(p, pen, w, LineStyle::Solid);
        for (const QLineF& l : *chords) p.drawLine(l);
      }
    } else if (solidStroke(pen)) {
      usePen(p, pen, w, pen.mylinestyle);
      p.drawEllipse(circle);
    } else {
      usePen(p, pen, 1, pen.mylinestyle);
      p.drawEllipse(circle);
    }
    centreMark(p, pen, c);
  }
};

// --- horizontal-vertical polyline 22 -------------------------------------------------------
// Built by clicks: each click adds an axis-parallel segment from the last corner; a click
// within 14 pixels of the last corner finishes it, and the whole polyline is one history step.
// It goes on across other tools until that click or a clear all.

class AxisPolylineTool : public Tool {
 public:
  // The first click only fixes the starting corner. Each later click paints a segment into the
  // picture at once; only the closing click makes release ask for a history record.
  QRect press(ToolContext& ctx, QPoint p) override {
    if (!active_) {
      active_ = true;
      corner_ = last_ = p;
      finished_ = false;
      return {};
    }
    // Taken before corner_ and last_ change, since it must cover the preview line now on screen.
    const QRect old = segmentBounds(corner_, axisPoint(last_), ctx.pen.linewidth);
    const QPoint end = axisPoint(p);
    QRect changed = segmentBounds(corner_, end, ctx.pen.linewidth);
    {
      QPainter painter(&ctx.picture);
      painter.setCompositionMode(toComposition(ctx.pen.penmode));
      useInk(painter, ctx.pen);
      drawSegment(painter, ctx.pen, corner_, end);
    }
    // Compares the raw click with the old corner, after the segment is painted, so the closing
    // click also adds its short piece. An offset of (14, 14) closes the polyline, (15, 0) carries
    // on.
    if (std::abs(p.x() - corner_.x()) < 15 && std::abs(p.y() - corner_.y()) < 15) {
      active_ = false;
      finished_ = true;
      cursorTo_.reset();
    } else {
      finished_ = false;
      corner_ = end;
      last_ = end;
      // The new corner may lie off the click, so release passes this point on to bring the cursor
      // to where the next segment starts.
      cursorTo_ = end;
    }
    return changed.united(old);
  }
  // The preview follows the pointer the same way whether or not a button is held.
  QRect move(ToolContext& ctx, QPoint p) override { return hover(ctx, p); }
  QRect hover(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    const QRect old = segmentBounds(corner_, axisPoint(last_), ctx.pen.linewidth);
    last_ = p;
    return old.united(segmentBounds(corner_, axisPoint(p), ctx.pen.linewidth));
  }
  // Hands over the outcome of the last press and clears it, so neither the record nor the cursor
  // move is reported twice.
  ReleaseResult release(ToolContext&, QPoint) override {
    ReleaseResult r;
    r.record = finished_;
    r.cursorTo = cursorTo_;
    cursorTo_.reset();
    finished_ = false;
    return r;
  }
  QRect cancel() override {
    if (!active_) return {};
    active_ = false;
    // No pen is passed in here, so a width of 400 stands for the unknown one and makes the repaint
    // margin 404. Segments already painted stay in the picture.
    return segmentBounds(corner_, axisPoint(last_), 400);
  }
  void paintPreview(QPainter& p, const PenSettings& pen) const override {
    if (!active_) return;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // Uses the same widths as drawSegment: styles other than solid and dash are one pixel wide, so
    // the preview does not promise a thicker line.
    p.setPen(makePen(pen.linecolor, pen.mylinestyle == LineStyle::Solid ||
                                            pen.mylinestyle == LineStyle::Dash
                                        ? pen.linewidth
                                        : 1,
                     pen.mylinestyle));
    p.drawLine(corner_, axisPoint(last_));
    p.restore();
  }
  bool previewsWithoutButton() const { return active_; }
  // Choosing another tool does not end the polyline: the next click with it continues from
  // the last corner.
  bool carriesOn() const override { return active_; }

 private:
  // finished_ is true only from the closing press until its release.
  bool active_ = false, finished_ = false;
  // corner_ is the fixed end of the next segment; last_ is the latest pointer position, put on an
  // axis only when used.
  QPoint corner_, last_;
  std::optional<QPoint> cursorTo_;

  // The axis with the larger movement wins, and a tie goes vertical. From corner (10, 10), (30,
  // 15) becomes (30, 10) and (20, 20) becomes (10, 20).
  QPoint axisPoint(QPoint p) const {
    if (std::abs(p.y() - corner_.y()) < std::abs(p.x() - corner_.x())) return {p.x(), corner_.y()};
    return {corner_.x(), p.y()};
  }
  static QRect segmentBounds(QPoint a, QPoint b, int w) {
    const int m = w + 4;
    return box(a, b).adjusted(-m, -m, m, m);
  }
  static void drawSegment(QPainter& p, const PenSettings& pen, QPoint a, QPoint b) {
    const bool thinStyle = pen.mylinestyle != LineStyle::Solid && pen.mylinestyle != LineStyle::Dash;
    const int w = thinStyle ? 1 : pen.linewidth;
    // Wide dashes are cut into solid pieces; at width 1 the pen's own dash style is used.
    if (pen.mylinestyle == LineStyle::Dash && w != 1) {
      usePen(p, pen, w, LineStyle::Solid);
      for (const QLine& l : dashSegments(a, b, w)) p.drawLine(l);
      return;
    }
    usePen(p, pen, w, pen.mylinestyle);
    p.drawLine(a, b);
  }
};

}  // namespace

// Samples a sine along the line and turns each sample to the line's direction through its distance
// and angle from a. The phase grows by 0.6 per sample, so one wave takes about 10.5 samples. With
// w = 4 the step is 3 and the amplitude 5, so the first sample is (0, 3) before turning. Sampling
// stops below the length, so the curve can end up to a step short of b.
std::vector<QPoint> wavePoints(QPoint a, QPoint b, int w) {
  const double theta = calangle(a, b) / 57.295779513082320877;
  const int length = roundi(distance(a, b));
  const int amplitude = w + 1;
  std::vector<QPoint> pts{a};
  double phi = 0;
  // The + 1 keeps the loop moving at w = 1, where w / 2 is 0.
  for (int s = 0; s < length; s += w / 2 + 1) {
    phi += 0.6;
    const QPoint local(s, roundi(amplitude * std::sin(phi)));
    const int r = roundi(std::hypot(local.x(), local.y()));
    const double beta = calangle(QPoint(0, 0), local) / 57.295779513082320877;
    pts.emplace_back(a.x() + roundi(r * std::cos(theta + beta)),
                     a.y() + roundi(r * std::sin(theta + beta)));
  }
  return pts;
}

// Enough for figures that stay within the box of a and b plus their stroke. A tool that draws
// further out must override this, or remains of its preview stay on screen.
QRect TwoPointTool::bounds(QPoint a, QPoint b, int width) const {
  const int m = width + 4;
  return box(a, b).adjusted(-m, -m, m, m);
}

std::optional<Hint> TwoPointTool::hintFor(QPoint, QPoint, QSize) const { return std::nullopt; }

// Runs between save and restore in paintPreview, so its settings do not leak into the caller's
// painter.
void TwoPointTool::setupPreview(QPainter& p, const PenSettings& pen) const {
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(makePen(pen.linecolor, pen.linewidth, pen.mylinestyle));
  p.setBrush(Qt::NoBrush);
}

// Nothing needs repainting yet, because paintPreview draws nothing while the last point equals the
// start. The width is kept so that later calls can work out the area this preview covered.
QRect TwoPointTool::press(ToolContext& ctx, QPoint p) {
  start_ = last_ = p;
  width_ = ctx.pen.linewidth;
  options_ = ctx.options();
  active_ = true;
  hint_ = hintFor(p, p, ctx.hintLabelSize);
  if (hint_ && snaps()) {
    // The line tools show "0°" above and left of the press point.
    hint_->text = "0°";
    hint_->topLeft = p - QPoint(ctx.hintLabelSize.width(), ctx.hintLabelSize.height());
  }
  return {};
}

QRect TwoPointTool::move(ToolContext& ctx, QPoint p) {
  if (!active_) return {};
  // Must come before width_ and last_ are updated: the old preview was drawn with the old values,
  // and the pen width may have changed since.
  const QRect old = bounds(start_, last_, width_);
  width_ = ctx.pen.linewidth;
  options_ = ctx.options();
  last_ = p;
  hint_ = hintFor(start_, p, ctx.hintLabelSize);
  return old.united(bounds(start_, p, ctx.pen.linewidth));
}

ReleaseResult TwoPointTool::release(ToolContext& ctx, QPoint p) {
  if (!active_) return {{}, true, true, std::nullopt};
  active_ = false;
  hint_.reset();
  const QRect preview = bounds(start_, last_, width_);
  options_ = ctx.options();
  // Snapping applies only here, while the preview follows the raw pointer. The final line can thus
  // lie elsewhere, which is why the result unites both areas.
  const QPoint end = snaps() && ctx.pen.angleSnap ? snapEnd(start_, p) : p;
  // Nothing is painted in this case, but the preview's area is still returned so that it gets
  // erased.
  if (endsEarly(start_, end, ctx.pen.linewidth)) return {preview, true, true, std::nullopt};
  {
    // The block ends the painter before the result is returned, so the picture is free for others
    // to paint on.
    QPainter painter(&ctx.picture);
    painter.setCompositionMode(toComposition(ctx.pen.penmode));
    useInk(painter, ctx.pen);
    drawFigure(painter, start_, end, ctx.pen, true);
  }
  last_ = end;
  return {preview.united(bounds(start_, end, ctx.pen.linewidth)), false, true, std::nullopt};
}

// The picture itself is not touched; repainting the returned area removes the preview.
QRect TwoPointTool::cancel() {
  if (!active_) return {};
  active_ = false;
  hint_.reset();
  return bounds(start_, last_, width_);
}

void TwoPointTool::paintPreview(QPainter& painter, const PenSettings& pen) const {
  if (!active_ || last_ == start_) return;
  painter.save();
  // Smoothed edges would mix partly covered pixels into the inverting mode; without them each
  // pixel is either changed or left alone.
  painter.setRenderHint(QPainter::Antialiasing, false);
  setupPreview(painter, pen);
  drawFigure(painter, start_, last_, pen, false);
  painter.restore();
}

std::unique_ptr<Tool> makeLineTool() { return std::make_unique<LineTool>(); }
std::unique_ptr<Tool> makeArrowTool(ToolForm form) { return std::make_unique<ArrowTool>(form); }
std::unique_ptr<Tool> makeCoarseDashTool() { return std::make_unique<CoarseDashTool>(); }
std::unique_ptr<Tool> makeBoxTool(ToolForm form) { return std::make_unique<BoxTool>(form); }
std::unique_ptr<Tool> makeSquareTool(ToolForm form) { return std::make_unique<SquareTool>(form); }
std::unique_ptr<Tool> makeTransparentBoxTool(ToolForm form) {
  return std::make_unique<TransparentBoxTool>(form);
}
std::unique_ptr<Tool> makeWaveTool() { return std::make_unique<WaveTool>(); }
// Any form other than CentreAtPress gives the circle centred on the pointer.
std::unique_ptr<Tool> makeCentreCircleTool(ToolForm form) {
  return std::make_unique<CentreCircleTool>(form);
}
// An unfinished polyline lives in the returned object, so the caller has to keep that object while
// other tools are in use for the next click to continue it.
std::unique_ptr<Tool> makeAxisPolylineTool() { return std::make_unique<AxisPolylineTool>(); }

}  // namespace pointer
