#include "pointer/fills.h"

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
    const QRect r = toBorder_ ? borderFill(ctx.picture, p, pen) : seedFill(ctx.picture, p, pen);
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

QRect seedFill(QImage& picture, QPoint seed, QRgb fill, int maxSteps) {
  if (picture.isNull() || picture.depth() != 32) return {};
  Rows rows(picture);
  if (!rows.inside(seed.x(), seed.y())) return {};
  const QRgb region = rows.colour(seed.x(), seed.y());
  fill &= kColourBits;
  if (fill == region) return {};
  const QRgb ink = fill | 0xFF000000u;
  int left = seed.x(), right = seed.x(), top = seed.y(), bottom = seed.y();
  auto paint = [&](int x, int y) {
    rows.at(x, y) = ink;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  };
  // One frame per step still looking at its neighbours: where it is and which neighbour is
  // next, exactly what a recursive fill would keep on the call stack.
  struct Frame {
    int x, y, next;
  };
  std::vector<Frame> stack;
  int steps = 0;
  auto step = [&](int x, int y) {
    if (++steps > maxSteps) return;
    paint(x, y);
    stack.push_back({x, y, 0});
  };
  constexpr int dx[] = {-1, 1, 0, 0};
  constexpr int dy[] = {0, 0, -1, 1};
  step(seed.x(), seed.y());
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next == 4) {
      stack.pop_back();
      continue;
    }
    const int nx = f.x + dx[f.next], ny = f.y + dy[f.next];
    ++f.next;  // `f` may move when the stack grows below
    if (!rows.inside(nx, ny) || rows.colour(nx, ny) != region) continue;
    paint(nx, ny);
    step(nx, ny);
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect borderFill(QImage& picture, QPoint seed, QRgb border) {
  if (picture.isNull() || picture.depth() != 32) return {};
  Rows rows(picture);
  border &= kColourBits;
  if (!rows.inside(seed.x(), seed.y()) || rows.colour(seed.x(), seed.y()) == border) return {};
  const QRgb ink = border | 0xFF000000u;
  QRect painted;
  // Seeds of spans still to paint. A painted pixel takes the border colour, so it is never
  // visited again and the fill needs no other record of where it has been.
  std::vector<QPoint> seeds{seed};
  auto pushRuns = [&](int l, int r, int y) {
    if (y < 0 || y >= rows.height) return;
    bool inRun = false;
    for (int x = l; x <= r; ++x) {
      const bool open = rows.colour(x, y) != border;
      if (open && !inRun) seeds.emplace_back(x, y);
      inRun = open;
    }
  };
  while (!seeds.empty()) {
    const QPoint s = seeds.back();
    seeds.pop_back();
    const int y = s.y();
    if (rows.colour(s.x(), y) == border) continue;
    int l = s.x(), r = s.x();
    while (l > 0 && rows.colour(l - 1, y) != border) --l;
    while (r + 1 < rows.width && rows.colour(r + 1, y) != border) ++r;
    for (int x = l; x <= r; ++x) rows.at(x, y) = ink;
    painted |= QRect(l, y, r - l + 1, 1);
    pushRuns(l, r, y - 1);
    pushRuns(l, r, y + 1);
  }
  return painted;
}

std::unique_ptr<Tool> makeSeedFill() { return std::make_unique<FillTool>(false); }
std::unique_ptr<Tool> makeBorderFill() { return std::make_unique<FillTool>(true); }
std::unique_ptr<Tool> makeEyedropper() { return std::make_unique<Eyedropper>(); }

}  // namespace pointer
