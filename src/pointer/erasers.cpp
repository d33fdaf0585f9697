#include "pointer/erasers.h"

#include "pointer/basic_tools.h"
#include "pointer/figure_drawing.h"
#include "pointer/pixels.h"

namespace pointer {
namespace {

// Copies the page background's pixels of `r` onto the picture.
void restoreBackground(ToolContext& ctx, const QRect& r) {
  const QRect c = r.intersected(ctx.picture.rect()).intersected(ctx.background.rect());
  if (c.isEmpty()) return;
  QPainter p(&ctx.picture);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(c.topLeft(), ctx.background, c);
}

// --- box eraser 6 and box blanking 60 ----------------------------------------------------------
// The box follows the pointer as a thin grey dashed rubber band with the size read-out.

class BoxEraser : public TwoPointTool {
 public:
  explicit BoxEraser(bool blank) : blank_(blank) {}

  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    hint_.reset();
    const QRect preview = bounds(start_, last_, width_);
    const QRect r = box(start_, p).intersected(ctx.picture.rect());
    restoreBackground(ctx, r);
    if (blank_ && !r.isEmpty()) {
      // Then the box takes the colour found just inside its press corner, in the mix mode.
      const QRgb c = clampedPixel(ctx.picture, start_ + QPoint(2, 2));
      QPainter painter(&ctx.picture);
      painter.setCompositionMode(toComposition(ctx.pen.penmode));
      painter.fillRect(r, QColor::fromRgb(c));
    }
    last_ = p;
    return {preview.united(r), false, true, std::nullopt};
  }

 protected:
  bool blank_;
  std::optional<Hint> hintFor(QPoint a, QPoint b, QSize label) const override {
    return boxHint(a, b, label);
  }
  QRect bounds(QPoint a, QPoint b, int) const override { return box(a, b).adjusted(-2, -2, 2, 2); }
  void setupPreview(QPainter& p, const PenSettings&) const override {
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(makePen(0x808080, 1, LineStyle::Dash));
    p.setBrush(Qt::NoBrush);
  }
  void drawFigure(QPainter& p, QPoint a, QPoint b, const PenSettings&, bool) const override {
    p.drawRect(box(a, b));
  }
};

// --- smear 61 ----------------------------------------------------------------------------------
// Discs of 4 × the width, in the colour under the press, at the press and at every move.

class Smear : public Tool {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    active_ = true;
    colour_ = clampedPixel(ctx.picture, p);
    width_ = std::max(1, ctx.pen.linewidth);
    at_ = spot(p);
    paint(ctx);
    return at_.adjusted(-1, -1, 1, 1).intersected(ctx.picture.rect());
  }
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    const QRect old = at_;
    at_ = spot(p);
    paint(ctx);
    return old.united(at_).adjusted(-1, -1, 1, 1).intersected(ctx.picture.rect());
  }
  ReleaseResult release(ToolContext&, QPoint) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    return {at_.adjusted(-1, -1, 1, 1), false, true, std::nullopt};
  }
  QRect cancel() override {
    const bool was = active_;
    active_ = false;
    return was ? at_.adjusted(-1, -1, 1, 1) : QRect();
  }
  // The smear's cursor: a circle in the picked colour, its inside a shade lighter.
  void paintPreview(QPainter& p, const PenSettings&) const override {
    if (!active_) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor::fromRgb(colour_));
    p.setBrush(QColor::fromRgb(toRgb(lighter(fromRgb(colour_)))));
    p.drawEllipse(at_.adjusted(0, 0, -1, -1));
    p.restore();
  }

 private:
  bool active_ = false;
  QRgb colour_ = 0;
  int width_ = 1;
  QRect at_;

  QRect spot(QPoint c) const { return QRect(c.x() - 2 * width_, c.y() - 2 * width_, 4 * width_, 4 * width_); }
  void paint(ToolContext& ctx) const {
    QPainter p(&ctx.picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(colour_));
    p.drawEllipse(at_);
  }
  // 20 added to each channel byte as one integer sum, carries included.
  static common::Color lighter(common::Color c) { return (c + 1315860u) & 0xFFFFFFu; }
};

// --- small eraser 66 ---------------------------------------------------------------------------
// At every move the square of side 4w + 4 about the pointer gets the page background back.

class SmallEraser : public Tool {
 public:
  QRect press(ToolContext& ctx, QPoint) override {
    active_ = true;
    erased_ = false;
    width_ = std::max(1, ctx.pen.linewidth);
    at_ = QRect();
    return {};
  }
  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    width_ = std::max(1, ctx.pen.linewidth);
    const QRect old = at_;
    const int side = smallEraserSide(width_);
    at_ = QRect(p.x() - side / 2, p.y() - side / 2, side, side);
    restoreBackground(ctx, at_);
    erased_ = true;
    return old.united(at_).adjusted(-1, -1, 1, 1).intersected(ctx.picture.rect());
  }
  ReleaseResult release(ToolContext&, QPoint) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    // A press without a move erased nothing: no history step for it.
    return {at_.adjusted(-1, -1, 1, 1), false, erased_, std::nullopt};
  }
  QRect cancel() override {
    const bool was = active_;
    active_ = false;
    return was ? at_.adjusted(-1, -1, 1, 1) : QRect();
  }
  // The eraser's cursor: the outline of its square, so that what lies under it stays visible.
  void paintPreview(QPainter& p, const PenSettings&) const override {
    if (!active_ || at_.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(at_.adjusted(0, 0, -1, -1));
    p.restore();
  }

 private:
  bool active_ = false, erased_ = false;
  int width_ = 1;
  QRect at_;
};

}  // namespace

std::unique_ptr<Tool> makeBoxEraser(ToolForm form) {
  return std::make_unique<BoxEraser>(form == ToolForm::Background);
}
std::unique_ptr<Tool> makeSmear() { return std::make_unique<Smear>(); }
std::unique_ptr<Tool> makeSmallEraser() { return std::make_unique<SmallEraser>(); }

}  // namespace pointer
