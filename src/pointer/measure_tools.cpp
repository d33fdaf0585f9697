/*
 * Implements three measuring tools behind factory functions. The length and perpendicular tools
 * supply bounds, hints and drawing to TwoPointTool, and their drawFigure separates the passing
 * preview from the final marks. The protractor is a Tool of its own that carries its state from
 * one gesture to the next: press moves it on from vertex to first arm, follow tracks the second
 * arm, and release draws into the picture and returns to stage 0. The preview, the hint and the
 * final marks all take their angle from readAngle, so they agree.
 */
#include "pointer/measure_tools.h"

#include <QFont>
#include <QPainterPath>
#include <cmath>

#include "pointer/basic_tools.h"
#include "pointer/figure_drawing.h"

namespace pointer {
namespace {

constexpr common::Color kRed = 0x0000FF;

QRect around(QPoint c, int r) { return QRect(c.x() - r, c.y() - r, 2 * r + 1, 2 * r + 1); }

// --- length measurement 115 -------------------------------------------------------------------
// A dashed thin segment follows the pointer with its midpoint; the release leaves only dots at
// the chosen points, in not-xor.

class LengthTool : public TwoPointTool {
 protected:
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    // The read-out is the purpose of this tool, so it is shown even when hints are switched off.
    Hint h = lineHint(a, b, label);
    h.evenWithHintsOff = true;
    return h;
  }
  QRect bounds(QPoint a, QPoint b, int) const override {
    // The pen width is ignored because line and dots have fixed sizes; 6 pixels leave room for the
    // dots at the ends.
    return box(a, b).adjusted(-6, -6, 6, 6);
  }
  void setupPreview(QPainter& p, const PenSettings& pen) const override {
    // In not-xor, drawing the same thing a second time brings the old pixels back.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(makePen(pen.linecolor, 1, LineStyle::Dash));
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings& pen,
                  bool final) const override {
    const QPoint middle((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    if (!final) {
      p.drawLine(a, b);
      if (options().measureMiddle) disc(p, pen.linecolor, middle, 3);
      return;
    }
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (options().measureEnd) disc(p, pen.linecolor, b, 3);
    if (options().measureStart) disc(p, pen.linecolor, a, 3);
    if (options().measureMiddle) disc(p, pen.linecolor, middle, 3);
  }
};

// --- perpendicular 114 --------------------------------------------------------------------------
// The teacher drags along a line from a point on it to the foot F; the perpendiculars, twice
// the dragged length, stand at F on the side at −90° (forward) and +90° (backward).

class PerpendicularTool : public TwoPointTool {
 protected:
  static constexpr int kShortest = 15;
  struct Feet {
    int length;
    double angle;
    QPoint forward, backward;  // the perpendiculars' far ends
  };
  static Feet feet(QPoint a, QPoint f) {
    const int length = roundi(distance(a, f));
    const double ang = calangle(a, f);
    // With y downwards, -90 is a counter-clockwise turn on screen. Dragging from (0, 0) to (100,
    // 0) puts forward at (100, -200) and backward at (100, 200). The length is rounded before it
    // is doubled.
    return {length, ang, polar(f, ang - 90, 2.0 * length), polar(f, ang + 90, 2.0 * length)};
  }
  bool endsEarly(QPoint a, QPoint b, int) const override {
    // Compares the rounded length, so 14.6 counts as 15 and is long enough.
    return roundi(distance(a, b)) < kShortest;
  }
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return lineHint(a, b, label);
  }
  QRect bounds(QPoint a, QPoint b, int w) const override {
    const Feet e = feet(a, b);
    const int m = 3 * w + 14;
    // Both far ends count whatever the options say, since their end marks are drawn in either
    // case.
    return (box(a, b) | box(e.forward, e.backward)).adjusted(-m, -m, m, m);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint f, const PenSettings& pen,
                  bool final) const override {
    const Feet e = feet(a, f);
    const ToolOptions& o = options();
    if (!final) {
      if (o.perpendicularForward) p.drawLine(f, e.forward);
      if (o.perpendicularBackward) p.drawLine(f, e.backward);
      p.drawLine(a, f);
      return;
    }
    {
      // Only the dot at the foot is inverted; the previous mode is put back so the marks that
      // follow use the pen's own mix.
      QPainter::CompositionMode mode = p.compositionMode();
      p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      disc(p, pen.linecolor, f, 1);
      p.setCompositionMode(mode);
    }
    usePen(p, pen, pen.linewidth, pen.mylinestyle);
    const int b = 3 * pen.linewidth + 10;
    if (o.perpendicularMark && (o.perpendicularForward || o.perpendicularBackward)) {
      // With both perpendiculars chosen, the right-angle mark goes on the forward side.
      const double side = e.angle + (o.perpendicularForward ? -90 : 90);
      const QPoint k = polar(f, e.angle + 180, b);
      // Runs from a point on the dragged line, over the corner, to a point on the perpendicular.
      // For width 4 the side is 22: with the foot at (100, 0) and angle 0 it passes (78, 0), (78,
      // -22) and (100, -22).
      const QPoint mark[] = {k, polar(k, side, b), polar(f, side, b)};
      p.drawPolyline(mark, 3);
    }
    // The far ends are marked whether or not their perpendiculars are drawn.
    disc(p, pen.linecolor, e.forward, 1 + pen.linewidth / 2.0);
    disc(p, pen.linecolor, e.backward, 1 + pen.linewidth / 2.0);
    const int h = pen.linewidth;
    // Dashes only show at pen width 1, so a thicker perpendicular is drawn as h thin parallel
    // lines, 0.8 apart.
    auto dashed = [&](QPoint end, int first) {
      usePen(p, pen, 1, LineStyle::Dash);
      if (h <= 1) {
        p.drawLine(f, end);
        return;
      }
      for (int j = first; j < first + h; ++j) {
        const double o2 = (j - h / 2.0) * 0.8;
        const double r = (e.angle + (end == e.forward ? -90 : 90)) / kDegreesPerRadian;
        const QPoint shift(-roundi(o2 * std::sin(r)), roundi(o2 * std::cos(r)));
        p.drawLine(f + shift, end + shift);
      }
    };
    // The two directions are opposite, which flips the sign of the sideways shift. Starting at 1
    // here and at 0 for backward makes both bundles cover the same columns: for width 4 and a
    // horizontal drag, both shift x by -1, 0, 1 and 2.
    if (o.perpendicularForward) dashed(e.forward, 1);
    if (o.perpendicularBackward) dashed(e.backward, 0);
  }
};

// --- protractor 125 -------------------------------------------------------------------------------
// Stage 0 waits for the vertex, stage 1 for a press on the first arm, stage 2 follows the
// second arm (with the button held, or after a click on the first arm without a drag) until
// the release that reads the angle. The vertex, the arm and the bisector's dot are previews;
// only the finishing marks enter the picture.

class ProtractorTool : public Tool {
 public:
  ProtractorTool() {
    hint_ = Hint{"量角器：请先点击顶点，然后点第一条边线上任一点，\n最后拖动鼠标至另一边上任一点",
                 {0, 0}, {0, 0}, true, true, true, true};
  }

  QRect press(ToolContext&, QPoint p) override {
    down_ = true;
    if (stage_ == 0) {
      v_ = p;
      stage_ = 1;
      hint_ = Hint{"请点击第一边的上任一点并拖动鼠标到另一边", v_ - QPoint(0, 5), {0.5, 1}, false,
                   true};
      return around(v_, 6);
    }
    if (stage_ == 1) {
      angle1_ = calangle(v_, p);
      // last_ starts on the arm, so release can tell a plain click from a drag.
      arm_ = last_ = p;
      stage_ = 2;
      hint_ = Hint{"请拖动鼠标到另一边上任一点！", v_ - QPoint(0, 5), {0.5, 1}, false, true};
      return previewBounds();
    }
    return {};
  }
  QRect move(ToolContext&, QPoint p) override { return follow(p); }
  QRect hover(ToolContext&, QPoint p) override { return follow(p); }

  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    down_ = false;
    // The press that set the vertex ends here; stage 1 stays in place and waits for the first arm.
    if (stage_ < 2) {
      hint_.reset();
      return {{}, true, true, std::nullopt};
    }
    if (p == arm_ && last_ == arm_) {
      // A click on the first arm: the second arm follows the pointer until the next click.
      hint_.reset();
      return {{}, true, true, std::nullopt};
    }
    // Has to run while stage_ is still 2, or follow would ignore the point, and before the hint is
    // cleared, because follow sets it again. follow returns the old and the new bounds, so the
    // union is complete whichever operand is evaluated first.
    const QRect preview = previewBounds() | follow(p);
    stage_ = 0;
    hint_.reset();
    return {preview | drawMarks(ctx, p), false, true, std::nullopt};
  }
  QRect cancel() override {
    // The stage is tested before it is reset, so the caller gets the area where the preview has to
    // disappear.
    const QRect r = stage_ > 0 ? previewBounds() : QRect();
    stage_ = 0;
    down_ = false;
    hint_.reset();
    return r;
  }
  void paintPreview(QPainter& p, const PenSettings&) const override {
    // The vertex dot shows from stage 1 on; arm and bisector dot need a first angle and so wait
    // for stage 2.
    if (stage_ == 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    disc(p, kRed, v_, 3);
    if (stage_ == 2) {
      p.setPen(makePen(kRed, 1, LineStyle::Dash));
      p.drawLine(v_, last_);
      disc(p, kRed, bisectorDot(), 3);
    }
    p.restore();
  }
  std::optional<Hint> hint() const override { return hint_; }
  Qt::CursorShape cursor() const override {
    return stage_ == 2 ? Qt::CrossCursor : Qt::ArrowCursor;
  }

 private:
  int stage_ = 0;  // fprotractor
  QPoint v_, arm_, last_;
  // Direction of the first arm in degrees, set by the press on it and meaningful from stage 2 on.
  double angle1_ = 0;
  bool down_ = false;
  std::optional<Hint> hint_;

  AngleReading reading(QPoint e) const { return readAngle(angle1_, calangle(v_, e)); }
  QPoint bisectorDot() const { return polar(v_, reading(last_).bisector, 160); }
  QRect previewBounds() const {
    return (box(v_, last_) | around(v_, 6) | around(bisectorDot(), 6)).adjusted(-2, -2, 2, 2);
  }
  QRect follow(QPoint p) {
    if (stage_ != 2) return {};
    // Taken before last_ changes: the old arm and bisector dot must be repainted along with the
    // new ones.
    const QRect old = previewBounds();
    last_ = p;
    const AngleReading r = reading(p);
    // The reading is shown whatever the hint switch says, centred on the bisector.
    hint_ = Hint{QString::number(r.degrees) + "° ", polar(v_, r.bisector, 60), {0.5, 0.5}, false,
                 true, true, true};
    return old | previewBounds();
  }
  QRect drawMarks(ToolContext& ctx, QPoint end) const {
    const PenSettings& pen = ctx.pen;
    const ToolOptions& o = ctx.options();
    const double angle2 = calangle(v_, end);
    const AngleReading r = readAngle(angle1_, angle2);
    // The read-out's sizes are window pixels, drawn at the picture's scale.
    const auto px = [&](double v) { return std::max(1, roundi(v * ctx.scale)); };
    const QPoint q = polar(v_, r.bisector, px(60));
    // Measured again from the rounded point, which also brings a negative bisector back into the
    // range of calangle.
    const double g = calangle(v_, q);
    QPainter p(&ctx.picture);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(makePen(kRed, 1, LineStyle::Solid));
    QRect changed;
    if (o.protractorWriteAngle) {
      QFont font;
      font.setPixelSize(px(16));
      font.setBold(true);
      font.setStyleStrategy(QFont::NoAntialias);  // each pixel inverted once
      p.setFont(font);
      const QString text = QString::number(r.degrees) + "° ";
      const QSize label = p.fontMetrics().size(0, text) + QSize(4, 2);
      const QRect where(q - QPoint(label.width() / 2, label.height() / 2), label);
      p.setPen(makePen(pen.linecolor, 1, LineStyle::Solid));
      p.drawText(where, Qt::AlignLeft | Qt::AlignTop, text);
      p.setPen(makePen(kRed, 1, LineStyle::Solid));
      QPainterPath arc(polar(v_, angle1_, px(40)));
      // Both control points sit on the bisector, so the curve bulges towards it without being a
      // true circular arc. All four points are px(40) from the vertex, so the curve stays inside
      // the px(42) square reported below.
      arc.cubicTo(polar(v_, g, px(40)), polar(v_, g, px(40)), polar(v_, angle2, px(40)));
      p.drawPath(arc);
      changed |= where | around(v_, px(42));
    }
    if (o.protractorBisector) {
      p.setPen(makePen(pen.linecolor, 1, LineStyle::Dash));
      const QPoint tip = polar(v_, g, roundi(distance(end, v_)));
      p.drawLine(v_, tip);
      changed |= box(v_, tip);
    }
    if (o.protractorDot) {
      // Takes over the painter's current pen: the line colour if the bisector was just drawn, red
      // otherwise. Only the dash style has to be undone.
      QPen ring = p.pen();
      ring.setStyle(Qt::SolidLine);
      p.setPen(ring);
      p.setBrush(Qt::NoBrush);
      // Half a pixel moves the ring from the pixel's corner to its centre.
      p.drawEllipse(QPointF(end) + QPointF(0.5, 0.5), px(3), px(3));
      changed |= around(end, px(5));
    }
    return changed.adjusted(-2, -2, 2, 2);
  }
};

}  // namespace

AngleReading readAngle(double angle1, double angle2) {
  const double diff = std::abs(angle1 - angle2);
  const int d = roundi(diff);
  double m = (angle2 + angle1) / 2;
  // When the arms lie 180 degrees or more apart, the plain mean points into the larger opening and
  // is turned round. For 350 and 10 the difference is 340, so the reading is 20 and the bisector
  // 180 - 180 = 0. The result can be negative: 0 and 200 give -80.
  if (diff >= 180) m -= 180;
  return {d < 180 ? d : 360 - d, m};
}

std::unique_ptr<Tool> makeLengthTool() { return std::make_unique<LengthTool>(); }
std::unique_ptr<Tool> makePerpendicularTool() { return std::make_unique<PerpendicularTool>(); }
std::unique_ptr<Tool> makeProtractorTool() { return std::make_unique<ProtractorTool>(); }

}  // namespace pointer
