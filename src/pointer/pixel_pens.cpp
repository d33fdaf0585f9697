/*
 * Draws strokes straight into the canvas picture while the pointer moves, so the preview hook
 * paints nothing. A press stores the start in last_ and sets up the stroke's state; each move
 * paints the piece from last_ to the new point, advances last_ and returns the area to repaint,
 * clipped to the picture. Moves without a press do nothing. Release and cancel run the ended()
 * hook, where the highlighter lets go of its old pixels.
 */
#include "pointer/pixel_pens.h"

#include <algorithm>
#include <cmath>

#include "pointer/figure_drawing.h"
#include "pointer/picture_before.h"
#include "pointer/pixels.h"

namespace pointer {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;

// The part of a stroke the tools share: the press starts it, a release or cancel ends it.
class PixelStroke : public Tool {
 public:
  ReleaseResult release(ToolContext&, QPoint) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    ended();
    return {};
  }
  QRect cancel() override {
    // Pixels already painted stay in the picture. ended() runs here even when no stroke is active,
    // so an override has to bear repeated calls.
    active_ = false;
    ended();
    return {};
  }
  void paintPreview(QPainter&, const PenSettings&) const override {}

 protected:
  virtual void ended() {}
  bool active_ = false;
  QPoint last_;  // lastx, lasty
};

// --- colour-changing line 1001 ----------------------------------------------------------------

class ColourChangingLine : public PixelStroke {
 public:
  QRect press(ToolContext& ctx, QPoint p) override {
    active_ = true;
    last_ = p;
    common::RandomSource& random = ctx.random ? *ctx.random : own_;
    random.reseedFromClock();
    r_ = random.below(256);
    g_ = random.below(256);
    b_ = random.below(256);
    stepR_ = random.below(5) - 3;
    stepG_ = random.below(6) - 4;
    stepB_ = random.below(4) - 3;
    return {};
  }

  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    common::RandomSource& random = ctx.random ? *ctx.random : own_;
    const int lw = std::max(1, ctx.pen.linewidth);
    const double a = calangle(last_, p) / kDegreesPerRadian;
    const int length = roundi(distance(last_, p));
    QImage& img = ctx.picture;
    {
      // The painter's scope closes before single pixels are written through scanLine. Rounding
      // leaves holes in the slanted band painted below; this line, drawn first, shows through
      // them.
      QPainter painter(&img);
      painter.setRenderHint(QPainter::Antialiasing, false);
      if (lw < length) disc(painter, colour(), last_, lw / 2);
      painter.setPen(makePen(colour(), lw, LineStyle::Solid));
      painter.drawLine(last_, p);
    }
    // The band across the path, one column of lw pixels per step along it, each step a new
    // shade.
    const double across = a + kHalfPi;
    // Both ends count, so a move of length 0 still paints one column. With lw = 4, o runs from −1
    // to 2.
    for (int k = 0; k <= length; ++k) {
      drift(r_, stepR_, 0, random);
      drift(g_, stepG_, 0, random);
      drift(b_, stepB_, random.below(5) - 3, random);
      const QRgb c = qRgb(r_, g_, b_);
      for (int j = 1; j <= lw; ++j) {
        const int o = j - lw / 2;
        setPixelInside(img, last_.x() + roundi(k * std::cos(a) + o * std::cos(across)),
                 last_.y() + roundi(k * std::sin(a) + o * std::sin(across)), c);
      }
    }
    if (lw < length) {
      QPainter painter(&img);
      painter.setRenderHint(QPainter::Antialiasing, false);
      disc(painter, colour(), p, lw / 2);
    }
    const QRect changed = box(last_, p).adjusted(-lw - 2, -lw - 2, lw + 2, lw + 2);
    last_ = p;
    return changed.intersected(img.rect());
  }

 private:
  common::Random own_;
  int r_ = 0, g_ = 0, b_ = 0;
  int stepR_ = 0, stepG_ = 0, stepB_ = 0;

  common::Color colour() const { return common::makeColor(r_, g_, b_); }

  // One channel moves by its step (and `jitter`); at either end it stops and turns back with
  // a new random step.
  static void drift(int& value, int& step, int jitter, common::RandomSource& random) {
    // 253 with a step of 4 gives 257: the value is held at 255 and the new step is negative. A
    // channel with step 0 and no jitter keeps its value for the whole stroke.
    value += step + jitter;
    if (value > 255) {
      value = 255;
      step = -(1 + random.below(5));
    } else if (value < 0) {
      value = 0;
      step = 1 + random.below(5);
    }
  }
};

// --- highlighters 1002 and 1003 -----------------------------------------------------------------

class Highlighter : public PixelStroke {
 public:
  explicit Highlighter(ToolForm form) : average_(form == ToolForm::Averaging) {}

  QRect press(ToolContext& ctx, QPoint p) override {
    active_ = true;
    last_ = p;
    before_.start(ctx.picture.size());
    return {};
  }

  QRect move(ToolContext& ctx, QPoint p) override {
    if (!active_) return {};
    QImage& img = ctx.picture;
    const double a = calangle(last_, p) / kDegreesPerRadian;
    const int length = roundi(distance(last_, p));
    const int w = 4 * std::max(1, ctx.pen.linewidth);
    const QColor pen = toQColor(ctx.pen.linecolor);
    const int pr = pen.red(), pg = pen.green(), pb = pen.blue();
    // The band is vertical whatever the stroke's direction; the feathered edges reach a
    // quarter of the band beyond it.
    const int reach = w / 2 + w / 4 + 2;
    // For a line width of 3, w is 12 and reach 11: the feather goes 6 + 3 = 9 rows from the
    // centre, with 2 to spare. The extra column at each side covers a length rounded up past p.
    const QRect band =
        box(last_, p).adjusted(-1, -reach, 1, reach).intersected(img.rect());
    // Has to come before the first write: pixel() reads a tile that was not kept from the picture
    // itself, which would blend the pen in a second time.
    before_.keep(img, band);
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height(); };
    for (int k = 0; k <= length; ++k) {
      const int x = last_.x() + roundi(k * std::cos(a));
      const double dy = k * std::sin(a);
      for (int j = 1; j <= w; ++j) {
        const int y = last_.y() + roundi(dy + (j - w / 2));
        if (inside(x, y)) {
          // Averaging turns pen 255 over old 101 into 178; multiplying pen 128 by old 200 gives
          // 100, and a white ground takes the pen colour itself.
          const QRgb s = before_.pixel(img, x, y);
          setPixelInside(img, x, y, average_ ? qRgb((pr + qRed(s)) / 2, (pg + qGreen(s)) / 2, (pb + qBlue(s)) / 2)
                                       : qRgb(roundi(pr * qRed(s) / 255.0), roundi(pg * qGreen(s) / 255.0),
                                              roundi(pb * qBlue(s) / 255.0)));
        }
        if (!average_) continue;
        // q grows by one every four values of j, and the pen's share falls with it: one third at q
        // = 0, one sixth at q = 3. Values of j that share a q write the same result again, because
        // s comes from the old picture.
        const int q = j / 4;
        const int centre = last_.y() + roundi(dy);
        for (const int ye : {centre + q + w / 2, centre - q - w / 2}) {
          if (!inside(x, ye)) continue;
          const QRgb s = before_.pixel(img, x, ye);
          setPixelInside(img, x, ye, qRgb(((q + 2) * qRed(s) + pr) / (q + 3), ((q + 2) * qGreen(s) + pg) / (q + 3),
                                    ((q + 2) * qBlue(s) + pb) / (q + 3)));
        }
      }
    }
    last_ = p;
    return band;
  }

 private:
  bool average_;
  PictureBefore before_;  // the picture before the stroke, for the tiles it touched

  void ended() override { before_.clear(); }
};

}  // namespace

std::unique_ptr<Tool> makeColourChangingLine() { return std::make_unique<ColourChangingLine>(); }
std::unique_ptr<Tool> makeHighlighter(ToolForm form) { return std::make_unique<Highlighter>(form); }

}  // namespace pointer
