#include "pointer/free_pens.h"

#include <algorithm>
#include <cmath>

#include "pointer/geometry.h"

namespace pointer {
namespace {

QRect segmentBox(QPoint a, QPoint b, int margin) {
  return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
      .adjusted(-margin, -margin, margin, margin);
}

// Modes in which painting a pixel twice undoes the first time.
bool inverting(MixMode m) {
  return m == MixMode::NotXor || m == MixMode::Xor || m == MixMode::Not;
}

int penWidth(const PenSettings& pen) { return std::max(1, pen.linewidth); }

// A filled disc of radius r about c, without an outline (an outline over the fill would paint
// the rim twice, which inverting modes would undo). It is centred where a wide line through c
// is centred, so it matches the round end of such a line.
void roundDot(QPainter& p, common::Color color, QPoint c, double r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(toQColor(color));
  p.drawEllipse(QPointF(c), r, r);
  p.restore();
}

void preparePainter(QPainter& p, const PenSettings& pen) {
  p.setCompositionMode(toComposition(pen.penmode));
  useInk(p, pen);
}

// Dashes are cut square so that a straight stroke shows exactly 4w of ink and 2w of gap. Where
// a dash carries on from the previous move's piece the joint is rounded, so that a bend inside
// a dash leaves no notch; the round is left out near either end of the dash, where it would
// reach into the gap.
QRect drawDashes(QPainter& p, const PenSettings& pen, HandDash& dash, QPoint from, QPoint to) {
  const int w = penWidth(pen);
  QPen ink = makePen(pen.linecolor, w, LineStyle::Solid);
  ink.setCapStyle(Qt::FlatCap);
  p.setPen(ink);
  p.setBrush(Qt::NoBrush);
  QRect changed;
  const int half = (w + 1) / 2;
  for (const HandDash::Piece& piece : dash.advance(from, to)) {
    p.drawLine(piece.line);
    if (piece.joins && w > 1 && !inverting(pen.penmode) && piece.done >= half &&
        dash.dashlen() - piece.done >= half) {
      roundDot(p, pen.linecolor, piece.line.p1(), w / 2.0);
    }
    changed |= segmentBox(piece.line.p1(), piece.line.p2(), w + 2);
  }
  return changed;
}

// The common part of the two pens: the stroke is drawn as it goes, so a release only closes it
// (one history step for the whole stroke) and a cancel leaves what was drawn.
class FreehandTool : public Tool {
 public:
  ReleaseResult release(ToolContext&, QPoint) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    return {};
  }
  QRect cancel() override {
    active_ = false;
    return {};
  }
  void paintPreview(QPainter&, const PenSettings&) const override {}

 protected:
  // The pattern state belongs to the canvas; a tool used on its own keeps its own.
  HandDash& dash(ToolContext& ctx) { return ctx.dash ? *ctx.dash : ownDash_; }

  bool active_ = false;
  QPoint last_;  // lastx, lasty

 private:
  HandDash ownDash_;
};

class FreePen : public FreehandTool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    const PenSettings& pen = ctx.pen;
    const int w = penWidth(pen);
    active_ = true;
    last_ = p;
    {
      // The first mark: a dot of the pen (an ellipse of ±1 pixel drawn with width w).
      QPainter painter(&ctx.picture);
      preparePainter(painter, pen);
      roundDot(painter, pen.linecolor, p, 1.0 + w / 2.0);
    }
    dashReady_ = pen.mylinestyle == LineStyle::Dash;
    if (dashReady_) dash(ctx).setUp(p, w);
    return segmentBox(p, p, w + 2).intersected(ctx.picture.rect());
  }

  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    const PenSettings& pen = ctx.pen;
    const int w = penWidth(pen);
    QRect changed = segmentBox(last_, p, w + 2);
    {
      QPainter painter(&ctx.picture);
      preparePainter(painter, pen);
      if (w == 1 || pen.mylinestyle == LineStyle::Solid) {
        painter.setPen(makePen(pen.linecolor, w, pen.mylinestyle));
        painter.drawLine(last_, p);
        // In not-xor the round ends of two consecutive segments overlap at the joint and
        // invert it back; a disc of diameter w over the joint inverts it once more. The disc is
        // the pen's own round dot, so it covers exactly the overlap of the two round ends.
        if (pen.penmode == MixMode::NotXor && w > 1) painter.drawPoint(last_);
      } else if (pen.mylinestyle == LineStyle::Dash) {
        // The style may have turned dashed after the press: the pattern starts here then.
        if (!dashReady_) dash(ctx).setUp(last_, w);
        dashReady_ = true;
        changed |= drawDashes(painter, pen, dash(ctx), last_, p);
      } else {
        // Dotted styles at w > 1: a chevron-shaped nib of w thin lines in the style.
        painter.setPen(makePen(pen.linecolor, 1, pen.mylinestyle));
        const int h = w / 2;
        for (int d = -h; d <= h; ++d) {
          const QPoint off(std::abs(d), d);
          painter.drawLine(last_ + off, p + off);
        }
      }
    }
    last_ = p;
    return changed.intersected(ctx.picture.rect());
  }

 private:
  bool dashReady_ = false;  // the pattern was set up for this stroke
};

// The free pen whose width follows the speed of the pointer: each move is the free pen's move
// with the width worked out from the move's length.
class SpeedPen : public FreePen {
 public:
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    PenSettings pen = ctx.pen;
    // The rule reads widths and speeds in window pixels, as the teacher sees them.
    const double s = ctx.scale > 0 ? ctx.scale : 1.0;
    const int width = speedPenWidth(std::max(1, roundi(ctx.pen.linewidth / s)),
                                    roundi(distance(last_, p) / s));
    pen.linewidth = std::max(1, roundi(width * s));
    ToolContext faster{ctx.picture, ctx.background, pen, ctx.hintLabelSize, ctx.dash,
                       ctx.optionValues, ctx.ratio, ctx.random, ctx.selection, ctx.scale};
    return FreePen::move(faster, p);
  }
};

class HandDashedPen : public FreehandTool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    active_ = true;
    last_ = p;
    dash(ctx).setUp(p, penWidth(ctx.pen));
    return {};
  }

  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    const int w = penWidth(ctx.pen);
    QRect changed = segmentBox(last_, p, w + 2);
    {
      QPainter painter(&ctx.picture);
      preparePainter(painter, ctx.pen);
      changed |= drawDashes(painter, ctx.pen, dash(ctx), last_, p);
    }
    last_ = p;
    return changed.intersected(ctx.picture.rect());
  }
};

}  // namespace

void HandDash::setUp(QPoint press, int w) {
  pos_ = press;
  drawnSinceSetUp_ = false;
  w = std::max(1, w);
  dashlen_ = 4 * w;
  gaplen_ = 2 * w;
}

std::vector<HandDash::Piece> HandDash::advance(QPoint previous, QPoint current) {
  std::vector<Piece> out;
  // The direction of the move; equal points give 0 (no division).
  const double a = calangle(previous, current) / kDegreesPerRadian;
  const double c = std::cos(a), s = std::sin(a);
  const auto onwards = [&](int length) {
    return pos_ + QPoint(roundi(length * c), roundi(length * s));
  };
  const auto piece = [&](QPoint end) {
    if (end == pos_) return;  // a line to the same point draws nothing
    out.push_back({QLine(pos_, end), dashdone, dashdone > 0 && drawnSinceSetUp_});
    drawnSinceSetUp_ = true;
  };
  for (int step = 0; step < kMaxSteps; ++step) {
    const int d = roundi(distance(pos_, current));
    // A dash or gap already longer than the lengths of this press (the width went down since
    // the last stroke) ends here instead of stepping backwards.
    if (ingap) {
      const int rest = std::max(0, gaplen_ - gapdone);
      if (d < rest) {
        pos_ = current;
        gapdone += d;
        return out;
      }
      pos_ = onwards(rest);
      gapdone = 0;
      ingap = false;
    } else {
      const int rest = std::max(0, dashlen_ - dashdone);
      if (d < rest) {
        piece(current);
        pos_ = current;
        dashdone += d;
        return out;
      }
      const QPoint end = onwards(rest);
      piece(end);
      pos_ = end;
      dashdone = 0;
      ingap = true;
    }
  }
  // Rounding can make the steps circle round the pointer without reaching it; the pattern
  // then picks up again from the pointer.
  pos_ = current;
  return out;
}

int speedPenWidth(int linewidth, int moveLength) {
  const int c = std::max(1, linewidth);
  const int v = roundi(0.75 * c);
  int t = v - ((moveLength - v - 4) / (v / 4 + 1)) * 2;
  t = std::max(t, roundi(0.2 * v));
  t = std::min(t, roundi(1.5 * v));
  int w = c;
  if (t > 0 && c < t) w = c + (t - c) / 2 + 1;
  else if (t > 0 && t < c) w = c + (t - c) / 2 - 1;
  return std::max(1, w);
}

std::unique_ptr<Tool> makeFreePen() { return std::make_unique<FreePen>(); }
std::unique_ptr<Tool> makeSpeedPen() { return std::make_unique<SpeedPen>(); }
std::unique_ptr<Tool> makeHandDashedPen() { return std::make_unique<HandDashedPen>(); }

}  // namespace pointer
