#include "pointer/fills.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "pointer/pixels.h"

namespace pointer {
namespace {

// The picture's rows as 32-bit pixels, for the fills' tight loops.
struct Rows {
  explicit Rows(QImage& img)
      : bits(reinterpret_cast<QRgb*>(img.bits())),
        stride(static_cast<int>(img.bytesPerLine() / 4)),
        width(img.width()),
        height(img.height()) {}
  QRgb* bits;
  int stride, width, height;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  QRgb& at(int x, int y) const { return bits[y * stride + x]; }
  QRgb colour(int x, int y) const { return at(x, y) & kColourBits; }
};

// Which pixels of a row a fill has painted, for fills whose ink still looks like the area
// (an area that already holds pixels of the ink colour): one sorted list of spans per row.
class PaintedSpans {
 public:
  PaintedSpans(int height, bool needed) : rows_(needed ? static_cast<size_t>(height) : 0) {}
  bool needed() const { return !rows_.empty(); }
  void add(int y, int l, int r) {
    auto& row = rows_[static_cast<size_t>(y)];
    row.insert(std::upper_bound(row.begin(), row.end(), std::make_pair(l, r)), {l, r});
  }
  bool contains(int x, int y) const {
    const auto& row = rows_[static_cast<size_t>(y)];
    auto it = std::upper_bound(row.begin(), row.end(), std::make_pair(x, INT_MAX));
    return it != row.begin() && std::prev(it)->second >= x;
  }

 private:
  std::vector<std::vector<std::pair<int, int>>> rows_;
};

// Paints with `ink` the 4-connected pixels around `seed` that `open` takes, row span by row
// span. Pending work is one seed per open run found above or below a painted span, so the
// memory follows the area's outline. A painted pixel is never painted again: either the ink
// is not open, or the painted spans are recorded.
template <typename Open>
QRect spanFill(Rows& rows, QPoint seed, QRgb ink, Open open) {
  const QRgb paint = ink | 0xFF000000u;
  PaintedSpans spans(rows.height, open(ink));
  auto isOpen = [&](int x, int y) {
    const QRgb c = rows.colour(x, y);
    return open(c) && !(spans.needed() && c == ink && spans.contains(x, y));
  };
  if (!isOpen(seed.x(), seed.y())) return {};
  int left = seed.x(), right = seed.x(), top = seed.y(), bottom = seed.y();
  // A seed remembers the painted span whose row neighbour it is: that span's row needs a look
  // only beyond the span's ends.
  struct Seed {
    int x, y;
    int fromY, fromL, fromR;
  };
  std::vector<Seed> seeds{{seed.x(), seed.y(), -1, 0, -1}};
  auto pushRuns = [&](int l, int r, int y, int fromY, int fromL, int fromR) {
    if (y < 0 || y >= rows.height) return;
    bool inRun = false;
    for (int x = l; x <= r; ++x) {
      const bool o = isOpen(x, y);
      if (o && !inRun) seeds.push_back({x, y, fromY, fromL, fromR});
      inRun = o;
    }
  };
  while (!seeds.empty()) {
    const Seed s = seeds.back();
    seeds.pop_back();
    const int y = s.y;
    if (!isOpen(s.x, y)) continue;
    int l = s.x, r = s.x;
    while (l > 0 && isOpen(l - 1, y)) --l;
    while (r + 1 < rows.width && isOpen(r + 1, y)) ++r;
    QRgb* line = &rows.at(0, y);
    std::fill(line + l, line + r + 1, paint);
    if (spans.needed()) spans.add(y, l, r);
    left = std::min(left, l);
    right = std::max(right, r);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
    for (const int next : {y - 1, y + 1}) {
      if (next == s.fromY) {
        pushRuns(l, s.fromL - 1, next, y, l, r);
        pushRuns(s.fromR + 1, r, next, y, l, r);
      } else {
        pushRuns(l, r, next, y, l, r);
      }
    }
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A dot as big as a figure's centre mark, at most this many pixels across.
constexpr int kDotSize = 7;

// The 4-connected pixels around `seed` that `inDot` takes, when they fit in a kDotSize square
// and do not reach the picture's edge; otherwise nothing.
template <typename InDot>
std::optional<std::vector<QPoint>> smallDot(const Rows& rows, QPoint seed, InDot inDot) {
  std::vector<QPoint> dot{seed};
  QRect box(seed, QSize(1, 1));
  for (size_t i = 0; i < dot.size(); ++i) {
    for (const QPoint d : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
      const QPoint n = dot[i] + d;
      if (!rows.inside(n.x(), n.y())) return std::nullopt;
      if (!inDot(rows.colour(n.x(), n.y()))) continue;
      if (std::find(dot.begin(), dot.end(), n) != dot.end()) continue;
      box |= QRect(n, QSize(1, 1));
      if (box.width() > kDotSize || box.height() > kDotSize) return std::nullopt;
      dot.push_back(n);
    }
  }
  return dot;
}

// The box a dot fits in.
QRect dotBox(const std::vector<QPoint>& dot) {
  QRect box;
  for (const QPoint p : dot) box |= QRect(p, QSize(1, 1));
  return box;
}

// A pixel of the area around the dot: on the square two pixels out from the dot's box, beyond
// any soft edge of the mark, with the colour found most often there, when at least three
// quarters of that square lie within `tolerance` of it (a mark on a plain area, not a speck in
// a photograph's grain); otherwise nothing.
std::optional<QPoint> besideDot(const Rows& rows, const std::vector<QPoint>& dot, int tolerance) {
  const QRect ring = dotBox(dot).adjusted(-2, -2, 2, 2);
  if (!rows.inside(ring.left(), ring.top()) || !rows.inside(ring.right(), ring.bottom())) return std::nullopt;
  std::vector<QPoint> around;
  for (int x = ring.left(); x <= ring.right(); ++x) {
    around.emplace_back(x, ring.top());
    around.emplace_back(x, ring.bottom());
  }
  for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
    around.emplace_back(ring.left(), y);
    around.emplace_back(ring.right(), y);
  }
  auto count = [&](auto same) {
    return std::count_if(around.begin(), around.end(), [&](QPoint p) { return same(rows.colour(p.x(), p.y())); });
  };
  QPoint best = around.front();
  std::ptrdiff_t bestCount = 0;
  for (const QPoint p : around) {
    const QRgb c = rows.colour(p.x(), p.y());
    const std::ptrdiff_t n = count([c](QRgb o) { return o == c; });
    if (n > bestCount) {
      bestCount = n;
      best = p;
    }
  }
  const QRgb mode = rows.colour(best.x(), best.y());
  const std::ptrdiff_t alike = count([&](QRgb o) { return withinTolerance(o, mode, tolerance); });
  if (4 * alike < 3 * static_cast<std::ptrdiff_t>(around.size())) return std::nullopt;
  return best;
}

// The mark and its soft edge: the dot's box and one pixel around it.
QRect paintMark(Rows& rows, const std::vector<QPoint>& dot, QRgb ink) {
  const QRect box = dotBox(dot).adjusted(-1, -1, 1, 1);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) rows.at(x, y) = ink | 0xFF000000u;
  return box;
}

// Press and move do nothing; the release acts at its point.
class ClickTool : public Tool {
 public:
  QRect press(ToolContext&, QPoint) override {
    active_ = true;
    return {};
  }
  QRect move(ToolContext&, QPoint) override { return {}; }
  QRect cancel() override {
    active_ = false;
    return {};
  }
  void paintPreview(QPainter&, const PenSettings&) const override {}

 protected:
  bool active_ = false;
};

class FillTool : public ClickTool {
 public:
  explicit FillTool(bool toBorder) : toBorder_(toBorder) {}
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    const QRgb pen = toRgb(ctx.pen.linecolor);
    const int tolerance = ctx.options().fillTolerance;
    const QRect r = toBorder_ ? borderFill(ctx.picture, p, pen, tolerance)
                              : seedFill(ctx.picture, p, pen, tolerance);
    // A click that filled nothing (on the pen colour, or outside) leaves no history step.
    if (r.isEmpty()) return {{}, true, true, std::nullopt};
    return {r, false, true, std::nullopt};
  }

 private:
  bool toBorder_;
};

class Eyedropper : public ClickTool {
 public:
  QRect move(ToolContext& ctx, QPoint p) override { return hover(ctx, p); }
  QRect hover(ToolContext& ctx, QPoint p) override {
    const QRgb c = clampedPixel(ctx.picture, p);
    hint_.text = QString("R:%1 G:%2 B:%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
    hint_.topLeft = p - QPoint(0, 3);
    hint_.align = {0.5, 1.0};  // centred above the pointer
    hint_.visible = true;
    hint_.betweenGestures = true;
    return {};
  }
  ReleaseResult release(ToolContext& ctx, QPoint p) override {
    if (!active_) return {{}, true, true, std::nullopt};
    active_ = false;
    picked_ = fromRgb(clampedPixel(ctx.picture, p));
    // Picking a colour changes nothing on the picture: no history step.
    return {{}, true, true, std::nullopt};
  }
  std::optional<Hint> hint() const override {
    if (!hint_.visible) return std::nullopt;
    return hint_;
  }
  std::optional<common::Color> takePickedColour() override {
    auto c = picked_;
    picked_.reset();
    return c;
  }
  bool recordsHistory() const override { return false; }

 private:
  Hint hint_;
  std::optional<common::Color> picked_;
};

}  // namespace

QRect seedFill(QImage& picture, QPoint seed, QRgb fill, int tolerance) {
  if (picture.isNull() || picture.depth() != 32) return {};
  Rows rows(picture);
  if (!rows.inside(seed.x(), seed.y())) return {};
  const QRgb clicked = rows.colour(seed.x(), seed.y());
  auto dot = smallDot(rows, seed, [&](QRgb c) { return withinTolerance(c, clicked, tolerance); });
  if (dot) {
    if (const auto beside = besideDot(rows, *dot, tolerance)) seed = *beside;
    else dot.reset();
  }
  const QRgb region = rows.colour(seed.x(), seed.y());
  fill &= kColourBits;
  if (fill == region) return {};
  QRect painted = spanFill(rows, seed, fill, [&](QRgb c) { return withinTolerance(c, region, tolerance); });
  if (dot) painted |= paintMark(rows, *dot, fill);
  return painted;
}

QRect borderFill(QImage& picture, QPoint seed, QRgb border, int tolerance) {
  if (picture.isNull() || picture.depth() != 32) return {};
  Rows rows(picture);
  if (!rows.inside(seed.x(), seed.y())) return {};
  border &= kColourBits;
  auto isBorder = [&](QRgb c) { return withinTolerance(c, border, tolerance); };
  std::optional<std::vector<QPoint>> dot;
  if (isBorder(rows.colour(seed.x(), seed.y()))) {
    dot = smallDot(rows, seed, isBorder);
    const auto beside = dot ? besideDot(rows, *dot, tolerance) : std::nullopt;
    if (!beside || isBorder(rows.colour(beside->x(), beside->y()))) return {};
    seed = *beside;
  }
  QRect painted = spanFill(rows, seed, border, [&](QRgb c) { return !isBorder(c); });
  if (dot) painted |= paintMark(rows, *dot, border);
  return painted;
}

std::unique_ptr<Tool> makeSeedFill() { return std::make_unique<FillTool>(false); }
std::unique_ptr<Tool> makeBorderFill() { return std::make_unique<FillTool>(true); }
std::unique_ptr<Tool> makeEyedropper() { return std::make_unique<Eyedropper>(); }

}  // namespace pointer
